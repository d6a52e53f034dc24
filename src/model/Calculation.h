#pragma once

// The coordinate calculation: turns the field book (App().FieldBook) into the coordinate table
// (App().Coord). Every station and every observed point of the field book gets a row. Starting from
// one station whose coordinates the user gives, each observation of every oriented station is
// radiated, and further stations are oriented through their back observations to an oriented
// station, pass after pass, until nothing new can be done.
//
// An observation places its target only when it holds what the coordinate needs: the horizontal
// circle reading and a distance for the easting and northing, a height difference and a station
// height for the height. Otherwise the target keeps what another observation gave it, or stays at
// 0, 0 without a height. Angles are gon clockwise from north in the field book, radians here.

#include "model/SurveyRecords.h"

#include <string>
#include <string_view>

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
    int PlacedRows = 0;  // rows of the new table with an easting and northing
};

// Checks what the user gave against the field book, then rebuilds the coordinate table from it.
TCalcOutcome ComputeSurvey(const TSurveyStart& start);

// The first field-book row (in table order) whose trimmed station and point names equal the trimmed
// names given (case counts). False and index -1 when there is none.
bool FindObservation(std::string_view stationName, std::string_view targetName, int& index);

// The horizontal distance of a measure: |HorizDist| when that is given and not 0, else
// |sin V x slope distance| (SlopeDist2 before SlopeDist, a zero one counting as absent).
// A result of 0 is not valid.
void HorizontalDistance(const TFieldBookRec& row, TOptReal& distance);

// The height difference from the station point to the target: TargetZ minus the station height when
// both are known, else instrument height + HeightDiff - TargetHeight, else instrument height +
// SlopeDist x cos V - TargetHeight. Not valid when none of these can be formed.
void HeightDifference(const TFieldBookRec& row, const TOptReal& stationHeight, TOptReal& difference);

}  // namespace pelmora
