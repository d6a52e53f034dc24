/*
 * Reads a comma-separated file of groups and points in two passes. While lines are read, "GRUPPO"
 * and "PUNTI" lines switch the mode, and each following line that is long enough is gathered as a
 * group or a point item. A point takes the name of the last group read. Nothing is stored during
 * the read: Store afterwards turns every item into a station and, for each point, a vector row
 * from the station of the group before it. The caller's counts object is updated in both passes.
 */
#include "recorder/GroupPointsImport.h"

#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "recorder/DmsText.h"
#include "recorder/FieldNumber.h"
#include "recorder/PaddedText.h"
#include "recorder/SideImportLines.h"
#include "recorder/SideImportNotes.h"

#include <numbers>
#include <utility>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Names are cut to this width, and so is the code taken from the start of a description.
constexpr int kNameWidth = 15;
// Descriptions and the group name a point carries are cut to this width.
constexpr int kTextWidth = 40;
constexpr int kMinGroupFields = 7;
constexpr int kMinPointFields = 11;
constexpr char kSecondSign = '"';

// The mode stays None until the first "GRUPPO" or "PUNTI" line, so any lines before it are
// ignored.
enum class TGroupLineMode { None, Groups, Points };

// A group or a point of the file, as the file gives it.
struct TGroupItem
{
    bool IsGroup = false;
    std::string Name;
    double Latitude = 0.0;   // decimal degrees
    double Longitude = 0.0;
    // A TOptReal keeps whether its field was a number at all.
    TOptReal Height;
    TOptReal SecondHeight;
    std::string Description;
    TOptReal FurtherValue;
    // For a point, this is the last group read before it; it is empty when no group came first or
    // when the item is a group.
    std::string GroupName;
};

// The first blank-separated word of the line.
std::string_view FirstWord(std::string_view line)
{
    line = TrimBlanks(line);
    // When the line has no blank, find_first_of gives npos and substr(0, npos) keeps the whole
    // trimmed line.
    return line.substr(0, line.find_first_of(" \t"));
}

// A degrees-minutes-seconds field: the second sign is added, the files leave it out.
double DmsDegrees(std::string_view field)
{
    // The field is copied into a string so that the second sign can be appended.
    std::string text = std::string(field) + kSecondSign;
    return DmsTextToDegrees(text);
}

class TzrMMInterface
{
public:
    TzrMMInterface(TLineSource& source, TAssemblyCounts& counts, const std::function<void()>& afterLine)
        : mLines(source, afterLine, ',', '$'), mCounts(counts)
    {
    }

    void ImportGroupPoints();

private:
    void ReadLine();
    void ReadGroup();
    void ReadPoint();
    void Gather(TGroupItem item);
    void Store();

    std::string_view Field(int number) const { return mLines.Fields()[number]; }

    TSideImportLines mLines;
    TAssemblyCounts& mCounts;
    TSideImportNotes mNotes;
    TGroupLineMode mMode = TGroupLineMode::None;
    std::string mGroupName;
    std::vector<TGroupItem> mItems;
    int mGroups = 0;
};

void TzrMMInterface::ReadLine()
{
    // The keywords are matched against the whole first word, and a keyword line only switches the
    // mode; it is never read as data.
    const std::string_view word = FirstWord(mLines.Line());
    if (word == "GRUPPO") {
        mMode = TGroupLineMode::Groups;
        return;
    }
    if (word == "PUNTI") {
        mMode = TGroupLineMode::Points;
        return;
    }
    // Blank lines inside a section give no note.
    if (mMode == TGroupLineMode::None || mLines.Trimmed().empty())
        return;
    const bool groups = mMode == TGroupLineMode::Groups;
    const int needed = groups ? kMinGroupFields : kMinPointFields;
    // A line that is too short is noted with its field count and the count needed, then skipped.
    if (mLines.Fields().Count() < needed) {
        mNotes.Add(mLines.Number(), std::string(groups ? "un gruppo" : "un punto") + " ha " +
                                        std::to_string(mLines.Fields().Count()) + " campi, ne servono " +
                                        std::to_string(needed));
        return;
    }
    if (groups)
        ReadGroup();
    else
        ReadPoint();
}

void TzrMMInterface::ReadGroup()
{
    TGroupItem group;
    group.IsGroup = true;
    group.Name = std::string(Field(1).substr(0, kNameWidth));
    group.Description = std::string(Field(5).substr(0, kTextWidth));
    group.Latitude = DmsDegrees(Field(6));
    group.Longitude = DmsDegrees(Field(7));
    group.Height = FieldNumber(Field(8));
    // The group name is remembered here, and every point line that follows takes it until the next
    // group.
    mGroupName = group.Name;
    Gather(std::move(group));
    // The group count lets ImportGroupPoints work out how many items were points.
    ++mGroups;
}

