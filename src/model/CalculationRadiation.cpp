#include "model/CalculationRadiation.h"

#include "model/Angles.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/NameCollation.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

constexpr double kHalfCircleGon = 200.0;
constexpr double kFullCircleGon = 400.0;

// The circle reading as the first face gives it: a reading taken in the second face (zenith angle
// above 200 gon) lies half a circle from it. Without a zenith angle the face cannot be told and the
// reading is taken as it stands.
double FaceOneHz(const TFieldBookRec& row)
{
    const bool secondFace = row.V.Valid && row.V.Value > kHalfCircleGon && row.V.Value < kFullCircleGon;
    return secondFace ? row.Hz.Value - kHalfCircleGon : row.Hz.Value;
}

// How near a reason comes to placing the point: the reason of the nearest row is the one told.
int Nearness(TUnplacedReason reason)
{
    switch (reason) {
    case TUnplacedReason::NoCircleReading:
    case TUnplacedReason::VerticalSight:
    case TUnplacedReason::NoDistance: return 5;
    case TUnplacedReason::SetUpNotOriented:
    case TUnplacedReason::StationNotOriented: return 4;
    case TUnplacedReason::StationNotPlaced: return 3;
    case TUnplacedReason::StationSpelling: return 2;
    case TUnplacedReason::NoStation: return 1;
    case TUnplacedReason::NotObserved: break;
    }
    return 0;
}

}  // namespace

TRadiation::TRadiation(const TFieldBook& book, TCoord& coord, const TSurveyIndex& index, bool withHeights)
    : mBook(book), mCoord(coord), mIndex(index), mWithHeights(withHeights), mOrientation(index.SetUpCount()),
      mFixed(index.StationCount(), false), mPlaced(coord.Count(), false)
{
}

TCalcStatus TRadiation::Start(const TSurveyStart& start, int station)
{
    mStartStation = station;
    int setUp = mIndex.SetUpsOf(station).front();
    double orientation = 0.0;
    if (start.Mode == TOrientationMode::ByAzimuthPoint) {
        mAzimuthPoint = {TrimBlanks(start.AzimuthPointName), start.AzimuthEasting, start.AzimuthNorthing};
        if (mAzimuthPoint.Name.empty())
            return TCalcStatus::NoAzimuthPoint;
        const int observation = FirstAzimuthObservation(station);
        if (observation == kNoEntry)
            return TCalcStatus::NoAzimuthObservation;
        if (start.AzimuthEasting == start.Easting && start.AzimuthNorthing == start.Northing)
            return TCalcStatus::AzimuthPointOnStation;
        setUp = mIndex.SetUpOfRow(observation);
        orientation = VectorAngle(start.AzimuthEasting - start.Easting, start.AzimuthNorthing - start.Northing) -
                      GonToRad(FaceOneHz(mBook.Row(observation)));
    }
    PlaceStart(station, start);
    OrientSetUp(setUp, orientation);
    Fix(station);
    return TCalcStatus::Done;
}

void TRadiation::Run()
{
    while (!mThisPass.empty()) {
        while (!mThisPass.empty()) {
            mCurrentRank = mThisPass.top();
            mThisPass.pop();
            Radiate(mIndex.SetUpByRank(mCurrentRank));
        }
        std::swap(mThisPass, mNextPass);
        mCurrentRank = kNoEntry;
    }
}

std::vector<TUnplacedRow> TRadiation::Unplaced() const
{
    if (std::find(mPlaced.begin(), mPlaced.end(), false) == mPlaced.end())
        return {};
    std::vector<TUnplacedRow> nearest(mPlaced.size());
    for (int row = 0; row < mBook.Count(); ++row) {
        const TTarget& target = mIndex.TargetOf(row);
        if (target.Entry == kNoEntry || mPlaced[mIndex.CoordRowOf(target)])
            continue;
        TUnplacedRow& told = nearest[mIndex.CoordRowOf(target)];
        const TUnplacedReason reason = ReasonOf(row);
        if (told.FieldBookRow == kNoEntry || Nearness(reason) > Nearness(told.Reason))
            told = {mIndex.CoordRowOf(target), reason, row};
    }
    // A station that no row observes is told with the row that first names it.
    for (int station = 0; station < mIndex.StationCount(); ++station)
        if (TUnplacedRow& told = nearest[mIndex.StationCoordRow(station)]; told.FieldBookRow == kNoEntry)
            told = {mIndex.StationCoordRow(station), TUnplacedReason::NotObserved,
                    mIndex.SetUp(mIndex.SetUpsOf(station).front()).FirstRow};
    std::vector<TUnplacedRow> unplaced;
    for (std::size_t coordRow = 0; coordRow < mPlaced.size(); ++coordRow)
        if (!mPlaced[coordRow])
            unplaced.push_back(nearest[coordRow]);
    return unplaced;
}

TPointXYZ& TRadiation::StationPoint(int station)
{
    return mCoord.Row(mIndex.StationCoordRow(station)).Point;
}

// The set-up's first reading of the azimuth point (any case) with a circle reading.
int TRadiation::AzimuthObservation(int setUp) const
{
    for (int row : mIndex.SetUp(setUp).Rows)
        if (mBook.Row(row).Hz.Valid && SameNameIgnoringCase(PointOf(mBook.Row(row)), mAzimuthPoint.Name))
            return row;
    return kNoEntry;
}

int TRadiation::FirstAzimuthObservation(int station) const
{
    for (int setUp : mIndex.SetUpsOf(station))
        if (const int row = AzimuthObservation(setUp); row != kNoEntry)
            return row;
    return kNoEntry;
}

