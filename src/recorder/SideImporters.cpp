// The side importers in the table of format types: files that are not recorder files of data words,
// each read whole by its own importer.

#include "recorder/FormatRegistry.h"
#include "recorder/GpsPointListImport.h"
#include "recorder/GpsSurveyImport.h"
#include "recorder/GroupPointsImport.h"
#include "recorder/PenMapImport.h"

namespace pelmora {
namespace {

using TSideImporter = void (*)(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                               const std::function<void()>& afterLine);

// The side importers tell the lines they leave out themselves (TSideImportNotes): the frame's notes
// are not theirs.
template <TSideImporter Import>
void ReadWhole(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts, TReadNotes& /*notes*/,
               const std::function<void()>& afterLine)
{
    Import(setup, source, counts, afterLine);
}

}  // namespace

void RegisterSideImporters(std::vector<TLineFormatEntry>& table)
{
    table.push_back({48, nullptr, &ReadWhole<&ImportPenMap>});
    table.push_back({49, nullptr, &ReadWhole<&ImportGroupPoints>});
    table.push_back({50, nullptr, &ReadWhole<&ImportGPSSurvey>});
    table.push_back({51, nullptr, &ReadWhole<&ImportGPSPointList>});
}

}  // namespace pelmora
