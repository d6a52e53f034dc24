// The side importers in the table of format types: files that are not recorder files of data words,
// each read whole by its own importer.

#include "recorder/FormatRegistry.h"
#include "recorder/GpsPointListImport.h"
#include "recorder/GpsSurveyImport.h"
#include "recorder/GroupPointsImport.h"
#include "recorder/PenMapImport.h"

namespace pelmora {

void RegisterSideImporters(std::vector<TLineFormatEntry>& table)
{
    table.push_back({48, nullptr, &ImportPenMap});
    table.push_back({49, nullptr, &ImportGroupPoints});
    table.push_back({50, nullptr, &ImportGPSSurvey});
    table.push_back({51, nullptr, &ImportGPSPointList});
}

}  // namespace pelmora
