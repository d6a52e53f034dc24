#include "recorder/GpsPointListImport.h"

#include "recorder/FieldNumber.h"
#include "recorder/GpsStationFields.h"
#include "recorder/LineSource.h"
#include "recorder/PaddedText.h"
#include "recorder/SideImportFields.h"
#include "recorder/SideImportNotes.h"

namespace pelmora {
namespace {

constexpr int kMinStationFields = 5;

class TzrImpSokkiaInterface
{
public:
    TzrImpSokkiaInterface(TLineSource& source, const std::function<void()>& afterLine)
        : mSource(source)
        , mAfterLine(afterLine)
    {
    }

    void ImportGPSPointList(TAssemblyCounts& counts);

private:
    TStationRec StationOfLine() const;

    TLineSource& mSource;
    const std::function<void()>& mAfterLine;
    TSideImportFields mFields;
    TSideImportNotes mNotes;
    TFirstGpsStation mFirstStation;
};

TStationRec TzrImpSokkiaInterface::StationOfLine() const
{
    TStationRec station;
    InitStationRec(station);
    SetPadded(station.PointName, mFields[1]);
    station.Latitude = GpsAngle(mFields[2], kLatitude);
    station.Longitude = GpsAngle(mFields[3], kLongitude);
    station.Heights5[0] = {true, FieldNumber(mFields[4]).Value};
    SetPadded(station.Description, mFields[5]);
    return station;
}

void TzrImpSokkiaInterface::ImportGPSPointList(TAssemblyCounts& counts)
{
    counts.Points = 0;
    counts.Stations = 0;
    std::string line;
    while (mSource.ReadLine(line)) {
        mFields.Split(line, ',', '#');
        if (mFields.Count() >= kMinStationFields) {
            const TStationRec station = StationOfLine();
            StoreStation(station);
            ++counts.Stations;
            mFirstStation.Found(station);
        } else if (!TrimBlanks(line).empty()) {
            mNotes.Add(mSource.LineNumber(), "ha " + std::to_string(mFields.Count()) + " campi, ne servono " +
                                                 std::to_string(kMinStationFields));
        }
        mFirstStation.AfterLine();
        if (mAfterLine)
            mAfterLine();
    }
    mNotes.Finish(QStringLiteral("File di punti GPS: letti %1 punti con coordinate geografiche.").arg(counts.Stations),
                  counts.Points,
                  QStringLiteral("questo programma non tiene coordinate geografiche nelle sue tabelle"));
}

}  // namespace

void ImportGPSPointList(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                        const std::function<void()>& afterLine)
{
    TzrImpSokkiaInterface(source, afterLine).ImportGPSPointList(counts);
}

}  // namespace pelmora
