/*
 * Tests the plane geometry helpers with case tables. They cover a 2x2 solver with a determinant
 * tolerance, projection onto a rotated line, a strict point-in-rectangle check, segment
 * intersection with an end tolerance, the circle through three points, and the signed sagitta of
 * an arc together with the arc built from a chord and a sagitta. Many cases are repeated near
 * 500000, 4500000 to show that results keep their precision far from the origin. The last test
 * checks that ArcFrom2Points and ArcSagitta undo each other on chords in eight directions.
 */
#include "model/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace pelmora {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNear = 1e-9;

TPointXYZ P(double x, double y)
{
    TPointXYZ p;
    p.X = x;
    p.Y = y;
    return p;
}

TEST(PlaneGeometryTest, Solve2x2ByCramer)
{
    struct TCase
    {
        double a1, b1, c1, a2, b2, c2;
        bool solved;
        double x, y;
    };
    // By Cramer's rule, det = a1 b2 - a2 b1, x = (c1 b2 - c2 b1) / det and y = (a1 c2 - a2 c1) /
    // det. The first row gives det -2, x = -4 / -2 = 2 and y = -2 / -2 = 1. The tolerance lies
    // between 5e-5, which is refused, and 2e-4, which is accepted. A refused system leaves x and y
    // untouched.
    const TCase cases[] = {
        {1, 1, 3, 1, -1, 1, true, 2, 1},
        {2, 0, 4, 0, 1e-4, 3e-4, true, 2, 3},     // a small determinant above the tolerance
        {2, 4, 6, 1, 2, 3, false, -7, -7},        // singular: x and y untouched
        {1, 0, 1, 0, 5e-5, 1, false, -7, -7},     // determinant below the tolerance
    };
    for (const TCase& c : cases) {
        double x = -7.0;
        double y = -7.0;
        EXPECT_EQ(Solve2x2(c.a1, c.b1, c.c1, c.a2, c.b2, c.c2, x, y), c.solved) << "row " << c.a1 << " " << c.b2;
        EXPECT_NEAR(x, c.x, kNear) << "row " << c.a1 << " " << c.b2;
        EXPECT_NEAR(y, c.y, kNear) << "row " << c.a1 << " " << c.b2;
    }
}

TEST(PlaneGeometryTest, ProjectOnLineGivesFootAlongAndOffset)
{
    struct TCase
    {
        const char* name;
        TPointXYZ start, second;
        double rotation;
        TPointXYZ point;
        TLineProjection expected;
    };
    // The line runs from start towards second, turned by rotation. Along is measured from start,
    // and Offset is positive to the left. Turned a quarter, direction (1, 0) becomes (0, 1), so
    // (3, 4) gives foot (0, 4), Along 4 and Offset -3.
    const TCase cases[] = {
        {"left of the line", P(0, 0), P(10, 0), 0, P(3, 4), {P(3, 0), 3, 4}},
        {"right and behind", P(0, 0), P(10, 0), 0, P(-2, -5), {P(-2, 0), -2, -5}},
        {"turned a quarter", P(0, 0), P(10, 0), kPi / 2, P(3, 4), {P(0, 4), 4, -3}},
        {"far coordinates", P(500000, 4500000), P(500010, 4500010), 0, P(500000, 4500010),
         {P(500005, 4500005), std::sqrt(50.0), std::sqrt(50.0)}},
        {"zero length", P(1, 1), P(1, 1), 0, P(5, 5), {P(1, 1), 0, 0}},
    };
    for (const TCase& c : cases) {
        const TLineProjection p = ProjectOnLine(c.start, c.second, c.rotation, c.point);
        EXPECT_NEAR(p.Foot.X, c.expected.Foot.X, kNear) << c.name;
        EXPECT_NEAR(p.Foot.Y, c.expected.Foot.Y, kNear) << c.name;
        EXPECT_NEAR(p.Along, c.expected.Along, kNear) << c.name;
        EXPECT_NEAR(p.Offset, c.expected.Offset, kNear) << c.name;
    }
}

