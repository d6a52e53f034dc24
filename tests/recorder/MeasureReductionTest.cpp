// The reduction of a handheld job's measure to field-book values, against values worked out by hand:
// each kind, with and without heights, the direction's rounding near the axes, and coincident points.

#include "recorder/MeasureReduction.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace pelmora {
namespace {

using test::ExpectValue;
constexpr double kPi = std::numbers::pi;

TPointXYZ Flat(double x, double y)
{
    return {x, y, false, 0.0};
}

TPointXYZ High(double x, double y, double z)
{
    return {x, y, true, z};
}

TMeasureCE Measure(std::int16_t kind, TPointXYZ station, TPointXYZ target)
{
    TMeasureCE m;
    m.Kind = kind;
    m.Station = station;
    m.Target = target;
    // Observed values the kinds either keep or replace.
    m.Hz = {true, 0.25};
    m.V = {true, 1.5};
    m.SlopeDist = {true, 77.0};
    m.TargetHeight = {false, 2.0};  // its validity is not used
    m.InstrumentHeight = {true, 1.5};
    m.HzOfKind2 = 1.2;
    m.ZenithOfKind3 = 1.4;
    return m;
}

struct TReductionRow
{
    const char* Name;
    TMeasureCE Measure;
    std::optional<double> Hz;
    std::optional<double> V;
    std::optional<double> SlopeDist;
    double TargetHeight;
};

TMeasureCE WithCorrection(TMeasureCE m, double correction)
{
    m.OrientationCorrection = correction;
    return m;
}

TMeasureCE WithoutObservation(TMeasureCE m)
{
    m.Hz = {};
    m.V = {};
    m.SlopeDist = {};
    return m;
}

// Station (0, 0, 100), instrument 1.5 m; target (30, 40, 90), prism 2 m: plane distance 50, the axis
// 101.5 and the prism 92, so 9.5 m down: slope sqrt(50^2 + 9.5^2) = 50.894498720392..., zenith angle
// pi/2 + asin(9.5 / 50.8944...) = 1.758558273308... Without the prism height (kind 3) the target is
// 11.5 m down: sqrt(50^2 + 11.5^2) = 51.305457799341...
const TReductionRow kRows[] = {
    {"kind 1, no heights: azimuth and plane distance, the observed zenith angle",
     Measure(1, Flat(0, 0), Flat(10, 10)), kPi / 4, 1.5, std::sqrt(200.0), 2.0},
    {"kind 1: the orientation correction is taken off", WithCorrection(Measure(1, Flat(0, 0), Flat(10, 10)), 0.1),
     kPi / 4 - 0.1, 1.5, std::sqrt(200.0), 2.0},
    {"kind 1: below zero comes back into the circle", WithCorrection(Measure(1, Flat(0, 0), Flat(0, 10)), 0.5),
     2 * kPi - 0.5, 1.5, 10.0, 2.0},
    {"kind 1: target to the south-west", Measure(1, Flat(0, 0), Flat(-10, -10)), 5 * kPi / 4, 1.5, std::sqrt(200.0),
     2.0},
    {"kind 1: an easting within 1e-5 of the distance's north is north", Measure(1, Flat(0, 0), Flat(0.00005, 10)), 0.0,
     1.5, std::hypot(0.00005, 10.0), 2.0},
    {"kind 1: with both heights, from the instrument axis to the prism",
     Measure(1, High(0, 0, 100), High(30, 40, 90)), std::atan2(30.0, 40.0), 1.758558273308490, 50.894498720392170, 2.0},
    {"kind 1: one height missing keeps the observed zenith angle", Measure(1, High(0, 0, 100), Flat(30, 40)),
     std::atan2(30.0, 40.0), 1.5, 50.0, 2.0},
    // Axis at 11.5, prism at 8.5 + 2 = 10.5: one metre straight down.
    {"kind 1: same place, axis above the prism: straight down, east", Measure(1, High(5, 5, 10), High(5, 5, 10.0 - 1.5)),
     kPi / 2, kPi, 1.0, 2.0},
    {"kind 1, no heights, same place: east, distance 0", Measure(1, Flat(5, 5), Flat(5, 5)), kPi / 2, 1.5, 0.0, 2.0},
    {"kind 2: the angle given apart, the observed zenith angle and slope", Measure(2, Flat(0, 0), Flat(30, 40)), 1.2,
     1.5, 77.0, 2.0},
    {"kind 2: with both heights the 3-D slope", Measure(2, High(0, 0, 100), High(30, 40, 90)), 1.2, 1.5,
     50.894498720392170, 2.0},
    {"kind 3: the zenith angle given apart, target height 0", Measure(3, Flat(0, 0), Flat(30, 40)), 0.25, 1.4, 77.0,
     0.0},
    {"kind 3: with both heights the slope goes to the target's own height", Measure(3, High(0, 0, 100), High(30, 40, 90)),
     0.25, 1.4, 51.305457799341390, 0.0},
    {"another kind keeps the observation", Measure(7, High(0, 0, 100), High(30, 40, 90)), 0.25, 1.5, 77.0, 2.0},
    {"another kind keeps what is not valid", WithoutObservation(Measure(0, Flat(0, 0), Flat(1, 1))), std::nullopt,
     std::nullopt, std::nullopt, 2.0},
    {"kind 2 keeps an invalid zenith angle", WithoutObservation(Measure(2, Flat(0, 0), Flat(1, 1))), 1.2, std::nullopt,
     std::nullopt, 2.0},
};

TEST(ReduceMeasure, GivesTheValuesWorkedOutByHand)
{
    for (const TReductionRow& row : kRows) {
        SCOPED_TRACE(row.Name);
        const std::optional<TReducedMeasure> reduced = ReduceMeasure(row.Measure);
        ASSERT_TRUE(reduced.has_value());
        ExpectValue(reduced->Hz, row.Hz, "Hz");
        ExpectValue(reduced->V, row.V, "V");
        ExpectValue(reduced->SlopeDist, row.SlopeDist, "slope distance");
        ExpectValue(reduced->TargetHeight, row.TargetHeight, "target height");
    }
}

TEST(ReduceMeasure, RefusesAKindOneWhoseAxisAndPrismCoincide)
{
    // Heights known and the instrument axis exactly at the prism: no direction for the zenith angle.
    TMeasureCE m = Measure(1, High(5, 5, 10), High(5, 5, 10));
    m.InstrumentHeight = {true, 1.5};
    m.TargetHeight = {true, 1.5};
    EXPECT_FALSE(ReduceMeasure(m).has_value());
    m.TargetHeight = {true, 1.0};
    EXPECT_TRUE(ReduceMeasure(m).has_value()) << "half a metre apart is a direction";
    // Kinds 2 and 3 divide by nothing: the same points reduce.
    for (const std::int16_t kind : {2, 3}) {
        m.Kind = kind;
        m.TargetHeight = {true, 1.5};
        EXPECT_TRUE(ReduceMeasure(m).has_value()) << kind;
    }
}

}  // namespace
}  // namespace pelmora
