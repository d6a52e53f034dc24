/*
 * Reads a "|"-separated GPS survey in which lines are skipped until one whose field 1 is
 * "!BEGINSURVEY". After that line, each line of three fields or more with numeric easting and
 * northing is stored as a coordinate point, and a line of fourteen or more also becomes a station
 * built from the same row. The first-station tracker runs after every line, including the marker
 * line and the lines before it. Non-numeric coordinates are noted line by line, and the summary
 * counts points and stations.
 */
#include "recorder/GpsSurveyImport.h"

#include "model/MessageText.h"
#include "recorder/FieldNumber.h"
#include "recorder/FileText.h"
#include "recorder/GpsStationFields.h"
#include "recorder/PaddedText.h"
#include "recorder/SideImportLines.h"
#include "recorder/SideImportNotes.h"
#include "recorder/ShortenedNames.h"

namespace pelmora {
namespace {

constexpr int kMinPointFields = 3;
constexpr int kMinStationFields = 14;
// It is compared with the whole of field 1, so the marker must stand alone in the first field.
constexpr std::string_view kSurveyStart = "!BEGINSURVEY";

class TzrImpGPSInterface
{
public:
    TzrImpGPSInterface(TLineSource& source, TShortenedNames& names, const std::function<void()>& afterLine)
        : mLines(source, afterLine, '|', '#'), mNames(names)
    {
    }

    void ImportGPSSurvey(TAssemblyCounts& counts);

private:
    bool ReadPoint(TCoordRec& row);
    TStationRec StationOf(const TCoordRec& row) const;

    std::string_view Field(int number) const { return mLines.Fields()[number]; }

    TSideImportLines mLines;
    // Owned by the caller; the interface keeps only the reference for the length of one read.
    TShortenedNames& mNames;  // of the points read
    TSideImportNotes mNotes;
    TFirstGpsStation mFirstStation;
};

// The point of the line; false (and a note) when its easting or northing is not a number. A name
// longer than the tables hold is cut, and noted once the point is read.
bool TzrImpGPSInterface::ReadPoint(TCoordRec& row)
{
    InitCoordRec(row);
    SetPadded(row.PointName, Field(1));
    const TOptReal x = FieldNumber(Field(2));
    const TOptReal y = FieldNumber(Field(3));
    if (!x.Valid || !y.Valid) {
        mNotes.Add(mLines.Number(), "il punto \"" + ShownInMessage(Field(1)) + "\" non ha coordinate numeriche (\"" +
                                             ShownInMessage(Field(2)) + "\", \"" + ShownInMessage(Field(3)) + "\")");
        return false;
    }
    // The height is optional: z.Valid tells whether field 4 was a number, so a point without a
    // height is still read.
    const TOptReal z = FieldNumber(Field(4));
    row.Point = {x.Value, y.Value, z.Valid, z.Value};
    // The name is noted only after both coordinates were accepted, so a refused line leaves no
    // entry in the shortened names.
    mNames.Note(Field(1), mLines.Number());
    return true;
}

TStationRec TzrImpGPSInterface::StationOf(const TCoordRec& row) const
{
    TStationRec station;
    InitStationRec(station);
    SetPadded(station.PointName, Field(1));
    SetPadded(station.StationName, Field(1));
    station.StationPoint = row.Point;
    // Field 4, which also gave the point's Z, goes into the second height, and field 5 into the
    // first.
    station.Heights5[1] = {true, FieldNumber(Field(4)).Value};
    station.Heights5[0] = {true, FieldNumber(Field(5)).Value};
    SetPadded(station.Description, Field(7));
    station.Latitude = GpsAngle(Field(10), kLatitude);
    station.Longitude = GpsAngle(Field(11), kLongitude);
    station.Opts13[0] = FieldNumber(Field(13));
    station.Opts13[1] = FieldNumber(Field(15));
    return station;
}

void TzrImpGPSInterface::ImportGPSSurvey(TAssemblyCounts& counts)
{
    counts.Points = 0;
    counts.Stations = 0;
    bool surveyStarted = false;
    while (mLines.Next()) {
        // Once set, the flag is never cleared, and the marker line itself is not read as a point.
        if (!surveyStarted) {
            surveyStarted = Field(1) == kSurveyStart;
        } else if (TCoordRec row; mLines.Fields().Count() >= kMinPointFields && ReadPoint(row)) {
            StorePoint(row, false);
            ++counts.Points;
            // A station is made only from a line that has already given a valid point, and it
            // reuses that point's coordinates.
            if (mLines.Fields().Count() >= kMinStationFields) {
                const TStationRec station = StationOf(row);
                StoreStation(station);
                ++counts.Stations;
                mFirstStation.Found(station);
            }
        }
        mFirstStation.AfterLine();
    }
    // The last text is chosen by whether the marker was seen, which tells a file without the
    // marker apart from one with no point after it.
    mNotes.Finish(QStringLiteral("File di rilievo GPS: %1 %2, tra i quali %3.")
                      .arg(QLatin1String(ForCount(counts.Points, "letto", "letti")),
                           CountedNoun(counts.Points, "punto", "punti"),
                           CountedNoun(counts.Stations, "stazione", "stazioni")),
                  counts.Points,
                  surveyStarted ? QStringLiteral("dopo la riga !BEGINSURVEY non c'è alcun punto")
                                : QStringLiteral("manca la riga !BEGINSURVEY che apre il rilievo"));
}

}  // namespace

void ImportGPSSurvey(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                     TShortenedNames& names, const std::function<void()>& afterLine)
{
    TzrImpGPSInterface(source, names, afterLine).ImportGPSSurvey(counts);
}

}  // namespace pelmora
