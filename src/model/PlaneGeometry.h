#pragma once

// Plane geometry for the drawing view: linear systems, projections on a line, hit tests, segment
// intersections, circles through three points and arcs over a chord. Points are TPointXYZ; their
// heights are ignored. Degenerate input is reported through the result, never by an error.
// Angles are mathematical (counter-clockwise from the x axis), in radians.

#include "model/SurveyRecords.h"

#include <array>
#include <optional>

namespace pelmora {

// The tolerance of the routines below, in the units of the coordinates.
inline constexpr double kPlaneTolerance = 1e-4;

// Solves a1*x + b1*y = c1, a2*x + b2*y = c2 by Cramer's rule; false when the determinant is below
// kPlaneTolerance in magnitude (x and y are then unchanged).
bool Solve2x2(double a1, double b1, double c1, double a2, double b2, double c2, double& x, double& y);

// The foot of the perpendicular from a point to a line, the signed distance from the line's start to
// the foot and the signed offset of the point, positive on the left of the line.
struct TLineProjection
{
    TPointXYZ Foot;
    double Along = 0.0;
    double Offset = 0.0;
};
// The line runs from `start` towards `second`, turned counter-clockwise by `rotation` around `start`.
// A line of zero length gives the start point and zeros.
TLineProjection ProjectOnLine(const TPointXYZ& start, const TPointXYZ& second, double rotation,
                              const TPointXYZ& point);

// True when the point lies strictly inside the rectangle with opposite corners (x1, y1) and (x2, y2);
// a point on an edge is outside, and so is every point of a flat rectangle.
bool PointInQuad(const TPointXYZ& point, double x1, double y1, double x2, double y2);

enum class TCrossing {
    Meet = 0,      // the segments meet at Point
    Parallel = 1,  // no single crossing; Point is (0, 0)
    Outside = 2,   // the lines cross at Point, beyond one of the segments
};

struct TSegmentIntersection
{
    TPointXYZ Point;
    TCrossing Status = TCrossing::Parallel;
    bool Meets() const { return Status == TCrossing::Meet; }
};
// The crossing of the lines of segments a1-a2 and b1-b2, taken on the first line. The lines are
// parallel when the cross product of the segments is at most kPlaneTolerance in magnitude; a crossing
// at most kPlaneTolerance beyond an end, in both coordinates, still meets.
TSegmentIntersection IntersectSegments(const TPointXYZ& a1, const TPointXYZ& a2, const TPointXYZ& b1,
                                       const TPointXYZ& b2);

// The origin that CircleFrom3Points computes relative to, so that survey coordinates of millions of
// metres keep their precision. Per thread; zero unless set.
void SetWorkOrigin(const TPointXYZ& origin);
void ClearWorkOrigin();
const TPointXYZ& WorkOrigin();

struct TCircleFit
{
    TPointXYZ Centre;
    double Radius = 0.0;
    std::array<double, 3> Angles{};  // from the centre to each point, in [0, 2*pi)
};
// The circle through three points; none when they are (nearly) on one line or two are equal.
// The third point is the work origin while it computes; the work origin is cleared on return.
std::optional<TCircleFit> CircleFrom3Points(const TPointXYZ& p1, const TPointXYZ& p2, const TPointXYZ& p3);

// The signed height of the arc from `first` to `second` around `centre`: the radius minus the distance
// from the centre to the chord's midpoint for an arc of at most pi, plus it for a longer arc; positive
// for an arc that runs counter-clockwise, negative for a clockwise one.
double ArcSagitta(const TPointXYZ& centre, const TPointXYZ& first, const TPointXYZ& second, bool clockwise);
double ArcSagittaXY(double cx, double cy, double x1, double y1, double x2, double y2, bool clockwise);

struct TArc
{
    TPointXYZ Centre;
    double Radius = 0.0;
    bool Clockwise = false;
    // Angles from the centre to the first and second chord point; the sweep is EndAngle - StartAngle,
    // positive counter-clockwise: 2*pi is added to the end (counter-clockwise) or to the start
    // (clockwise) when needed.
    double StartAngle = 0.0;
    double EndAngle = 0.0;
};
// The arc over the chord first-second whose apex lies `sagitta` from the chord's midpoint, on the
// right of the chord for a positive sagitta (a counter-clockwise arc) and on the left for a negative one
// (clockwise): the inverse of ArcSagitta. None for a zero sagitta or equal chord points.
std::optional<TArc> ArcFrom2Points(double sagitta, const TPointXYZ& first, const TPointXYZ& second);

}  // namespace pelmora
