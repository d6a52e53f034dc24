/*
 * Turns a job-file measure into the Hz, V, slope distance and target height of a field-book row.
 * ReduceMeasure chooses by kind: kind 1 goes through ReduceFromCoordinates, kinds 2 and 3 replace
 * one angle and may swap in the 3-D distance, and any other kind passes the observation through.
 * Every branch marks the target height valid.
 */
#include "recorder/MeasureReduction.h"

#include "model/Angles.h"

#include <numbers>

namespace pelmora {
namespace {

TOptReal Valid(double value)
{
    return {true, value};
}

bool BothHeightsKnown(const TMeasureCE& m)
{
    return m.Station.HasZ && m.Target.HasZ;
}

// The distance from the instrument axis above the station to the point `targetHeight` above the target.
double AxisToTarget(const TMeasureCE& m, double targetHeight)
{
    return Dist3D(m.Station.X, m.Station.Y, m.Station.Z + m.InstrumentHeight.Value, m.Target.X, m.Target.Y,
                  m.Target.Z + targetHeight);
}

std::optional<TReducedMeasure> ReduceFromCoordinates(const TMeasureCE& m)
{
    TReducedMeasure reduced;
    reduced.TargetHeight = Valid(m.TargetHeight.Value);
    const TDirection direction = Direction(m.Station.X, m.Station.Y, m.Target.X, m.Target.Y);
    reduced.Hz = Valid(NormalizeAngle(kUnitRadians, VectorAngle(direction.Dx, direction.Dy) - m.OrientationCorrection));
    // Without both Z values, no 3-D vector can be formed, so the observed V is kept.
    if (!BothHeightsKnown(m)) {
        reduced.V = m.V;
        reduced.SlopeDist = Valid(direction.Length);
        return reduced;
    }
    const double slope = AxisToTarget(m, m.TargetHeight.Value);
    // The rise / slope below would divide by zero.
    if (slope == 0.0)
        return std::nullopt;
    const double rise = (m.Station.Z + m.InstrumentHeight.Value) - (m.Target.Z + m.TargetHeight.Value);
    // A positive rise means the target lies below the axis. For example, rise 1 and slope 2 give
    // asin(0.5) = pi/6, so V = 2pi/3, which is below the horizontal.
    reduced.V = Valid(std::numbers::pi / 2 + ArcSinOf(rise / slope));
    reduced.SlopeDist = Valid(slope);
    return reduced;
}

}  // namespace

std::optional<TReducedMeasure> ReduceMeasure(const TMeasureCE& m)
{
    switch (m.Kind) {
    case kMeasureFromCoordinates:
        return ReduceFromCoordinates(m);
    case kMeasureHzGiven:
        return TReducedMeasure{Valid(m.HzOfKind2), m.V,
                               BothHeightsKnown(m) ? Valid(AxisToTarget(m, m.TargetHeight.Value)) : m.SlopeDist,
                               Valid(m.TargetHeight.Value)};
    case kMeasureZenithGiven:
        return TReducedMeasure{m.Hz, Valid(m.ZenithOfKind3),
                               BothHeightsKnown(m) ? Valid(AxisToTarget(m, 0.0)) : m.SlopeDist, Valid(0.0)};
    default:
        return TReducedMeasure{m.Hz, m.V, m.SlopeDist, Valid(m.TargetHeight.Value)};
    }
}

}  // namespace pelmora
