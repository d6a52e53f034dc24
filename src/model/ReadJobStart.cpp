#include "model/ReadJobStart.h"

#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/NameCollation.h"

namespace pelmora {
namespace {

// The last row of the table named `name` (any case): the latest position the file gives it.
const TCoordRec* LastNamed(const TCoord& coord, std::string_view name)
{
    if (name.empty())
        return nullptr;
    for (int i = coord.Count() - 1; i >= 0; --i)
        if (SameNameIgnoringCase(TrimBlanks(coord.Row(i).PointName.View()), name))
            return &coord.Row(i);
    return nullptr;
}

// A point at E 0, N 0 is one whose coordinates were never set: instruments record a station set up
// without coordinates there (GSI words 84 to 86 of 0). It gives no direction to orient on.
bool Unset(const TPointXYZ& point)
{
    return point.X == 0.0 && point.Y == 0.0;
}

// The first point of known coordinates, away from the station, that the rows of the station's first
// set-up (from row `first` to the next row of another station) read with a circle reading.
const TCoordRec* OrientingPoint(const TFieldBook& book, int first, const TCoord& coord, const TPointXYZ& station,
                                std::string_view& name)
{
    const std::string_view stationName = TrimBlanks(book.Row(first).StationName.View());
    for (int i = first; i < book.Count(); ++i) {
        const TFieldBookRec& row = book.Row(i);
        const std::string_view rowStation = TrimBlanks(row.StationName.View());
        if (!rowStation.empty() && !SameNameIgnoringCase(rowStation, stationName))
            break;
        if (rowStation != stationName || !row.Hz.Valid)
            continue;
        name = TrimBlanks(row.PointName.View());
        const TCoordRec* point = LastNamed(coord, name);
        if (point && !Unset(point->Point) && (point->Point.X != station.X || point->Point.Y != station.Y))
            return point;
    }
    return nullptr;
}

int FirstStationRow(const TFieldBook& book)
{
    for (int i = 0; i < book.Count(); ++i)
        if (!TrimBlanks(book.Row(i).StationName.View()).empty())
            return i;
    return -1;
}

}  // namespace

TSurveyStart StartOfReadJob(const TFieldBook& book, const TCoord& coord, TStartSource& source)
{
    TSurveyStart start;
    start.KeepUnreachedPoints = true;
    const int firstRow = FirstStationRow(book);
    if (firstRow < 0)
        return start;
    const TFieldBookRec& first = book.Row(firstRow);
    start.StationName = std::string(TrimBlanks(first.StationName.View()));
    const TCoordRec* known = LastNamed(coord, start.StationName);
    if (!known) {
        source = TStartSource::Local;
        start.WithHeights = first.InstrumentHeight.Valid && first.TargetHeight.Valid &&
                            ((first.HeightDiff.Valid && first.HorizDist.Valid) || (first.SlopeDist.Valid && first.V.Valid));
        return start;
    }
    source = TStartSource::FromFile;
    start.Easting = known->Point.X;
    start.Northing = known->Point.Y;
    start.Height = known->Point.Z;
    start.WithHeights = known->Point.HasZ;
    std::string_view pointName;
    if (const TCoordRec* point = OrientingPoint(book, firstRow, coord, known->Point, pointName)) {
        start.Mode = TOrientationMode::ByAzimuthPoint;
        start.AzimuthPointName = std::string(pointName);
        start.AzimuthEasting = point->Point.X;
        start.AzimuthNorthing = point->Point.Y;
    }
    return start;
}

}  // namespace pelmora
