#include "model/Calculation.h"

#include "model/Angles.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/NameCollation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>
#include <unordered_map>
#include <vector>

namespace pelmora {
namespace {

constexpr int kNone = -1;

// A station or point of the lists: its name as first met (trimmed) and its row in the new table.
struct TListedName
{
    std::string_view Spelling;
    int CoordRow = kNone;
};

// The target of an observation: an entry of the station list or of the point list.
struct TTarget
{
    bool IsStation = false;
    int Entry = kNone;
};

std::string_view StationOf(const TFieldBookRec& row)
{
    return TrimBlanks(row.StationName.View());
}

std::string_view PointOf(const TFieldBookRec& row)
{
    return TrimBlanks(row.PointName.View());
}

// The stations and points of a field book with each row's station and target looked up once, so
// that the calculation reads every row a fixed number of times.
class TSurveyIndex
{
public:
    TSurveyIndex(const TFieldBook& book, TCoord& coord) : mBook(book), mCoord(coord)
    {
        mCoord.Items.reserve(static_cast<std::size_t>(book.Count()));
    }

    // Lists the stations, appending a row for each; the station list is then in name order.
    void ListStations()
    {
        for (int i = 0; i < mBook.Count(); ++i)
            if (!StationOf(mBook.Row(i)).empty())
                Enlist(mBook.Row(i).StationName.View(), StationOf(mBook.Row(i)), mStations, mStationByKey);
        mStationByRank.resize(mStations.size());
        std::iota(mStationByRank.begin(), mStationByRank.end(), 0);
        std::sort(mStationByRank.begin(), mStationByRank.end(), [this](int a, int b) {
            return CompareNames(mStations[a].Spelling, mStations[b].Spelling) < 0;
        });
        mRankOfStation.resize(mStations.size());
        for (std::size_t rank = 0; rank < mStationByRank.size(); ++rank)
            mRankOfStation[mStationByRank[rank]] = static_cast<int>(rank);
    }

    // Lists the observed points that are not stations, appending a row for each, and groups the
    // rows by the station that observed them.
    void ListPointsAndObservations()
    {
        mPointByKey.reserve(static_cast<std::size_t>(mBook.Count()));
        mTargets.reserve(static_cast<std::size_t>(mBook.Count()));
        for (int i = 0; i < mBook.Count(); ++i) {
            const std::string_view point = PointOf(mBook.Row(i));
            if (!point.empty() && FindEntry(mStationByKey, point) == kNone)
                Enlist(mBook.Row(i).PointName.View(), point, mPoints, mPointByKey);
        }
        mRowsOfStation.assign(mStations.size(), {});
        for (int i = 0; i < mBook.Count(); ++i)
            IndexObservation(i);
    }

    int StationEntry(std::string_view name) const { return FindEntry(mStationByKey, name); }
    int StationCount() const { return static_cast<int>(mStations.size()); }
    int StationByRank(int rank) const { return mStationByRank[rank]; }
    int RankOf(int station) const { return mRankOfStation[station]; }
    std::string_view StationName(int station) const { return mStations[station].Spelling; }

    int CoordRowOf(const TTarget& target) const
    {
        return (target.IsStation ? mStations : mPoints)[target.Entry].CoordRow;
    }

    // The rows observed from the station, spelled exactly like its list entry, in table order.
    const std::vector<int>& RowsOf(int station) const { return mRowsOfStation[station]; }
    const TTarget& TargetOf(int row) const { return mTargets[row]; }

    // The first row from station `from` to station `to` with a circle reading; kNone when there is none.
    int BackObservation(int from, int to) const
    {
        const auto found = mBackObservations.find(PairKey(from, to));
        return found == mBackObservations.end() ? kNone : found->second;
    }

private:
    using TKeyMap = std::unordered_map<std::string, int>;

    static std::uint64_t PairKey(int from, int to)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
    }

    static int FindEntry(const TKeyMap& map, std::string_view name)
    {
        const auto found = map.find(FoldName(name));
        return found == map.end() ? kNone : found->second;
    }

    void Enlist(std::string_view stored, std::string_view trimmed, std::vector<TListedName>& list, TKeyMap& map)
    {
        const auto [slot, added] = map.try_emplace(FoldName(trimmed), static_cast<int>(list.size()));
        if (!added)
            return;
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = stored;
        mCoord.Add(rec);
        list.push_back({trimmed, mCoord.Count() - 1});
    }

