#pragma once

// A measure of the handheld job file and its reduction to the values of a field-book row. The field
// software keeps, besides the raw observation, the coordinates of station and target; by the measure's
// kind the horizontal angle, the zenith angle and the slope distance come from the coordinates or from
// the observation.

#include "model/SurveyRecords.h"

#include <optional>
#include <string>

namespace pelmora {

// Measure kinds of the job file; any other kind keeps the observation as it is.
enum : std::int16_t { kMeasureFromCoordinates = 1, kMeasureHzGiven = 2, kMeasureZenithGiven = 3 };

// The fields of a measure chunk that this program reads. Angles in radians, lengths in metres.
struct TMeasureCE
{
    std::int16_t Kind = 0;
    std::int16_t NotStored = 0;           // not 0: the field software dropped the measure
    std::string StationName;
    std::string PointName;
    std::string Code;
    std::string Description;
    double OrientationCorrection = 0.0;  // kind 1
    TOptReal InstrumentHeight;
    TOptReal Hz;
    TOptReal V;                           // zenith angle
    TOptReal HorizDist;
    TOptReal SlopeDist;
    TOptReal HeightDiff;
    TOptReal TargetHeight;                // its validity is not used
    double HzOfKind2 = 0.0;
    double ZenithOfKind3 = 0.0;
    TPointXYZ Station;
    TPointXYZ Target;
};

// The reduced observation, angles in radians. The target height is always valid.
struct TReducedMeasure
{
    TOptReal Hz;
    TOptReal V;
    TOptReal SlopeDist;
    TOptReal TargetHeight;
};

// Kind 1: Hz is the azimuth from station to target less the orientation correction; with both heights
// known (station and target have Z) V and the slope distance come from the 3-D vector between the
// instrument axis (station Z + instrument height) and the target (Z + target height), else V is the
// observed one and the slope distance the plane distance. Kind 2: Hz given apart; kind 3: V given
// apart, target height 0 (the 3-D distance then goes to the target's own Z). Kinds 2 and 3 take the
// 3-D distance with both heights known, else the observed slope distance.
// No value when kind 1 with both heights finds the axis and the target at the same place: the zenith
// angle has no direction there.
std::optional<TReducedMeasure> ReduceMeasure(const TMeasureCE& measure);

}  // namespace pelmora
