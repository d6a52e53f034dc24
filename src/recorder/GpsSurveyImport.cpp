#include "recorder/GpsSurveyImport.h"

#include "recorder/FieldNumber.h"
#include "recorder/FileText.h"
#include "recorder/GpsStationFields.h"
#include "recorder/LineSource.h"
#include "recorder/PaddedText.h"
#include "recorder/SideImportFields.h"
#include "recorder/SideImportNotes.h"

namespace pelmora {
namespace {

constexpr int kMinPointFields = 3;
constexpr int kMinStationFields = 14;
constexpr std::string_view kSurveyStart = "!BEGINSURVEY";

class TzrImpGPSInterface
{
public:
    TzrImpGPSInterface(TLineSource& source, const std::function<void()>& afterLine)
        : mSource(source)
        , mAfterLine(afterLine)
    {
    }

    void ImportGPSSurvey(TAssemblyCounts& counts);

private:
    bool ReadPoint(TCoordRec& row);
    TStationRec StationOf(const TCoordRec& row) const;

    TLineSource& mSource;
    const std::function<void()>& mAfterLine;
    TSideImportFields mFields;
    TSideImportNotes mNotes;
    TFirstGpsStation mFirstStation;
};

// The point of the line; false (and a note) when its easting or northing is not a number.
bool TzrImpGPSInterface::ReadPoint(TCoordRec& row)
{
    InitCoordRec(row);
    SetPadded(row.PointName, mFields[1]);
    const TOptReal x = FieldNumber(mFields[2]);
    const TOptReal y = FieldNumber(mFields[3]);
    if (!x.Valid || !y.Valid) {
        mNotes.Add(mSource.LineNumber(), "il punto \"" + ShownInMessage(mFields[1]) + "\" non ha coordinate numeriche (\"" +
                                             ShownInMessage(mFields[2]) + "\", \"" + ShownInMessage(mFields[3]) + "\")");
        return false;
    }
    const TOptReal z = FieldNumber(mFields[4]);
    row.Point = {x.Value, y.Value, z.Valid, z.Value};
    return true;
}

TStationRec TzrImpGPSInterface::StationOf(const TCoordRec& row) const
{
    TStationRec station;
    InitStationRec(station);
    SetPadded(station.PointName, mFields[1]);
    SetPadded(station.StationName, mFields[1]);
    station.StationPoint = row.Point;
    station.Heights5[1] = {true, FieldNumber(mFields[4]).Value};
    station.Heights5[0] = {true, FieldNumber(mFields[5]).Value};
    SetPadded(station.Description, mFields[7]);
    station.Latitude = GpsAngle(mFields[10], kLatitude);
    station.Longitude = GpsAngle(mFields[11], kLongitude);
    station.Opts13[0] = FieldNumber(mFields[13]);
    station.Opts13[1] = FieldNumber(mFields[15]);
    return station;
}

void TzrImpGPSInterface::ImportGPSSurvey(TAssemblyCounts& counts)
{
    counts.Points = 0;
    counts.Stations = 0;
    bool surveyStarted = false;
    std::string line;
    while (mSource.ReadLine(line)) {
        mFields.Split(line, '|', '#');
        if (!surveyStarted) {
            surveyStarted = mFields[1] == kSurveyStart;
        } else if (TCoordRec row; mFields.Count() >= kMinPointFields && ReadPoint(row)) {
            StorePoint(row, false);
            ++counts.Points;
            if (mFields.Count() >= kMinStationFields) {
                const TStationRec station = StationOf(row);
                StoreStation(station);
                ++counts.Stations;
                mFirstStation.Found(station);
            }
        }
        mFirstStation.AfterLine();
        if (mAfterLine)
            mAfterLine();
    }
    mNotes.Finish(QStringLiteral("File di rilievo GPS: letti %1 punti, %2 dei quali stazioni.")
                      .arg(counts.Points)
                      .arg(counts.Stations),
                  counts.Points,
                  surveyStarted ? QStringLiteral("dopo la riga !BEGINSURVEY non c'è alcun punto")
                                : QStringLiteral("manca la riga !BEGINSURVEY che apre il rilievo"));
}

}  // namespace

void ImportGPSSurvey(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                     const std::function<void()>& afterLine)
{
    TzrImpGPSInterface(source, afterLine).ImportGPSSurvey(counts);
}

}  // namespace pelmora