    void IndexObservation(int row)
    {
        const TFieldBookRec& rec = mBook.Row(row);
        TTarget target;
        const std::string_view point = PointOf(rec);
        if (!point.empty()) {
            target.Entry = FindEntry(mStationByKey, point);
            target.IsStation = target.Entry != kNone;
            if (!target.IsStation)
                target.Entry = FindEntry(mPointByKey, point);
        }
        mTargets.push_back(target);

        const int station = StationEntry(StationOf(rec));
        if (station == kNone || StationOf(rec) != mStations[station].Spelling || target.Entry == kNone)
            return;
        mRowsOfStation[station].push_back(row);
        if (target.IsStation && rec.Hz.Valid && point == mStations[target.Entry].Spelling)
            mBackObservations.try_emplace(PairKey(station, target.Entry), row);
    }

    const TFieldBook& mBook;
    TCoord& mCoord;
    std::vector<TListedName> mStations;  // in the order first met
    std::vector<TListedName> mPoints;
    TKeyMap mStationByKey;
    TKeyMap mPointByKey;
    std::vector<int> mStationByRank;  // the station list in name order
    std::vector<int> mRankOfStation;
    std::vector<std::vector<int>> mRowsOfStation;
    std::vector<TTarget> mTargets;  // per field-book row
    std::unordered_map<std::uint64_t, int> mBackObservations;
};

// The radiation passes: every oriented station radiates its observations once, in name order, pass
// after pass; a station oriented during a pass is radiated in the same pass when it comes later in
// name order, else in the next one.
class TRadiation
{
public:
    TRadiation(const TFieldBook& book, TCoord& coord, const TSurveyIndex& index, bool withHeights)
        : mBook(book), mCoord(coord), mIndex(index), mWithHeights(withHeights),
          mOrientation(index.StationCount()), mPlaced(coord.Count(), false)
    {
    }

    void PlaceStart(int station, const TSurveyStart& start)
    {
        TPointXYZ& point = mCoord.Row(mIndex.CoordRowOf({true, station})).Point;
        point.X = start.Easting;
        point.Y = start.Northing;
        point.HasZ = start.WithHeights;
        point.Z = start.WithHeights ? start.Height : 0.0;
        mPlaced[mIndex.CoordRowOf({true, station})] = true;
    }

    void Orient(int station, double orientation)
    {
        mOrientation[station] = {true, NormalizeAngle(kUnitRadians, orientation)};
        const int rank = mIndex.RankOf(station);
        (rank > mCurrentRank ? mThisPass : mNextPass).push(rank);
    }

    void Run()
    {
        while (!mThisPass.empty()) {
            while (!mThisPass.empty()) {
                mCurrentRank = mThisPass.top();
                mThisPass.pop();
                Radiate(mIndex.StationByRank(mCurrentRank));
            }
            std::swap(mThisPass, mNextPass);
            mCurrentRank = kNone;
        }
    }

    int PlacedRows() const { return static_cast<int>(std::count(mPlaced.begin(), mPlaced.end(), true)); }

private:
    using TRankQueue = std::priority_queue<int, std::vector<int>, std::greater<int>>;

    void Radiate(int station)
    {
        const TPointXYZ& from = mCoord.Row(mIndex.CoordRowOf({true, station})).Point;
        for (int row : mIndex.RowsOf(station)) {
            const TTarget& target = mIndex.TargetOf(row);
            if (target.IsStation && mOrientation[target.Entry].Valid)
                continue;
            const int targetRow = mIndex.CoordRowOf(target);
            Place(mBook.Row(row), from, mOrientation[station].Value, targetRow);
            if (target.IsStation)
                OrientThroughBackObservation(target.Entry, station, from, targetRow);
        }
    }

    // Sets the target's easting and northing, and its height, each when the observation gives it.
    void Place(const TFieldBookRec& observation, const TPointXYZ& from, double orientation, int targetRow)
    {
        TCoordRec& target = mCoord.Row(targetRow);
        TOptReal distance;
        HorizontalDistance(observation, distance);
        const bool placesPlan = observation.Hz.Valid && distance.Valid;
        if (placesPlan) {
            const double azimuth = GonToRad(observation.Hz.Value) + orientation;
            target.Point.X = from.X + std::sin(azimuth) * distance.Value;
            target.Point.Y = from.Y + std::cos(azimuth) * distance.Value;
            mPlaced[targetRow] = true;
        }
        TOptReal rise;
        HeightDifference(observation, {from.HasZ, from.Z}, rise);
        const bool placesHeight = mWithHeights && from.HasZ && rise.Valid;
        if (placesHeight) {
            target.Point.HasZ = true;
            target.Point.Z = from.Z + rise.Value;
        }
        if (placesPlan || placesHeight) {
            target.Code = observation.Code.View();
            target.Description = observation.Description.View();
        }
    }