void TzrMMInterface::ReadPoint()
{
    TGroupItem point;
    point.Name = std::string(Field(1).substr(0, kNameWidth));
    point.Description = std::string(Field(2).substr(0, kTextWidth));
    point.Latitude = DmsDegrees(Field(3));
    point.Longitude = DmsDegrees(Field(4));
    point.Height = FieldNumber(Field(5));
    point.SecondHeight = FieldNumber(Field(6));
    // Field 11 is the last field that the minimum of eleven guarantees.
    point.FurtherValue = FieldNumber(Field(11));
    point.GroupName = mGroupName.substr(0, kTextWidth);
    Gather(std::move(point));
}

// Items are stored only once the whole file has been read; until then they are counted as gathered,
// so the frame's bounds see what the file gives as it is read.
void TzrMMInterface::Gather(TGroupItem item)
{
    mItems.push_back(std::move(item));
    // Gathered is cleared again before Store, which then counts stations and vector rows.
    ++mCounts.Gathered;
}

// Converts the file's decimal degrees to radians; for example, 90 degrees gives pi/2. Both heights
// take the item's height. A point also gets its group's name as the station name and its further
// value in Opts13[1], while a group keeps the values InitStationRec gives.
TStationRec StationOf(const TGroupItem& item)
{
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    TStationRec station;
    InitStationRec(station);
    station.Longitude = item.Longitude * kRadiansPerDegree;
    station.Latitude = item.Latitude * kRadiansPerDegree;
    station.Heights5 = {item.Height, item.Height};
    station.StationPoint.HasZ = item.Height.Valid;
    station.StationPoint.Z = item.Height.Value;
    SetPadded(station.PointName, item.Name);
    SetPadded(station.Description, item.Description);
    // The code is the first kNameWidth characters of the description.
    SetPadded(station.Code, std::string_view(item.Description).substr(0, kNameWidth));
    if (!item.IsGroup) {
        SetPadded(station.StationName, item.GroupName);
        station.Opts13[1] = item.FurtherValue;
    }
    return station;
}

// The vector from the group's station to the point's: dX, dY, dZ in Hz, V and the horizontal distance.
TFieldBookRec VectorRow(const TStationRec& groupStation, const TGroupItem& point, const TStationRec& pointStation)
{
    TFieldBookRec row;
    InitFieldBookRec(row);
    row.Kind = kVectorRow;
    SetPadded(row.StationName, point.GroupName);
    SetPadded(row.PointName, point.Name);
    row.Hz = {true, pointStation.StationPoint.X - groupStation.StationPoint.X};
    row.V = {true, pointStation.StationPoint.Y - groupStation.StationPoint.Y};
    row.HorizDist = {true, pointStation.StationPoint.Z - groupStation.StationPoint.Z};
    row.InstrumentHeight = point.Height;
    row.Opt13_8 = point.SecondHeight;
    row.Opt13_9 = point.FurtherValue;
    return row;
}

void TzrMMInterface::Store()
{
    // It starts as a blank record, so a point that comes before any group measures from it.
    TStationRec groupStation;
    InitStationRec(groupStation);
    bool firstGroup = true;
    for (const TGroupItem& item : mItems) {
        const TStationRec station = StationOf(item);
        StoreStation(station);
        ++mCounts.Stations;
        if (item.IsGroup) {
            // exchange returns the old flag and sets it to false, so only the first group's
            // station point is stored.
            if (std::exchange(firstGroup, false))
                StoreStationPoint(station.PointName.View(), station.StationPoint, 0.0);
            // Each point after this one measures its vector from the most recent group.
            groupStation = station;
            continue;
        }
        StoreMeasure(VectorRow(groupStation, item, station));
        // AuxiliaryRows counts the vector rows, one for each point.
        ++mCounts.AuxiliaryRows;
    }
}

void TzrMMInterface::ImportGroupPoints()
{
    while (mLines.Next())
        ReadLine();
    mCounts.Gathered = 0;
    Store();
    // Every item that is not a group is a point; for example, 12 items with 3 groups give 9
    // points.
    const int points = static_cast<int>(mItems.size()) - mGroups;
    // Stations and vector rows: the tables keep none of them.
    mNotes.FinishKeepingNothing(
        QStringLiteral("File di gruppi di punti: letti %1 e %2 con coordinate geografiche.")
            .arg(CountedNoun(mGroups, "gruppo", "gruppi"), CountedNoun(points, "punto", "punti")),
        QStringLiteral("questo programma non tiene coordinate geografiche né vettori tra i punti nelle sue tabelle."));
}

}  // namespace

void ImportGroupPoints(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                       const std::function<void()>& afterLine)
{
    TzrMMInterface(source, counts, afterLine).ImportGroupPoints();
}

}  // namespace pelmora
