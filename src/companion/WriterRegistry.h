#pragma once

#include "companion/FileTypes.h"
#include "companion/FormatWriter.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace movrel {

using TWriterFactory =
    std::function<std::unique_ptr<CFormatWriter>(const QString& outputPath, const CSurveyData& data)>;

// Which writer writes which output type. Each writer registers itself under its output type;
// an output type without a writer is not offered.
class CWriterRegistry
{
public:
    // False for an output type the table does not know or an empty factory.
    bool Register(int outputType, TWriterFactory factory);

    bool Has(int outputType) const;
    // Null when no writer is registered for the type. The path must outlive the writer.
    std::unique_ptr<CFormatWriter> Create(int outputType, const QString& outputPath,
                                          const CSurveyData& data) const;

    // The output types that have a writer, in the order of the save dialog.
    std::vector<TFileType> OfferedOutputTypes() const;

private:
    std::map<int, TWriterFactory> mFactories;
};

// The program's registry, filled at start-up by the writers.
CWriterRegistry& Writers();

}  // namespace movrel