    void OrientThroughBackObservation(int target, int station, const TPointXYZ& from, int targetRow)
    {
        const int back = mIndex.BackObservation(target, station);
        if (back == kNone || !mPlaced[targetRow])
            return;
        const TPointXYZ& at = mCoord.Row(targetRow).Point;
        Orient(target, VectorAngle(from.X - at.X, from.Y - at.Y) - GonToRad(mBook.Row(back).Hz.Value));
    }

    const TFieldBook& mBook;
    TCoord& mCoord;
    const TSurveyIndex& mIndex;
    const bool mWithHeights;
    std::vector<TOptReal> mOrientation;  // per station: added to a circle reading gives the azimuth
    std::vector<bool> mPlaced;           // per coordinate row: has an easting and northing
    TRankQueue mThisPass;
    TRankQueue mNextPass;
    int mCurrentRank = kNone;
};

// The first observation from the start station to the azimuth point (any case) with a circle reading.
int AzimuthObservation(const TFieldBook& book, const TSurveyIndex& index, int start, std::string_view point)
{
    for (int row : index.RowsOf(start))
        if (book.Row(row).Hz.Valid && SameNameIgnoringCase(PointOf(book.Row(row)), point))
            return row;
    return kNone;
}

// The orientation of the start station: 0 without an azimuth point, else the azimuth to the point
// less the circle reading of the start station's first observation of it. Fails when the point is
// not named or not observed, and when it lies on the station, where no direction leads to it.
TCalcStatus StartOrientation(const TSurveyStart& start, const TFieldBook& book, const TSurveyIndex& index,
                             int startStation, double& orientation)
{
    orientation = 0.0;
    if (start.Mode == TOrientationMode::None)
        return TCalcStatus::Done;
    const std::string_view point = TrimBlanks(start.AzimuthPointName);
    if (point.empty())
        return TCalcStatus::NoAzimuthPoint;
    const int observation = AzimuthObservation(book, index, startStation, point);
    if (observation == kNone)
        return TCalcStatus::NoAzimuthObservation;
    if (start.AzimuthEasting == start.Easting && start.AzimuthNorthing == start.Northing)
        return TCalcStatus::AzimuthPointOnStation;
    const double azimuth = VectorAngle(start.AzimuthEasting - start.Easting, start.AzimuthNorthing - start.Northing);
    orientation = azimuth - GonToRad(book.Row(observation).Hz.Value);
    return TCalcStatus::Done;
}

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

TCalcOutcome Outcome(TCalcStatus status, int placedRows = 0)
{
    return {status, kCalculationGroup, TextOf(status), placedRows};
}

// Builds the new table in `coord`: the start is checked against the field book first; only then are
// the stations and points listed and placed.
TCalcOutcome Calculate(const TSurveyStart& start, const TFieldBook& book, TCoord& coord)
{
    TSurveyIndex index(book, coord);
    index.ListStations();
    const int startStation = index.StationEntry(TrimBlanks(start.StationName));
    if (startStation == kNone)
        return Outcome(TCalcStatus::StartNotInFieldBook);
    index.ListPointsAndObservations();
    double orientation = 0.0;
    if (const TCalcStatus status = StartOrientation(start, book, index, startStation, orientation);
        status != TCalcStatus::Done)
        return Outcome(status);

    TRadiation radiation(book, coord, index, start.WithHeights);
    radiation.PlaceStart(startStation, start);
    radiation.Orient(startStation, orientation);
    radiation.Run();
    return Outcome(TCalcStatus::Done, radiation.PlacedRows());
}

// The slope distance for the horizontal distance: SlopeDist2 before SlopeDist; 0 counts as absent.
TOptReal SlopeDistanceOf(const TFieldBookRec& row)
{
    for (const TOptReal& slope : {row.SlopeDist2, row.SlopeDist})
        if (slope.Valid && slope.Value != 0.0)
            return slope;
    return {};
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
    const TCalcOutcome outcome = Calculate(start, *App().FieldBook, fresh);
    if (outcome.Status == TCalcStatus::Done)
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
    index = kNone;
    return false;
}

void HorizontalDistance(const TFieldBookRec& row, TOptReal& distance)
{
    distance = {};
    const TOptReal slope = SlopeDistanceOf(row);
    if (row.HorizDist.Valid && row.HorizDist.Value != 0.0)
        distance = {true, std::fabs(row.HorizDist.Value)};
    else if (row.V.Valid && slope.Valid)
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
