/*
 * Plane geometry on the X and Y of TPointXYZ. ProjectOnLine gives the along and offset coordinates
 * that PointInQuad tests edge by edge, and IntersectSegments finds a crossing by cross products.
 * CircleFrom3Points solves a 2x2 system with Solve2x2 relative to a per-thread work origin.
 * ArcFrom2Points builds an apex from a sagitta and fits a circle through it, and ArcSagittaXY
 * turns an arc back into a sagitta. The work origin is the only shared state: CircleFrom3Points,
 * and so ArcFrom2Points, sets it to the third point and resets it on return.
 */
#include "model/PlaneGeometry.h"

#include "model/Angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// One origin per thread, so circle fits on different threads do not disturb each other; whatever a
// caller set is gone after any CircleFrom3Points call.
thread_local TPointXYZ gWorkOrigin;

TPointXYZ PlanePoint(double x, double y)
{
    TPointXYZ p;
    p.X = x;
    p.Y = y;
    return p;
}

// Within the bounding box of a-b, widened by the tolerance.
bool WithinSegmentBox(const TPointXYZ& p, const TPointXYZ& a, const TPointXYZ& b)
{
    // The widening lets a crossing on a vertical or horizontal segment, whose box is flat, survive
    // rounding.
    return p.X >= std::min(a.X, b.X) - kPlaneTolerance && p.X <= std::max(a.X, b.X) + kPlaneTolerance &&
           p.Y >= std::min(a.Y, b.Y) - kPlaneTolerance && p.Y <= std::max(a.Y, b.Y) + kPlaneTolerance;
}

double AngleFrom(const TPointXYZ& centre, const TPointXYZ& p)
{
    return VectorAngleVU(p.X - centre.X, p.Y - centre.Y);
}

// Clears the work origin on every way out.
class TWorkOriginScope
{
public:
    explicit TWorkOriginScope(const TPointXYZ& origin) { SetWorkOrigin(origin); }
    ~TWorkOriginScope() { ClearWorkOrigin(); }
    TWorkOriginScope(const TWorkOriginScope&) = delete;
    TWorkOriginScope& operator=(const TWorkOriginScope&) = delete;
};

}  // namespace

bool Solve2x2(double a1, double b1, double c1, double a2, double b2, double c2, double& x, double& y)
{
    const double determinant = a1 * b2 - a2 * b1;
    // Example: x+y=3 and x-y=1 give determinant -2, x=(-3-1)/-2=2 and y=(1-3)/-2=1.
    if (!(std::abs(determinant) >= kPlaneTolerance))  // also not-a-number
        return false;
    x = (c1 * b2 - c2 * b1) / determinant;
    y = (a1 * c2 - a2 * c1) / determinant;
    return true;
}

TLineProjection ProjectOnLine(const TPointXYZ& start, const TPointXYZ& second, double rotation,
                              const TPointXYZ& point)
{
    TLineProjection projection;
    projection.Foot = PlanePoint(start.X, start.Y);
    const double length = Dist2D(start.X, start.Y, second.X, second.Y);
    // The test is negated so that a not-a-number length also returns the start with zeros.
    if (!(length > 0))
        return projection;
    const double cosine = std::cos(rotation);
    const double sine = std::sin(rotation);
    const double dx = (second.X - start.X) / length;
    const double dy = (second.Y - start.Y) / length;
    const double ux = dx * cosine - dy * sine;
    const double uy = dx * sine + dy * cosine;
    const double vx = point.X - start.X;
    const double vy = point.Y - start.Y;
    projection.Along = vx * ux + vy * uy;
    // Example: start (0,0), second (1,0), rotation 0 and point (2,3) give Along 2, Offset 3 and
    // Foot (2,0).
    projection.Offset = ux * vy - uy * vx;
    projection.Foot = PlanePoint(start.X + projection.Along * ux, start.Y + projection.Along * uy);
    return projection;
}

bool PointInQuad(const TPointXYZ& point, double x1, double y1, double x2, double y2)
{
    const TPointXYZ corners[] = {PlanePoint(x1, y1), PlanePoint(x2, y1), PlanePoint(x2, y2), PlanePoint(x1, y2)};
    double side = 0.0;
    for (int k = 0; k < 4; ++k) {
        // A zero offset (the point lies on an edge's line) or a change of side rejects the point;
        // asking only for one common side accepts whichever corner order the arguments give.
        const double edgeSide = SignOf(ProjectOnLine(corners[k], corners[(k + 1) % 4], 0.0, point).Offset);
        if (edgeSide == 0 || (k > 0 && edgeSide != side))
            return false;
        side = edgeSide;
    }
    return true;
}

TSegmentIntersection IntersectSegments(const TPointXYZ& a1, const TPointXYZ& a2, const TPointXYZ& b1,
                                       const TPointXYZ& b2)
{
    TSegmentIntersection result;
    const double ax = a2.X - a1.X;
    const double ay = a2.Y - a1.Y;
    const double bx = b2.X - b1.X;
    const double by = b2.Y - b1.Y;
    const double denominator = ax * by - ay * bx;
    if (!(std::abs(denominator) > kPlaneTolerance))
        return result;
    // t is the position on a1-a2, 0 at a1 and 1 at a2. Example: a (0,0)-(2,0) and b (1,-1)-(1,1)
    // give denominator 4, t 0.5, Point (1,0) and Meet.
    const double t = ((b1.X - a1.X) * by - (b1.Y - a1.Y) * bx) / denominator;
    result.Point = PlanePoint(a1.X + t * ax, a1.Y + t * ay);
    // The crossing is tested against both boxes rather than against t, so the tolerance is in
    // coordinate units on both segments.
    const bool inside = WithinSegmentBox(result.Point, a1, a2) && WithinSegmentBox(result.Point, b1, b2);
    result.Status = inside ? TCrossing::Meet : TCrossing::Outside;
    return result;
}

