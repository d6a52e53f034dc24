/*
 * Reads comma-separated GPS point lines into stations. Each line of at least five fields becomes a
 * station record (name, latitude, longitude, height, description) that is passed to StoreStation
 * and counted. Any shorter line that is not blank is noted with its field count. After every line
 * the first-station tracker runs, and at the end the notes are finished with a count of the
 * stations read.
 */
#include "recorder/GpsPointListImport.h"

#include "model/MessageText.h"
#include "recorder/FieldNumber.h"
#include "recorder/GpsStationFields.h"
#include "recorder/PaddedText.h"
#include "recorder/SideImportLines.h"
#include "recorder/SideImportNotes.h"

namespace pelmora {
namespace {

// StationOfLine reads fields 1 to 5, so a line needs five fields to be a station.
constexpr int kMinStationFields = 5;

class TzrImpSokkiaInterface
{
public:
    TzrImpSokkiaInterface(TLineSource& source, const std::function<void()>& afterLine)
        : mLines(source, afterLine, ',', '#')
    {
    }

    void ImportGPSPointList(TAssemblyCounts& counts);

private:
    TStationRec StationOfLine() const;

    std::string_view Field(int number) const { return mLines.Fields()[number]; }

    TSideImportLines mLines;
    TSideImportNotes mNotes;
    TFirstGpsStation mFirstStation;
};

TStationRec TzrImpSokkiaInterface::StationOfLine() const
{
    TStationRec station;
    InitStationRec(station);
    SetPadded(station.PointName, Field(1));
    station.Latitude = GpsAngle(Field(2), kLatitude);
    station.Longitude = GpsAngle(Field(3), kLongitude);
    // Only the first of the five heights is set, from field 4.
    station.Heights5[0] = {true, FieldNumber(Field(4)).Value};
    SetPadded(station.Description, Field(5));
    return station;
}

void TzrImpSokkiaInterface::ImportGPSPointList(TAssemblyCounts& counts)
{
    // The counts start from zero on each read; Points stays zero because this format stores no
    // coordinate points.
    counts.Points = 0;
    counts.Stations = 0;
    while (mLines.Next()) {
        if (mLines.Fields().Count() >= kMinStationFields) {
            const TStationRec station = StationOfLine();
            StoreStation(station);
            ++counts.Stations;
            // Found is called after StoreStation, and AfterLine runs for every line, blank and
            // short ones included, so the first station's point is stored again on each line until
            // a second station turns up.
            mFirstStation.Found(station);
        } else if (!mLines.Trimmed().empty()) {
            mNotes.Add(mLines.Number(), "ha " + std::to_string(mLines.Fields().Count()) + " campi, ne servono " +
                                            std::to_string(kMinStationFields));
        }
        mFirstStation.AfterLine();
    }
    // The verb and noun take their singular or plural form from counts.Stations.
    mNotes.FinishKeepingNothing(
        QStringLiteral("File di punti GPS: %1 %2 con coordinate geografiche.")
            .arg(QLatin1String(ForCount(counts.Stations, "letto", "letti")),
                 CountedNoun(counts.Stations, "punto", "punti")),
        QStringLiteral("questo programma non tiene coordinate geografiche nelle sue tabelle."));
}

}  // namespace

void ImportGPSPointList(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                        const std::function<void()>& afterLine)
{
    TzrImpSokkiaInterface(source, afterLine).ImportGPSPointList(counts);
}

}  // namespace pelmora
