// The side importers in the table of format types: files that are not recorder files of data words,
// each read whole by its own importer.

#include "recorder/FormatRegistry.h"
#include "recorder/GpsPointListImport.h"
#include "recorder/GpsSurveyImport.h"
#include "recorder/GroupPointsImport.h"
#include "recorder/PenMapImport.h"
#include "recorder/ReadNotes.h"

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

using TNamingImporter = void (*)(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                                 TShortenedNames& names, const std::function<void()>& afterLine);

// Those that store points by name note the names they cut to the width of the tables in the frame's
// notes, which tell the user of them as after any read.
template <TNamingImporter Import>
void ReadWholeNaming(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts, TReadNotes& notes,
                     const std::function<void()>& afterLine)
{
    Import(setup, source, counts, notes.ShortenedNames(), afterLine);
}

}  // namespace

void RegisterSideImporters(std::vector<TLineFormatEntry>& table)
{
    table.push_back({48, nullptr, &ReadWholeNaming<&ImportPenMap>});
    table.push_back({49, nullptr, &ReadWhole<&ImportGroupPoints>});
    table.push_back({50, nullptr, &ReadWholeNaming<&ImportGPSSurvey>});
    table.push_back({51, nullptr, &ReadWhole<&ImportGPSPointList>});
}

}  // namespace pelmora