void SetWorkOrigin(const TPointXYZ& origin)
{
    gWorkOrigin = origin;
}

void ClearWorkOrigin()
{
    gWorkOrigin = TPointXYZ{};
}

const TPointXYZ& WorkOrigin()
{
    return gWorkOrigin;
}

// With the third point as origin the centre C satisfies |C - P|^2 = |C|^2 for the other two points:
// 2*px*cx + 2*py*cy = px^2 + py^2. The determinant is eight times the triangle's area whatever the
// order of the points, so a failure means the points are (nearly) on one line.
std::optional<TCircleFit> CircleFrom3Points(const TPointXYZ& p1, const TPointXYZ& p2, const TPointXYZ& p3)
{
    const TWorkOriginScope scope(p3);
    const TPointXYZ& origin = WorkOrigin();
    const double ax = p1.X - origin.X;
    const double ay = p1.Y - origin.Y;
    const double bx = p2.X - origin.X;
    const double by = p2.Y - origin.Y;
    double cx = 0.0;
    double cy = 0.0;
    // Example: p1 (2,0), p2 (0,2) and p3 (0,0) give 4cx=4 and 4cy=4, so the centre is (1,1) and
    // the radius sqrt(2).
    if (!Solve2x2(2 * ax, 2 * ay, ax * ax + ay * ay, 2 * bx, 2 * by, bx * bx + by * by, cx, cy))
        return std::nullopt;
    TCircleFit circle;
    circle.Radius = std::sqrt(cx * cx + cy * cy);
    circle.Centre = PlanePoint(cx + origin.X, cy + origin.Y);
    circle.Angles = {AngleFrom(circle.Centre, p1), AngleFrom(circle.Centre, p2), AngleFrom(circle.Centre, p3)};
    return circle;
}

double ArcSagitta(const TPointXYZ& centre, const TPointXYZ& first, const TPointXYZ& second, bool clockwise)
{
    return ArcSagittaXY(centre.X, centre.Y, first.X, first.Y, second.X, second.Y, clockwise);
}

double ArcSagittaXY(double cx, double cy, double x1, double y1, double x2, double y2, bool clockwise)
{
    const double radius = Dist2D(cx, cy, x1, y1);
    const double toChord = Dist2D(cx, cy, (x1 + x2) / 2, (y1 + y2) / 2);
    const double turn = VectorAngleVU(x2 - cx, y2 - cy) - VectorAngleVU(x1 - cx, y1 - cy);
    // Negating the turn for a clockwise arc measures the sweep in the direction of travel, so one
    // test against pi serves both directions.
    const double sweep = NormalizeAngle(kUnitRadians, clockwise ? -turn : turn);
    // Example: centre (0,0), first (1,0), second (0,1), counter-clockwise: the sweep is pi/2, so
    // the height is 1-0.707=0.293.
    const double height = sweep <= std::numbers::pi ? radius - toChord : radius + toChord;
    return clockwise ? -height : height;
}

std::optional<TArc> ArcFrom2Points(double sagitta, const TPointXYZ& first, const TPointXYZ& second)
{
    const double chord = Dist2D(first.X, first.Y, second.X, second.Y);
    if (!(chord > 0) || !std::isfinite(sagitta))
        return std::nullopt;
    // The apex lies on the perpendicular bisector, to the right of the chord for a positive sagitta.
    const double rightX = (second.Y - first.Y) / chord;
    const double rightY = -(second.X - first.X) / chord;
    // Example: first (0,0) and second (2,0) give right (0,-1), and sagitta 1 puts the apex at
    // (1,-1).
    const TPointXYZ apex = PlanePoint((first.X + second.X) / 2 + sagitta * rightX,
                                     (first.Y + second.Y) / 2 + sagitta * rightY);
    // A zero sagitta puts the apex on the chord, so this fit fails and none is returned.
    const std::optional<TCircleFit> circle = CircleFrom3Points(first, apex, second);
    if (!circle)
        return std::nullopt;
    TArc arc;
    arc.Centre = circle->Centre;
    arc.Radius = circle->Radius;
    arc.Clockwise = sagitta < 0;
    arc.StartAngle = circle->Angles[0];
    arc.EndAngle = circle->Angles[2];
    // Example: with the apex (1,-1) the centre is (1,0), StartAngle is pi and EndAngle is 0, which
    // is raised to 2*pi for a sweep of pi.
    if (!arc.Clockwise && arc.EndAngle < arc.StartAngle)
        arc.EndAngle += kFullTurn;
    // For a clockwise arc the start is raised instead, so EndAngle - StartAngle comes out
    // negative.
    if (arc.Clockwise && arc.StartAngle < arc.EndAngle)
        arc.StartAngle += kFullTurn;
    return arc;
}

}  // namespace pelmora