TEST(PlaneGeometryTest, PointInQuadIsStrictlyInside)
{
    struct TCase
    {
        const char* name;
        TPointXYZ point;
        double x1, y1, x2, y2;
        bool inside;
    };
    // Points on an edge or corner count as outside, the corners may come in either order, and a
    // zero-height rectangle contains nothing.
    const TCase cases[] = {
        {"inside", P(1, 1), 0, 0, 4, 3, true},
        {"corners given the other way", P(1, 1), 4, 3, 0, 0, true},
        {"outside", P(5, 1), 0, 0, 4, 3, false},
        {"beyond a corner", P(-1, -1), 0, 0, 4, 3, false},
        {"on an edge", P(4, 1), 0, 0, 4, 3, false},
        {"on a corner", P(0, 0), 0, 0, 4, 3, false},
        {"flat rectangle", P(2, 0), 0, 0, 4, 0, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PointInQuad(c.point, c.x1, c.y1, c.x2, c.y2), c.inside) << c.name;
}

TEST(PlaneGeometryTest, IntersectSegmentsReportsHowTheyMeet)
{
    struct TCase
    {
        const char* name;
        TPointXYZ a1, a2, b1, b2;
        TCrossing status;
        TPointXYZ point;
    };
    // An end may be overshot by up to a tolerance between 5e-5 and 2e-4 and still meet. An Outside
    // result still gives the point where the lines cross. Parallel, collinear and nearly parallel
    // segments leave the point at (0, 0).
    const TCase cases[] = {
        {"crossing", P(0, 0), P(10, 10), P(0, 10), P(10, 0), TCrossing::Meet, P(5, 5)},
        {"touching at an end", P(0, 0), P(10, 0), P(5, 0), P(5, 5), TCrossing::Meet, P(5, 0)},
        {"overshoot within the tolerance", P(0, 0), P(10, 0), P(10.00005, -5), P(10.00005, 5), TCrossing::Meet,
         P(10.00005, 0)},
        {"overshoot beyond the tolerance", P(0, 0), P(10, 0), P(10.0002, -5), P(10.0002, 5), TCrossing::Outside,
         P(10.0002, 0)},
        {"lines cross beyond the second", P(0, 0), P(10, 0), P(5, 1), P(5, 5), TCrossing::Outside, P(5, 0)},
        {"parallel", P(0, 0), P(10, 0), P(0, 1), P(10, 1), TCrossing::Parallel, P(0, 0)},
        {"collinear overlapping", P(0, 0), P(10, 0), P(5, 0), P(15, 0), TCrossing::Parallel, P(0, 0)},
        {"nearly parallel", P(0, 0), P(1, 0), P(0, 1), P(1, 1.00005), TCrossing::Parallel, P(0, 0)},
        {"far coordinates", P(500000, 4500000), P(500010, 4500010), P(500000, 4500010), P(500010, 4500000),
         TCrossing::Meet, P(500005, 4500005)},
    };
    for (const TCase& c : cases) {
        const TSegmentIntersection hit = IntersectSegments(c.a1, c.a2, c.b1, c.b2);
        EXPECT_EQ(hit.Status, c.status) << c.name;
        EXPECT_EQ(hit.Meets(), c.status == TCrossing::Meet) << c.name;
        EXPECT_NEAR(hit.Point.X, c.point.X, 1e-8) << c.name;
        EXPECT_NEAR(hit.Point.Y, c.point.Y, 1e-8) << c.name;
    }
}

TEST(PlaneGeometryTest, CircleFrom3Points)
{
    struct TCase
    {
        const char* name;
        TPointXYZ p1, p2, p3;
        std::optional<TCircleFit> expected;
    };
    // Angles are the directions from the centre to each point: around (1, 0), the points (0, 0),
    // (2, 0) and (1, 1) give π, 0 and π/2. A middle point 1e-5 off the line is still too near
    // collinear to give a circle.
    const TCase cases[] = {
        {"unit circle", P(0, 0), P(2, 0), P(1, 1), TCircleFit{P(1, 0), 1, {kPi, 0, kPi / 2}}},
        {"far coordinates", P(500000, 4500000), P(500020, 4500000), P(500010, 4500010),
         TCircleFit{P(500010, 4500000), 10, {kPi, 0, kPi / 2}}},
        {"third point first on the x axis", P(0, 1), P(-1, 0), P(1, 0), TCircleFit{P(0, 0), 1, {kPi / 2, kPi, 0}}},
        {"collinear", P(0, 0), P(1, 1), P(2, 2), std::nullopt},
        {"two equal points", P(3, 4), P(3, 4), P(5, 6), std::nullopt},
        {"nearly collinear", P(0, 0), P(1, 0.00001), P(2, 0), std::nullopt},
    };
    for (const TCase& c : cases) {
        // A non-zero work origin is set first, so the row can show that CircleFrom3Points resets
        // it.
        SetWorkOrigin(P(7, 7));
        const std::optional<TCircleFit> circle = CircleFrom3Points(c.p1, c.p2, c.p3);
        EXPECT_EQ(WorkOrigin().X, 0.0) << c.name << ": the work origin is cleared";
        EXPECT_EQ(WorkOrigin().Y, 0.0) << c.name << ": the work origin is cleared";
        ASSERT_EQ(circle.has_value(), c.expected.has_value()) << c.name;
        if (!circle)
            continue;
        EXPECT_NEAR(circle->Centre.X, c.expected->Centre.X, 1e-8) << c.name;
        EXPECT_NEAR(circle->Centre.Y, c.expected->Centre.Y, 1e-8) << c.name;
        EXPECT_NEAR(circle->Radius, c.expected->Radius, 1e-8) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(circle->Angles[k], c.expected->Angles[k], 1e-9) << c.name << ", angle " << k;
    }
}

TEST(PlaneGeometryTest, ArcSagittaBySweep)
{
    const double s = std::sqrt(0.5);
    struct TCase
    {
        const char* name;
        TPointXYZ centre, first, second;
        bool clockwise;
        double sagitta;
    };
    // The sign follows the sweep: counter-clockwise is positive. From (1, 0) to (0, 1) the chord's
    // midpoint is √0.5 from the centre, so the short way gives 1 - √0.5 and the long clockwise way
    // gives -(1 + √0.5).
    const TCase cases[] = {
        {"quarter counter-clockwise", P(0, 0), P(1, 0), P(0, 1), false, 1 - s},
        {"three quarters clockwise", P(0, 0), P(1, 0), P(0, 1), true, -(1 + s)},
        {"quarter clockwise", P(0, 0), P(0, 1), P(1, 0), true, -(1 - s)},
        {"half circle", P(0, 0), P(1, 0), P(-1, 0), false, 1},
        {"three quarters counter-clockwise, far", P(500000, 4500000), P(500000, 4500001), P(500001, 4500000),
         false, 1 + s},
    };
    for (const TCase& c : cases) {
        EXPECT_NEAR(ArcSagitta(c.centre, c.first, c.second, c.clockwise), c.sagitta, 1e-9) << c.name;
        EXPECT_NEAR(ArcSagittaXY(c.centre.X, c.centre.Y, c.first.X, c.first.Y, c.second.X, c.second.Y, c.clockwise),
                    c.sagitta, 1e-9)
            << c.name;
    }
}

TEST(PlaneGeometryTest, ArcFrom2PointsBuildsTheArcOfASagitta)
{
    struct TCase
    {
        double sagitta;
        std::optional<TArc> expected;
    };
    // Chord from (0, 0) to (2, 0).
    const TCase cases[] = {
        {1, TArc{P(1, 0), 1, false, kPi, 2 * kPi}},        // apex below: counter-clockwise half circle
        {-1, TArc{P(1, 0), 1, true, kPi, 0}},              // apex above: clockwise
        {0.5, TArc{P(1, 0.75), 1.25, false, kPi + std::atan2(0.75, 1), 2 * kPi - std::atan2(0.75, 1)}},
        {-3, TArc{P(1, 4.0 / 3), 5.0 / 3, true, 3 * kPi + std::atan2(4.0, 3), 2 * kPi - std::atan2(4.0, 3)}},  // long arc
        {0, std::nullopt},
    };
    // With half chord 1, the radius is (1 + s²) / (2|s|). So s = 0.5 gives 1.25, with the centre
    // 0.75 off the chord, and s = -3 gives 5/3. The angles are unwrapped so that EndAngle minus
    // StartAngle is the signed sweep; that is why the long clockwise arc starts past 3π.
    for (const TCase& c : cases) {
        const std::optional<TArc> arc = ArcFrom2Points(c.sagitta, P(0, 0), P(2, 0));
        const std::string row = "sagitta " + std::to_string(c.sagitta);
        ASSERT_EQ(arc.has_value(), c.expected.has_value()) << row;
        if (!arc)
            continue;
        EXPECT_NEAR(arc->Centre.X, c.expected->Centre.X, 1e-9) << row;
        EXPECT_NEAR(arc->Centre.Y, c.expected->Centre.Y, 1e-9) << row;
        EXPECT_NEAR(arc->Radius, c.expected->Radius, 1e-9) << row;
        EXPECT_EQ(arc->Clockwise, c.expected->Clockwise) << row;
        EXPECT_NEAR(arc->StartAngle, c.expected->StartAngle, 1e-9) << row;
        EXPECT_NEAR(arc->EndAngle, c.expected->EndAngle, 1e-9) << row;
        EXPECT_NEAR(ArcSagitta(arc->Centre, P(0, 0), P(2, 0), arc->Clockwise), c.sagitta, 1e-9) << row;
    }
    EXPECT_FALSE(ArcFrom2Points(1, P(3, 3), P(3, 3)).has_value()) << "equal chord points";
}

// The arc of any sagitta, on chords in every direction, measures that sagitta again.
TEST(PlaneGeometryTest, ArcFrom2PointsInvertsArcSagitta)
{
    const TPointXYZ first = P(500000, 4500000);
    for (int direction = 0; direction < 8; ++direction) {
        const double angle = direction * kPi / 4 + 0.1;
        const TPointXYZ second = P(first.X + 10 * std::cos(angle), first.Y + 10 * std::sin(angle));
        for (const double sagitta : {-25.0, -4.0, -1.0, -0.01, 0.01, 1.0, 4.0, 25.0}) {
            const std::optional<TArc> arc = ArcFrom2Points(sagitta, first, second);
            ASSERT_TRUE(arc.has_value()) << "direction " << direction << ", sagitta " << sagitta;
            EXPECT_NEAR(ArcSagitta(arc->Centre, first, second, arc->Clockwise), sagitta, 1e-6)
                << "direction " << direction << ", sagitta " << sagitta;
            // The sweep takes the sagitta's sign, and it passes a half turn exactly when |sagitta|
            // exceeds the half chord, which is 5 for these chords of length 10.
            const double sweep = arc->EndAngle - arc->StartAngle;
            EXPECT_EQ(sweep > 0, sagitta > 0) << "direction " << direction << ", sagitta " << sagitta;
            EXPECT_EQ(std::abs(sweep) > kPi, std::abs(sagitta) > 5) << "direction " << direction << ", sagitta "
                                                                   << sagitta;
        }
    }
}

}  // namespace
}  // namespace pelmora
