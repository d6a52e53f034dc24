#pragma once

// The coordinate calculation: turns the field book (App().FieldBook) into the coordinate table
// (App().Coord). Every station and every observed point of the field book gets a row. Starting from
// one station whose coordinates the user gives, each observation of every oriented station is
// radiated, and further stations are oriented through their back observations to an oriented
// station, pass after pass, until nothing new can be done.
//
// Each set-up of the instrument (a run of a station's rows, up to a row of another station) has an
// orientation of its own: a station occupied again is oriented again, by the back observation of
// that set-up. A reading taken in the second face (zenith angle above 200 gon) is turned into the
// first face's before it becomes a direction.
//
// An observation places its target only when it holds what the coordinate needs: the horizontal
// circle reading and a distance for the easting and northing, a height difference and a station
// height for the height. Otherwise the target keeps what another observation gave it; a point or
// station that no observation placed gets no row, and the outcome says why. Angles are gon clockwise
// from north in the field book, radians here.

#include "model/SurveyRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TFieldBook;

// The message group of the calculation and its texts.
inline constexpr int kCalculationGroup = 8519;
inline constexpr int kCalcTextNoAzimuthObservation = 1;
inline constexpr int kCalcTextNoAzimuthPoint = 2;
inline constexpr int kCalcTextStartNotInFieldBook = 3;
inline constexpr int kCalcTextNoStartStation = 4;
inline constexpr int kCalcTextDone = 5;
inline constexpr int kCalcTextAskQuestion = 6;  // the question after a download or import
inline constexpr int kCalcTextAskCaption = 7;   // and its caption
inline constexpr int kCalcTextNoStationInFieldBook = 8;  // no row names a station: how to name one
inline constexpr int kCalcTextNotANumber = 9;  // %1: the text of a coordinate that is no number
inline constexpr int kCalcTextAzimuthPointOnStation = 10;  // %1: the start station, %2: the azimuth point
// The end of a done calculation: how many points were placed (one, or %1), how many not (none, one,
// or %1) with the first and why, and, after a read, where the start came from and what was kept.
inline constexpr int kCalcTextPlacedOne = 11;
inline constexpr int kCalcTextPlacedMany = 12;   // %1: the count
inline constexpr int kCalcTextUnplacedNone = 13;
inline constexpr int kCalcTextUnplacedOne = 14;  // %1: the point, %2: why
inline constexpr int kCalcTextUnplacedMany = 15; // %1: the count, %2: the first point, %3: why
inline constexpr int kCalcTextStartFromFile = 16;   // %1: the start station, not oriented
inline constexpr int kCalcTextStartFromFileOriented = 29;  // %1: the start station, %2: the point it is oriented on
inline constexpr int kCalcTextStartLocal = 17;      // %1: the start station
inline constexpr int kCalcTextKeptOne = 18;
inline constexpr int kCalcTextKeptMany = 19;     // %1: the count
// Why a point was not placed (TUnplacedReason in its order): %1 the field-book row (1-based),
// %2 the station as first spelled, %3 the station as the row spells it.
inline constexpr int kCalcTextFirstReason = 20;

// How the start station is oriented: not at all (its circle reading 0 points north), or by a point
// of known coordinates that it observes.
enum class TOrientationMode { None = 0, ByAzimuthPoint = 1 };

// What the user gives: the start station and, for ByAzimuthPoint, the azimuth point. Metres.
struct TSurveyStart
{
    std::string StationName;
    std::string AzimuthPointName;
    TOrientationMode Mode = TOrientationMode::None;
    double Easting = 0.0;
    double Northing = 0.0;
    double Height = 0.0;
    double AzimuthEasting = 0.0;
    double AzimuthNorthing = 0.0;
    bool WithHeights = false;
    // The points of the coordinate table that the calculation does not place stay, after the
    // computed ones (a job read from a file keeps the points the file gives without a measure).
    bool KeepUnreachedPoints = false;
};

// Why a point or station of the field book got no position, from the likeliest to mend first.
enum class TUnplacedReason {
    NoCircleReading,     // observed from an oriented set-up without a horizontal circle reading
    VerticalSight,       // observed with a zenith angle of 0: no horizontal distance
    NoDistance,          // observed without a distance, or with a distance of 0
    SetUpNotOriented,    // observed from a set-up of a station occupied again that could not be oriented
    StationNotOriented,  // observed only from stations placed but never oriented
    StationNotPlaced,    // observed only from stations without a position
    StationSpelling,     // observed only from rows that spell their station otherwise than its first spelling
    NoStation,           // observed only from rows that name no station
    NotObserved,         // a station that no row observes
};

// A point or station left without a position, with the row that tells why (the row that came
// nearest to placing it).
struct TUnplacedPoint
{
    std::string Name;
    TUnplacedReason Reason = TUnplacedReason::NotObserved;
    int FieldBookRow = -1;      // 0-based
    std::string Station;        // the station of that row, spelled as first met
    std::string RowStation;     // the station as that row spells it
};

// How a calculation ended. Only Done replaces the coordinate table: every other status says what the
// calculation lacks and leaves the table as it was.
enum class TCalcStatus {
    Done,                  // computed table
    NoStationInFieldBook,  // the field book has rows, but none names its station
    NoStartStation,        // start station name empty
    StartNotInFieldBook,   // the start station observes nothing in the field book
    NoAzimuthPoint,        // orientation by a point, but no point named
    NoAzimuthObservation,  // the start station has no observation of the point with a circle reading
    AzimuthPointOnStation, // the azimuth point has the start station's easting and northing: no direction
};

// The status and the text of group kCalculationGroup the user is shown for it.
struct TCalcOutcome
{
    TCalcStatus Status = TCalcStatus::Done;
    int MessageGroup = kCalculationGroup;
    int MessageText = kCalcTextDone;
    int PlacedRows = 0;  // rows the calculation placed: every row of the new table but the kept ones
    std::vector<TUnplacedPoint> Unplaced;  // in the order of the table: stations first, then points
    int KeptPoints = 0;  // rows of the old table kept (KeepUnreachedPoints)
};

// Checks what the user gave against the field book, then rebuilds the coordinate table from it.
TCalcOutcome ComputeSurvey(const TSurveyStart& start);

// The first field-book row (in table order) whose trimmed station and point names equal the trimmed
// names given (case counts). False and index -1 when there is none.
bool FindObservation(std::string_view stationName, std::string_view targetName, int& index);

// The horizontal distance of a measure: |HorizDist| when that is given and not 0, else
// |sin V x slope distance| (SlopeDist2 before SlopeDist, a zero one counting as absent).
// A result of 0 is not valid, nor is a sight along the vertical (V 0, 200 or 400 gon).
void HorizontalDistance(const TFieldBookRec& row, TOptReal& distance);

// The height difference from the station point to the target: TargetZ minus the station height when
// both are known, else instrument height + HeightDiff - TargetHeight, else instrument height +
// SlopeDist x cos V - TargetHeight. Not valid when none of these can be formed.
void HeightDifference(const TFieldBookRec& row, const TOptReal& stationHeight, TOptReal& difference);

}  // namespace pelmora