void TRadiation::PlaceStart(int station, const TSurveyStart& start)
{
    TPointXYZ& point = StationPoint(station);
    point.X = start.Easting;
    point.Y = start.Northing;
    point.HasZ = start.WithHeights;
    point.Z = start.WithHeights ? start.Height : 0.0;
    mPlaced[mIndex.StationCoordRow(station)] = true;
}

void TRadiation::OrientSetUp(int setUp, double orientation)
{
    mOrientation[setUp] = {true, NormalizeAngle(kUnitRadians, orientation)};
    const int rank = mIndex.RankOf(setUp);
    (rank > mCurrentRank ? mThisPass : mNextPass).push(rank);
}

// Orients the set-up by its reading `row` of a point whose position is known; a point where the
// station stands gives no direction.
bool TRadiation::OrientThrough(int setUp, int row, double easting, double northing)
{
    const TPointXYZ& at = StationPoint(mIndex.SetUp(setUp).Station);
    if (easting == at.X && northing == at.Y)
        return false;
    OrientSetUp(setUp, VectorAngle(easting - at.X, northing - at.Y) - GonToRad(FaceOneHz(mBook.Row(row))));
    return true;
}

// A further set-up of a station whose position is final: oriented by its reading of the azimuth point
// (start station), else by its first reading of a station whose position is final.
void TRadiation::OrientByKnownPoint(int setUp)
{
    const int station = mIndex.SetUp(setUp).Station;
    if (station == mStartStation && !mAzimuthPoint.Name.empty())
        if (const int row = AzimuthObservation(setUp);
            row != kNoEntry && OrientThrough(setUp, row, mAzimuthPoint.Easting, mAzimuthPoint.Northing))
            return;
    for (int row : mIndex.SetUp(setUp).BackRows) {
        const int target = mIndex.TargetOf(row).Entry;
        if (mFixed[target] && OrientThrough(setUp, row, StationPoint(target).X, StationPoint(target).Y))
            return;
    }
}

// The station's position is final: its other set-ups, and the set-ups of other final stations that
// read it, can be oriented now.
void TRadiation::Fix(int station)
{
    mFixed[station] = true;
    for (int setUp : mIndex.SetUpsOf(station))
        if (!mOrientation[setUp].Valid)
            OrientByKnownPoint(setUp);
    const TPointXYZ& at = StationPoint(station);
    for (const auto& [setUp, row] : mIndex.ObserversOf(station))
        if (!mOrientation[setUp].Valid && mFixed[mIndex.SetUp(setUp).Station])
            OrientThrough(setUp, row, at.X, at.Y);
}

void TRadiation::Radiate(int setUp)
{
    const TSetUp& run = mIndex.SetUp(setUp);
    const TPointXYZ& from = StationPoint(run.Station);
    for (int row : run.Rows) {
        const TTarget& target = mIndex.TargetOf(row);
        if (target.IsStation && mFixed[target.Entry])
            continue;
        const int targetRow = mIndex.CoordRowOf(target);
        Place(mBook.Row(row), from, mOrientation[setUp].Value, targetRow);
        if (target.IsStation)
            FixThroughBackObservation(target.Entry, run.Station, targetRow);
    }
}

// Sets the target's easting and northing, and its height, each when the observation gives it.
void TRadiation::Place(const TFieldBookRec& observation, const TPointXYZ& from, double orientation, int targetRow)
{
    TCoordRec& target = mCoord.Row(targetRow);
    TOptReal distance;
    HorizontalDistance(observation, distance);
    const bool placesPlan = observation.Hz.Valid && distance.Valid;
    if (placesPlan) {
        const double azimuth = GonToRad(FaceOneHz(observation)) + orientation;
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

// The target station, placed from `station`, is oriented by each of its set-ups that reads back to
// `station`; its position is then final.
void TRadiation::FixThroughBackObservation(int target, int station, int targetRow)
{
    if (!mPlaced[targetRow])
        return;
    const TPointXYZ& from = StationPoint(station);
    bool oriented = false;
    for (int setUp : mIndex.SetUpsOf(target)) {
        const int back = mIndex.BackObservation(setUp, station);
        if (back != kNoEntry && !mOrientation[setUp].Valid)
            oriented = OrientThrough(setUp, back, from.X, from.Y) || oriented;
    }
    if (oriented)
        Fix(target);
}

TUnplacedReason TRadiation::ReasonOf(int row) const
{
    const int setUp = mIndex.SetUpOfRow(row);
    if (setUp == kNoEntry)
        return TUnplacedReason::NoStation;
    const int station = mIndex.SetUp(setUp).Station;
    const TFieldBookRec& rec = mBook.Row(row);
    if (StationOf(rec) != mIndex.StationName(station))
        return TUnplacedReason::StationSpelling;
    if (!mPlaced[mIndex.StationCoordRow(station)])
        return TUnplacedReason::StationNotPlaced;
    if (!mOrientation[setUp].Valid)
        return mFixed[station] ? TUnplacedReason::SetUpNotOriented : TUnplacedReason::StationNotOriented;
    if (!rec.Hz.Valid)
        return TUnplacedReason::NoCircleReading;
    const bool horizontal = rec.HorizDist.Valid && rec.HorizDist.Value != 0.0;
    const bool slope = (rec.SlopeDist.Valid && rec.SlopeDist.Value != 0.0) || (rec.SlopeDist2.Valid && rec.SlopeDist2.Value != 0.0);
    // The zenith read in either face (0 or 400 gon).
    if (!horizontal && slope && rec.V.Valid && std::fmod(rec.V.Value, kFullCircleGon) == 0.0)
        return TUnplacedReason::VerticalSight;
    return TUnplacedReason::NoDistance;
}

}  // namespace pelmora
