/*
 * Maps output type numbers to writer factories in an ordered map. Register accepts only types the
 * file-type table knows and non-empty factories; registering a type again replaces its factory.
 */
#include "companion/WriterRegistry.h"

namespace movrel {

bool CWriterRegistry::Register(int outputType, TWriterFactory factory)
{
    if (!FindOutputFileType(outputType) || !factory)
        return false;
    mFactories[outputType] = std::move(factory);
    return true;
}

bool CWriterRegistry::Has(int outputType) const
{
    return mFactories.contains(outputType);
}

std::unique_ptr<CFormatWriter> CWriterRegistry::Create(int outputType, const QString& outputPath,
                                                       const CSurveyData& data) const
{
    const auto found = mFactories.find(outputType);
    // One lookup serves both the absent case, which gives null, and the call of the factory.
    return found == mFactories.end() ? nullptr : found->second(outputPath, data);
}

std::vector<TFileType> CWriterRegistry::OfferedOutputTypes() const
{
    std::vector<TFileType> offered;
    // The order follows the file-type table, not the map, so the save dialog's order holds.
    for (const TFileType& type : OutputFileTypes())
        if (Has(type.Index))
            offered.push_back(type);
    return offered;
}

CWriterRegistry& Writers()
{
    // A function-local static: built on the first call and shared by every later one.
    static CWriterRegistry registry;
    return registry;
}

}  // namespace movrel
