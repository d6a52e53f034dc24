#include "model/Calculation.h"

#include "model/Angles.h"
#include "model/AppContext.h"
#include "model/CalculationRadiation.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/NameCollation.h"
#include "model/SurveyIndex.h"

#include <cmath>
#include <unordered_set>
#include <vector>

namespace pelmora {
namespace {

int TextOf(TCalcStatus status)
{
    switch (status) {
    case TCalcStatus::NoStationInFieldBook: return kCalcTextNoStationInFieldBook;
    case TCalcStatus::NoStartStation: return kCalcTextNoStartStation;
    case TCalcStatus::StartNotInFieldBook: return kCalcTextStartNotInFieldBook;
    case TCalcStatus::NoAzimuthPoint: return kCalcTextNoAzimuthPoint;
    case TCalcStatus::NoAzimuthObservation: return kCalcTextNoAzimuthObservation;
    case TCalcStatus::AzimuthPointOnStation: return kCalcTextAzimuthPointOnStation;
    case TCalcStatus::Done: break;
    }
    return kCalcTextDone;
}

TCalcOutcome Outcome(TCalcStatus status)
{
    TCalcOutcome outcome;
    outcome.Status = status;
    outcome.MessageText = TextOf(status);
    return outcome;
}

TUnplacedPoint Described(const TUnplacedRow& row, const TFieldBook& book, const TCoord& coord, const TSurveyIndex& index)
{
    TUnplacedPoint point;
    point.Name = TrimBlanks(coord.Row(row.CoordRow).PointName.View());
    point.Reason = row.Reason;
    point.FieldBookRow = row.FieldBookRow;
    if (row.FieldBookRow != kNoEntry) {
        point.RowStation = StationOf(book.Row(row.FieldBookRow));
        if (const int setUp = index.SetUpOfRow(row.FieldBookRow); setUp != kNoEntry)
            point.Station = index.StationName(index.SetUp(setUp).Station);
    }
    return point;
}

// Tells the rows left without a position and takes them out of the table: a row at 0, 0 could not
// be told from a point placed there.
void TakeOutUnplaced(const std::vector<TUnplacedRow>& unplaced, const TFieldBook& book, const TSurveyIndex& index,
                     TCoord& coord, TCalcOutcome& outcome)
{
    outcome.Unplaced.reserve(unplaced.size());
    for (const TUnplacedRow& row : unplaced)
        outcome.Unplaced.push_back(Described(row, book, coord, index));
    for (const TUnplacedRow& row : unplaced)
        coord.Items[static_cast<std::size_t>(row.CoordRow)].reset();
    std::erase(coord.Items, nullptr);
    outcome.PlacedRows = coord.Count();
}

// Builds the new table in `coord`: the start is checked against the field book first; only then are
// the stations and points listed and placed.
TCalcOutcome Calculate(const TSurveyStart& start, const TFieldBook& book, TCoord& coord)
{
    TSurveyIndex index(book, coord);
    index.ListStations();
    const int startStation = index.StationEntry(TrimBlanks(start.StationName));
    if (startStation == kNoEntry)
        return Outcome(TCalcStatus::StartNotInFieldBook);
    index.ListPointsAndObservations();
    TRadiation radiation(book, coord, index, start.WithHeights);
    if (const TCalcStatus status = radiation.Start(start, startStation); status != TCalcStatus::Done)
        return Outcome(status);
    radiation.Run();
    TCalcOutcome outcome = Outcome(TCalcStatus::Done);
    TakeOutUnplaced(radiation.Unplaced(), book, index, coord, outcome);
    return outcome;
}

// The rows of the old table named like no row of the new one follow the new rows; a point they give
// is no longer told as left without a position.
void KeepUnreached(TCoord& old, TCoord& fresh, TCalcOutcome& outcome)
{
    std::unordered_set<std::string> computed;
    for (const auto& row : fresh.Items)
        computed.insert(FoldName(TrimBlanks(row->PointName.View())));
    std::unordered_set<std::string> kept;
    for (auto& row : old.Items) {
        std::string key = FoldName(TrimBlanks(row->PointName.View()));
        if (computed.count(key) != 0)
            continue;
        fresh.Items.push_back(std::move(row));
        kept.insert(std::move(key));
        ++outcome.KeptPoints;
    }
    std::erase_if(outcome.Unplaced, [&kept](const TUnplacedPoint& point) { return kept.count(FoldName(point.Name)) != 0; });
}

// The slope distance for the horizontal distance: SlopeDist2 before SlopeDist; 0 counts as absent.
TOptReal SlopeDistanceOf(const TFieldBookRec& row)
{
    for (const TOptReal& slope : {row.SlopeDist2, row.SlopeDist})
        if (slope.Valid && slope.Value != 0.0)
            return slope;
    return {};
}

// A sight along the vertical (zenith angle 0, 200 or 400 gon) has no horizontal distance: the sine
// of those angles comes out of the arithmetic as a few 1e-16, not as 0.
bool AlongTheVertical(double zenithGon)
{
    return std::fmod(zenithGon, 200.0) == 0.0;
}

// Rows whose station was never recorded (a job without station records) give nothing to start from,
// whatever the user names: the user is told how to name the stations first.
bool NoRowNamesAStation(const TFieldBook& book)
{
    for (int i = 0; i < book.Count(); ++i)
        if (!StationOf(book.Row(i)).empty())
            return false;
    return book.Count() > 0;
}

}  // namespace

TCalcOutcome ComputeSurvey(const TSurveyStart& start)
{
    if (NoRowNamesAStation(*App().FieldBook))
        return Outcome(TCalcStatus::NoStationInFieldBook);
    if (TrimBlanks(start.StationName).empty())
        return Outcome(TCalcStatus::NoStartStation);
    TCoord fresh;
    TCalcOutcome outcome = Calculate(start, *App().FieldBook, fresh);
    if (outcome.Status != TCalcStatus::Done)
        return outcome;
    if (start.KeepUnreachedPoints)
        KeepUnreached(*App().Coord, fresh, outcome);
    App().Coord->Items = std::move(fresh.Items);
    return outcome;
}

bool FindObservation(std::string_view stationName, std::string_view targetName, int& index)
{
    const TFieldBook& book = *App().FieldBook;
    const std::string_view station = TrimBlanks(stationName);
    const std::string_view target = TrimBlanks(targetName);
    for (index = 0; index < book.Count(); ++index)
        if (StationOf(book.Row(index)) == station && PointOf(book.Row(index)) == target)
            return true;
    index = kNoEntry;
    return false;
}

void HorizontalDistance(const TFieldBookRec& row, TOptReal& distance)
{
    distance = {};
    const TOptReal slope = SlopeDistanceOf(row);
    if (row.HorizDist.Valid && row.HorizDist.Value != 0.0)
        distance = {true, std::fabs(row.HorizDist.Value)};
    else if (row.V.Valid && slope.Valid && !AlongTheVertical(row.V.Value))
        distance = {true, std::fabs(std::sin(GonToRad(row.V.Value)) * slope.Value)};
    if (distance.Value == 0.0 || !std::isfinite(distance.Value))
        distance = {};
}

void HeightDifference(const TFieldBookRec& row, const TOptReal& stationHeight, TOptReal& difference)
{
    const double instrumentHeight = row.InstrumentHeight.Value;
    difference = {};
    if (row.TargetZ.Valid && stationHeight.Valid)
        difference = {true, row.TargetZ.Value - stationHeight.Value};
    else if (row.HeightDiff.Valid && row.TargetHeight.Valid)
        difference = {true, instrumentHeight + row.HeightDiff.Value - row.TargetHeight.Value};
    else if (row.V.Valid && row.SlopeDist.Valid && row.TargetHeight.Valid)
        difference = {true, instrumentHeight + row.SlopeDist.Value * std::cos(GonToRad(row.V.Value)) - row.TargetHeight.Value};
}

}  // namespace pelmora
