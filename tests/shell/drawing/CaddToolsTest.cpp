/*
 * Drives the drawing tools, snapping, zoom and window arithmetic through a fixture that holds one
 * document and the tool set bound to it, checking world coordinates, pressed buttons and tool
 * reactions. Most tests turn world points into whole pixels with the document's own mapping and
 * feed them to the tools as a pointer move followed by a press and release. Results can therefore
 * be off from the world point by up to half a pixel unless a snap supplies the exact point. Tests
 * whose table rows change the window or the tools reset them at the start of each row. The
 * distance test does not reset, because it relies on the tool staying down between rows. The
 * drawing-tool table builds a new document for every row.
 */
#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddSnap.h"
#include "shell/drawing/CaddTools.h"
#include "shell/drawing/CaddZoom.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include <limits>

namespace pelmora {
namespace {

// Used as a coordinate that makes a window invalid.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// A 420 x 420 box showing the window 0..40 on both axes: 10 pixels a metre, world (0, 0) at pixel (10, 410).
class CaddToolsTest : public ::testing::Test
{
protected:
    CaddToolsTest()
    {
        // The 10-pixel margins leave 400 pixels for 40 units, which gives 10 pixels a unit; for
        // example, world x 11.3 lands on pixel 10 + 113 = 123.
        mDocument.SetBoxSize({420, 420});
        mDocument.SetWindow({40, 40, 0, 0});
        // Step snap is off, so pointer positions reach the tools without being rounded to whole
        // units.
        mDocument.SetSnapOptions({.Snap = false, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
    }

    // Rounds to a whole pixel, so a world point comes back exactly only when it falls on a pixel,
    // as multiples of 0.1 do here.
    QPoint Pixel(double x, double y) const { return mDocument.WorldToScreen(x, y); }
    // A red cross of arms `arm` at the point, as the drawing frame draws a point, with its Id.
    void AddCross(double x, double y, std::int32_t id, double arm = 0.5)
    {
        // Both arms carry the same Id, which is what a snap query is asked about when the pointer
        // is near this cross.
        mDocument.AddLine(kColourRed, 0, x, y + arm, x, y - arm, true, true, id);
        mDocument.AddLine(kColourRed, 0, x + arm, y, x - arm, y, true, true, id);
    }
    void Click(QPoint pixel)
    {
        // The move comes first, as a real mouse gives it, so the tools' pointer position and the
        // press agree.
        mTools.Move(pixel, Qt::NoButton);
        // Only the press's reaction is kept; tests read Measured, Info and ViewChanged from it.
        mLast = mTools.Press(Qt::LeftButton, pixel);
        mTools.Release(Qt::LeftButton);
    }

    TCaddDocument mDocument;
    // Members are constructed in declaration order, so mDocument exists before the tools are bound
    // to it; the two must stay in this order.
    TCaddTools mTools{mDocument};
    // Reaction of the press in the most recent Click.
    TToolReaction mLast;
};

TEST_F(CaddToolsTest, HitTestFollowsEachKindWithinTheTolerance)
{
    // A separate document from the fixture's; its entities are read back by index, so the order of
    // the adds matters.
    TCaddDocument doc;
    doc.AddLine(1, 0, 0, 0, 10, 0, false, true, 0);
    doc.AddLine(1, 0, 5, 5, 5, 5, false, true, 0);                    // zero length
    doc.AddArc(1, 0, 10, 0, 0, 10, -10, 0, false, true, 0);           // upper half of r = 10
    doc.AddCircle(1, 0, 0, 0, 3, 4, false, true, 0);                  // r = 5
    doc.AddRect(1, false, 0, 0, 10, 10, true, 0);
    const auto& e = doc.Entities();
    struct TRow { const char* Name; std::size_t Entity; double X, Y; bool Hit; };
    // With a tolerance of 0.1, a point 0.09 from the line or past its end hits and one 0.11 away
    // misses. The zero-length line acts as a point: (5.05, 5.05) is about 0.071 away and hits,
    // while (5.1, 5.1) is about 0.141 away and misses. The arc counts only along its sweep. The
    // circle counts only near its outline, so (0, -5.1), 0.1 outside r = 5, hits but the centre
    // misses. The rectangle gives no hit even on its edge.
    const TRow rows[] = {
        {"on the line", 0, 5, 0.09, true},
        {"too far across", 0, 5, 0.11, false},
        {"just beyond the end", 0, 10.09, 0, true},
        {"too far beyond the start", 0, -0.11, 0, false},
        {"near a zero-length line", 1, 5.05, 5.05, true},
        {"off a zero-length line", 1, 5.1, 5.1, false},
        {"on the arc's sweep", 2, 0, 10.05, true},
        {"on the circle outside the sweep", 2, 0, -10, false},
        {"on the circle", 3, 0, -5.1, true},
        {"inside the circle", 3, 0, 0, false},
        {"rectangle edge", 4, 0, 5, false},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(HitTestEntity(e[row.Entity], 0.1, row.X, row.Y), row.Hit) << row.Name;
}

TEST_F(CaddToolsTest, WithoutAnOwnerLinesOfferTheNearerEndAndCirclesTheCentre)
{
    // Relies on a default entity being a line whose unset points are at the origin, so this one
    // runs from (0, 0) to (10, 0).
    TEntityItem line;
    line.P2x = 10;
    EXPECT_EQ(NearestSnapPoint(line, 2, 0), QPointF(0, 0));
    EXPECT_EQ(NearestSnapPoint(line, 5, 0), QPointF(10, 0)) << "a tie takes the end point";
    TEntityItem circle;
    circle.Kind = TEntityKind::Circle;
    circle.P1x = 3;
    // A circle offers only its centre, whatever the pointer position.
    EXPECT_EQ(NearestSnapPoint(circle, 9, 9), QPointF(3, 0));
    TEntityItem text;
    text.Kind = TEntityKind::Text;
    // Text offers no snap point at all.
    EXPECT_FALSE(NearestSnapPoint(text, 0, 0));
}

TEST_F(CaddToolsTest, SnapPicksTheNearestPointWithinThreePixelsAndNoneBeyond)
{
    // The owner answers with the exact point of each Id.
    const QPointF exact[] = {{10.01, 10.02}, {10.3, 10.0}, {30, 30}};
    // The query reports success and fills in the exact point, so FindSnapPoint returns that point
    // rather than the pixel-rounded cross.
    const TSnapQuery query = [&](std::int32_t id, double& x, double& y) {
        x = exact[id].x();
        y = exact[id].y();
        return true;
    };
    AddCross(10.01, 10.02, 0);
    AddCross(10.3, 10.0, 1);
    AddCross(30, 30, 2);
    struct TRow { const char* Name; QPointF Pointer; std::optional<QPointF> Expected; };
    // At 10 pixels a unit, 3 pixels is 0.3 units. (10.2, 10.0) is about 0.19 from the first point
    // and 0.1 from the second, so the second wins. (30, 30.9) is 0.4 past the vertical arm's end
    // at 30.5, which is 4 pixels from any drawn line.
    const TRow rows[] = {
        {"on the point", {10.01, 10.02}, QPointF(10.01, 10.02)},
        {"two near: the nearer wins", {10.2, 10.0}, QPointF(10.3, 10.0)},
        {"within 3 pixels of the cross", {30.0, 30.25}, QPointF(30, 30)},
        {"beyond 3 pixels", {30.0, 30.9}, std::nullopt},
        {"empty space", {20, 20}, std::nullopt},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto snapped = FindSnapPoint(mDocument, row.Pointer.x(), row.Pointer.y(), query);
        ASSERT_EQ(snapped.has_value(), row.Expected.has_value());
        if (snapped) {
            EXPECT_DOUBLE_EQ(snapped->x(), row.Expected->x());
            EXPECT_DOUBLE_EQ(snapped->y(), row.Expected->y());
        }
    }
    // An answer outside the drawing's extent does not count.
    const TSnapQuery faraway = [](std::int32_t, double& x, double& y) { x = y = 1e6; return true; };
    // (30, 30) is the centre of the third cross, so only the out-of-extent answer keeps the snap
    // away.
    EXPECT_FALSE(FindSnapPoint(mDocument, 30, 30, faraway));
}

TEST_F(CaddToolsTest, StepSnapAndOrthoAdjustThePointer)
{
    // Rounding goes to the nearest step on each axis, so -3.6 goes to -4, not -3.
    EXPECT_EQ(SnapToStep({.Snap = true, .SnapStepX = 1, .SnapStepY = 1}, {2.4, -3.6}), QPointF(2, -4));
    // Each axis uses its own step: 2.3 goes to the nearest 0.5, which is 2.5, and 2.9 goes to the
    // nearest 2, which is 2.
    EXPECT_EQ(SnapToStep({.Snap = true, .SnapStepX = 0.5F, .SnapStepY = 2}, {2.3, 2.9}), QPointF(2.5, 2));
    EXPECT_EQ(SnapToStep({.Snap = false, .SnapStepX = 1, .SnapStepY = 1}, {2.4, 3.6}), QPointF(2.4, 3.6));
    // The move keeps only its larger offset from the start. From (1, 1) to (5, 2), x changes by 4
    // and y by 1, so y stays 1; to (2, -5), y changes by 6, so x stays 1.
    EXPECT_EQ(OrthoAdjust({1, 1}, {5, 2}), QPointF(5, 1));
    EXPECT_EQ(OrthoAdjust({1, 1}, {2, -5}), QPointF(1, -5));
}

TEST_F(CaddToolsTest, WindowArithmeticStaysWithinSafeBounds)
{
    struct TRow { const char* Name; TWorldRect In; std::optional<TWorldRect> Out; };
    // The 1e-5 by 2e-5 window grows 50 times about its centre (5e-6, 1e-5) to 5e-4 by 1e-3,
    // keeping its shape. The 2e12 square shrinks 2000 times about (0, 0) to 1e9. A centre at 1e15
    // moves to 1e10 with its 2-by-2 size kept. Any NaN or infinite coordinate gives no window.
    const TRow rows[] = {
        {"ordinary window", {10, 20, 0, 0}, TWorldRect{10, 20, 0, 0}},
        {"a single point stays for the view", {5, 5, 5, 5}, TWorldRect{5, 5, 5, 5}},
        {"too small grows around its centre", {1e-5, 2e-5, 0, 0}, TWorldRect{2.55e-4, 5.1e-4, -2.45e-4, -4.9e-4}},
        {"too large shrinks around its centre", {1e12, 1e12, -1e12, -1e12}, TWorldRect{5e8, 5e8, -5e8, -5e8}},
        {"centre far away comes back", {1e15 + 1, 1, 1e15 - 1, -1}, TWorldRect{1e10 + 1, 1, 1e10 - 1, -1}},
        {"not a number", {kNan, 1, 0, 0}, std::nullopt},
        {"infinite", {std::numeric_limits<double>::infinity(), 1, 0, 0}, std::nullopt},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto out = BoundedWindow(row.In);
        ASSERT_EQ(out.has_value(), row.Out.has_value());
        if (!out)
            continue;
        // The tolerance is 1e-9 of the value but never less than 1e-9, because the expected values
        // range from about 1e-4 to 1e10.
        EXPECT_NEAR(out->MaxX, row.Out->MaxX, 1e-9 * std::max(1.0, std::abs(row.Out->MaxX)));
        EXPECT_NEAR(out->MaxY, row.Out->MaxY, 1e-9 * std::max(1.0, std::abs(row.Out->MaxY)));
        EXPECT_NEAR(out->MinX, row.Out->MinX, 1e-9 * std::max(1.0, std::abs(row.Out->MinX)));
        EXPECT_NEAR(out->MinY, row.Out->MinY, 1e-9 * std::max(1.0, std::abs(row.Out->MinY)));
    }
}

TEST_F(CaddToolsTest, ZoomAroundAPointKeepsThatPointOnItsPixel)
{
    struct TRow { const char* Name; double Factor; QPointF Fixed; };
    const TRow rows[] = {
        {"in around the centre", kZoomInFactor, {20, 20}},
        {"out around the centre", kZoomOutFactor, {20, 20}},
        {"in around a corner", kZoomInFactor, {3, 37}},
        {"out around a point outside the window", kZoomOutFactor, {-50, 80}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        mDocument.SetWindow({40, 20, 0, 0});  // 2:1, so the window does not fill the box's height
        // Kept as a fractional pixel, so the 1e-9 check is not hidden by rounding to whole pixels.
        const QPointF before = mDocument.Viewport().WorldToScreenF(row.Fixed.x(), row.Fixed.y());
        const double scale = mDocument.Viewport().ScaleX();
        // The window is scaled about the fixed point; a point outside the window, such as (-50,
        // 80), must keep its pixel as well.
        mDocument.SetWindow(ScaledWindow(mDocument.Viewport().Window(), row.Factor, row.Fixed));
        const QPointF after = mDocument.Viewport().WorldToScreenF(row.Fixed.x(), row.Fixed.y());
        EXPECT_NEAR(after.x(), before.x(), 1e-9);
        EXPECT_NEAR(after.y(), before.y(), 1e-9);
        // Dividing the scale by the factor means the factor multiplies the window's size.
        EXPECT_NEAR(mDocument.Viewport().ScaleX(), scale / row.Factor, 1e-9);
    }
}

TEST_F(CaddToolsTest, ZoomButtonsScaleTheWindowAroundItsCentre)
{
    // Zoom In keeps the centre at 20 while width 40 becomes 30, so MinX is 20 - 15 = 5.
    mTools.Click(TToolButton::tbZoomIn);
    EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().Width(), 30.0);
    EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().MinX, 5.0);
    mTools.Click(TToolButton::tbZoomOut);
    // Zoom Out from 30 gives 30 * 1.25 = 37.5, written here as 40 * 0.9375, with the centre still
    // at 20.
    EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().Width(), 40.0 * 0.9375);
    EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().MinX + mDocument.Viewport().Window().Width() / 2, 20.0);
    // However often, the view stays usable.
    for (int i = 0; i < 500; ++i)
        mTools.Click(TToolButton::tbZoomIn);
    // The tolerance lets a window held at the bound come out a rounding step under it.
    EXPECT_GE(mDocument.Viewport().Window().Width(), kMinWindowSize * (1 - 1e-9));
    for (int i = 0; i < 1000; ++i)
        mTools.Click(TToolButton::tbZoomOut);
    EXPECT_LE(mDocument.Viewport().Window().Width(), kMaxWindowSize * (1 + 1e-9));
    EXPECT_TRUE(std::isfinite(mDocument.Viewport().ScaleX()));
}

TEST_F(CaddToolsTest, ZoomWindowTakesTwoCornersInAnyOrder)
{
    struct TRow { const char* Name; QPointF First, Second; std::optional<TWorldRect> Window; };
    // 10 and 10.1 map to pixels 110 and 111, one pixel apart, which the tool treats like a
    // repeated click. A flat window of zero height is still accepted.
    const TRow rows[] = {
        {"lower left, upper right", {10, 10}, {20, 15}, TWorldRect{20, 15, 10, 10}},
        {"upper right, lower left", {20, 15}, {10, 10}, TWorldRect{20, 15, 10, 10}},
        {"upper left, lower right", {10, 15}, {20, 10}, TWorldRect{20, 15, 10, 10}},
        {"lower right, upper left", {20, 10}, {10, 15}, TWorldRect{20, 15, 10, 10}},
        {"a flat window fits by its width", {10, 12}, {20, 12}, TWorldRect{20, 12, 10, 12}},
        {"one click twice: ignored", {10, 10}, {10, 10}, std::nullopt},
        {"a pixel apart: ignored", {10, 10}, {10.1, 10.1}, std::nullopt},
    };
    mTools.SetVisibleButtons(TToolButton::tbZoomWin);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Reset for every row, since an accepted window from the previous row would otherwise
        // remain.
        mDocument.SetWindow({40, 40, 0, 0});
        mTools.Click(TToolButton::tbZoomWin);
        ASSERT_TRUE(mTools.IsDown(TToolButton::tbZoomWin));
        // The corners go through whole pixels; at 10 pixels a unit they land exactly on pixels, so
        // the window matches within 1e-9.
        Click(Pixel(row.First.x(), row.First.y()));
        EXPECT_EQ(mTools.Cursor().Type, TRubberBand::Window);
        Click(Pixel(row.Second.x(), row.Second.y()));
        EXPECT_FALSE(mTools.IsDown(TToolButton::tbZoomWin)) << "the tool ends after one window";
        EXPECT_EQ(mTools.Cursor().Type, TRubberBand::Plain);
        const TWorldRect& window = mDocument.Viewport().Window();
        // An ignored window leaves the reset one in place, and the press reports no view change.
        const TWorldRect expected = row.Window.value_or(TWorldRect{40, 40, 0, 0});
        EXPECT_EQ(mLast.ViewChanged, row.Window.has_value());
        EXPECT_NEAR(window.MaxX, expected.MaxX, 1e-9);
        EXPECT_NEAR(window.MaxY, expected.MaxY, 1e-9);
        EXPECT_NEAR(window.MinX, expected.MinX, 1e-9);
        EXPECT_NEAR(window.MinY, expected.MinY, 1e-9);
    }
}

TEST_F(CaddToolsTest, PanDragsTheWorldUnderThePointer)
{
    struct TRow { const char* Name; bool PanDown; Qt::MouseButton Button; bool Pans; };
    const TRow rows[] = {
        {"left drag with Pan down", true, Qt::LeftButton, true},
        {"middle drag with no tool", false, Qt::MiddleButton, true},
        {"middle drag with Pan down", true, Qt::MiddleButton, true},
        {"left drag with no tool", false, Qt::LeftButton, false},
        {"right drag with Pan down", true, Qt::RightButton, false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Stop ends whatever tool the previous row left down, and the reset window makes every row
        // grab from the same view.
        mTools.Stop();
        // A 40-unit window at large coordinates checks that panning keeps its precision far from
        // the origin.
        mDocument.SetWindow({1'500'040, 5'000'040, 1'500'000, 5'000'000});
        if (row.PanDown)
            mTools.Click(TToolButton::tbPan);
        const QPoint start(100, 300);
        // The world point under the start pixel; a pan must carry it to wherever the pointer ends.
        const QPointF grabbed = mDocument.ScreenToWorld(start.x(), start.y());
        mTools.Press(row.Button, start);
        QPoint at = start;
        // The three moves with the button held add up to (42, -51), ending at pixel (142, 249).
        for (const QPoint step : {QPoint(7, -3), QPoint(40, 12), QPoint(-5, -60)}) {
            at += step;
            mTools.Move(at, row.Button);
        }
        mTools.Release(row.Button);
        const QPoint grabbedNow = mDocument.WorldToScreen(grabbed.x(), grabbed.y());
        // Without a pan, the grabbed point stays on the start pixel.
        EXPECT_EQ(grabbedNow, row.Pans ? at : start);
        const QPointF under = mDocument.ScreenToWorld(at.x(), at.y());
        if (row.Pans) {
            EXPECT_NEAR(under.x(), grabbed.x(), 1e-6);
            EXPECT_NEAR(under.y(), grabbed.y(), 1e-6);
        }
        EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().Width(), 40.0) << "panning keeps the size";
    }
}

TEST_F(CaddToolsTest, DistanceMeasuresBetweenSnappedPoints)
{
    AddCross(10.004, 10.003, 0);
    AddCross(13.004, 14.003, 1);
    // The query is set on the tools, so their clicks near a cross snap to its exact centre.
    mTools.SnapQuery = [](std::int32_t id, double& x, double& y) {
        x = id == 0 ? 10.004 : 13.004;
        y = id == 0 ? 10.003 : 14.003;
        return true;
    };
    mTools.Click(TToolButton::tbDist);
    // Available is false while the distance tool is down; the interrupt test sees it become true
    // once the tool ends.
    EXPECT_FALSE(mTools.Available());
    struct TRow { const char* Name; QPointF First, Second; double Distance, DeltaX, DeltaY; };
    // The crosses are 3 apart in x and 4 in y, so snapped ends give 5. In the second row the end
    // in empty space is the clicked pixel's world point, about 6 above the second cross. The
    // reversed row shows the deltas come out as sizes, 3 and 4, not -3 and -4.
    const TRow rows[] = {
        {"both clicks near drawn points", {10.1, 10.1}, {13.1, 13.9}, 5.0, 3.0, 4.0},
        {"second click in empty space", {13.1, 14.1}, {13.004, 20.003}, 6.0, 0.0, 6.0},
        {"reversed", {13.0, 14.0}, {10.0, 10.0}, 5.0, 3.0, 4.0},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Click(Pixel(row.First.x(), row.First.y()));
        // After the first point the tool waits, and a line follows the pointer from that point.
        EXPECT_TRUE(mTools.WaitsForSecondPoint());
        EXPECT_EQ(mTools.Cursor().Type, TRubberBand::LineFromFirst);
        Click(Pixel(row.Second.x(), row.Second.y()));
        ASSERT_TRUE(mLast.Measured);
        // Empty space gives the clicked pixel's world point, within half a pixel.
        EXPECT_NEAR(mLast.Measured->Distance, row.Distance, 0.05);
        EXPECT_NEAR(mLast.Measured->DeltaX, row.DeltaX, 0.05);
        EXPECT_NEAR(mLast.Measured->DeltaY, row.DeltaY, 0.05);
        EXPECT_TRUE(mTools.IsDown(TToolButton::tbDist)) << "the tool measures again";
    }
    // Snapped on both ends, the distance is exact.
    Click(Pixel(10, 10));
    Click(Pixel(13, 14));
    // Both ends come from the query, so the distance is exactly 5 and the reported pixel is that
    // of the snapped second point.
    EXPECT_DOUBLE_EQ(mLast.Measured->Distance, 5.0);
    EXPECT_EQ(mLast.Measured->Pixel, Pixel(13.004, 14.003));
}

TEST_F(CaddToolsTest, ToolCommandsAndRightClicksEndAWaitingTool)
{
    struct TRow { const char* Name; TToolButtons Visible; TToolButton Interrupt; bool RightClick; TToolButtons DownAfter; };
    const TRow rows[] = {
        {"right click ends the distance", TToolButton::tbDist, TToolButton::tbDist, true, {}},
        {"Zoom In abandons the measurement", TToolButton::tbDist, TToolButton::tbZoomIn, false, {}},
        {"Select shown: it is pressed", TToolButton::tbDist | TToolButton::tbSelect, TToolButton::tbZoomIn, false,
         TToolButton::tbSelect},
        {"Pan takes over", TToolButton::tbDist, TToolButton::tbPan, false, TToolButton::tbPan},
        {"a second press lets the button up", TToolButton::tbDist, TToolButton::tbDist, false, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Stop and the row's visible set give each row the same starting tools.
        mTools.Stop();
        mTools.SetVisibleButtons(row.Visible);
        mTools.Click(TToolButton::tbDist);
        Click(Pixel(5, 5));
        ASSERT_TRUE(mTools.WaitsForSecondPoint());
        if (row.RightClick)
            mTools.Press(Qt::RightButton, Pixel(6, 6));
        else
            mTools.Click(row.Interrupt);
        EXPECT_EQ(mTools.Down(), row.DownAfter);
        EXPECT_TRUE(mTools.Available());
        EXPECT_FALSE(mTools.WaitsForSecondPoint());
        EXPECT_EQ(mTools.Cursor().Type, TRubberBand::Plain);
        // A later left click must not pair with the abandoned first point.
        Click(Pixel(7, 7));
        EXPECT_FALSE(mLast.Measured) << "no measurement after the tool ended";
    }
}

// An entity as the drawing tools tests name it: kind, points (world units), Id and colour.
std::string Describe(const TEntityItem& e)
{
    // Six significant digits keep the expected strings short and hide tiny rounding, so 5 prints
    // as 5 and 10.004 as 10.004.
    const auto p = [](double x, double y) {
        return QStringLiteral("%1,%2").arg(QString::number(x, 'g', 6), QString::number(y, 'g', 6)).toStdString();
    };
    std::string text;
    switch (e.Kind) {
    case TEntityKind::Line: text = "line " + p(e.P1x, e.P1y) + " " + p(e.P2x, e.P2y); break;
    case TEntityKind::Arc: text = "arc " + p(e.P1x, e.P1y) + " " + p(e.P2x, e.P2y) + " " + p(e.P3x, e.P3y); break;
    // A holds the circle's radius.
    case TEntityKind::Circle: text = "circle " + p(e.P1x, e.P1y) + " r" + QString::number(e.A, 'g', 6).toStdString(); break;
    default: text = "other"; break;
    }
    text += " #" + std::to_string(e.Id);
    // Entities in any other colour or pen style are flagged, so the expected strings also check
    // how the tools draw.
    if (e.Colour != kColourRed || e.PenStyle != 0)
        text += " not red and solid";
    return text;
}

// The drawing tools, each as the mouse events a user gives and the drawing they leave. Every row starts
// on the same drawing: a line of the owner's (Id 1) and a circle of the owner's (Id 2). All tools are
// shown, so a tool that ends leaves Select down.
TEST_F(CaddToolsTest, EachDrawingToolLeavesItsEntities)
{
    struct TMouse
    {
        Qt::MouseButton Button;
        QPointF At;  // world point
    };
    constexpr auto L = Qt::LeftButton;
    constexpr auto R = Qt::RightButton;
    struct TRow
    {
        const char* Name;
        TToolButton Tool;
        bool Ortho;
        std::vector<TMouse> Events;
        std::vector<std::string> Drawing;  // every entity afterwards, in order
        TToolButtons Down;                 // the buttons down afterwards
        int PointsTaken;                   // of the shape the tool waits to finish
        TRubberBand Band;                  // what follows the pointer afterwards
        std::optional<std::int32_t> Info;  // the Id the last click reported
    };
    // The circle about (30, 30) through (30, 33) has radius 3.
    const std::string owners[] = {"line 5,35 15,35 #1", "circle 30,30 r3 #2"};
    // With ortho, (20, 12) moves 10 in x and 2 in y from (10, 10), so it becomes (20, 10), and
    // (21, 30) then becomes (20, 30). (10, 35.3) is 0.3, three pixels, off the owner's line and
    // (33.2, 30) is 0.2 off its circle, so Delete takes both. (10, 36) is ten pixels off and picks
    // nothing. (27, 30) lies on the circle, so Info reports Id 2. Entities the tools add carry Id
    // -1.
    const TRow rows[] = {
        {"a chain of two segments, waiting for the third", TToolButton::tbLine, false,
         {{L, {10, 10}}, {L, {20, 10}}, {L, {20, 20}}},
         {owners[0], owners[1], "line 10,10 20,10 #-1", "line 20,10 20,20 #-1"},
         TToolButton::tbLine, 1, TRubberBand::Line, std::nullopt},
        {"a right click starts a new chain", TToolButton::tbLine, false,
         {{L, {10, 10}}, {L, {20, 10}}, {R, {0, 0}}, {L, {30, 5}}, {L, {35, 5}}},
         {owners[0], owners[1], "line 10,10 20,10 #-1", "line 30,5 35,5 #-1"},
         TToolButton::tbLine, 1, TRubberBand::Line, std::nullopt},
        {"a right click before the second point draws nothing", TToolButton::tbLine, false,
         {{L, {10, 10}}, {R, {0, 0}}},
         {owners[0], owners[1]}, TToolButton::tbLine, 0, TRubberBand::Plain, std::nullopt},
        {"ortho keeps the segment along the larger move", TToolButton::tbLine, true,
         {{L, {10, 10}}, {L, {20, 12}}, {L, {21, 30}}},
         {owners[0], owners[1], "line 10,10 20,10 #-1", "line 20,10 20,30 #-1"},
         TToolButton::tbLine, 1, TRubberBand::Line, std::nullopt},
        {"an arc through three points", TToolButton::tbArc, false,
         {{L, {10, 10}}, {L, {20, 20}}, {L, {30, 10}}},
         {owners[0], owners[1], "arc 10,10 20,20 30,10 #-1"}, TToolButton::tbArc, 0, TRubberBand::Plain,
         std::nullopt},
        {"the third point follows an arc band", TToolButton::tbArc, false,
         {{L, {10, 10}}, {L, {20, 20}}},
         {owners[0], owners[1]}, TToolButton::tbArc, 2, TRubberBand::Arc, std::nullopt},
        {"a right click drops the arc's points", TToolButton::tbArc, false,
         {{L, {10, 10}}, {L, {20, 20}}, {R, {0, 0}}, {L, {5, 5}}, {L, {6, 8}}, {L, {7, 5}}},
         {owners[0], owners[1], "arc 5,5 6,8 7,5 #-1"}, TToolButton::tbArc, 0, TRubberBand::Plain, std::nullopt},
        {"three points on a line make no arc", TToolButton::tbArc, false,
         {{L, {10, 10}}, {L, {20, 10}}, {L, {30, 10}}},
         {owners[0], owners[1]}, TToolButton::tbArc, 0, TRubberBand::Plain, std::nullopt},
        {"a circle from its centre and a point on it", TToolButton::tbCircle, false,
         {{L, {20, 20}}, {L, {23, 24}}},
         {owners[0], owners[1], "circle 20,20 r5 #-1"}, TToolButton::tbCircle, 0, TRubberBand::Plain, std::nullopt},
        {"the circle's band follows its centre", TToolButton::tbCircle, false,
         {{L, {20, 20}}},
         {owners[0], owners[1]}, TToolButton::tbCircle, 1, TRubberBand::Circle, std::nullopt},
        {"delete removes each entity picked", TToolButton::tbDelete, false,
         {{L, {10, 35.3}}, {L, {33.2, 30}}},
         {}, TToolButton::tbDelete, 0, TRubberBand::PickBox, std::nullopt},
        {"delete: a click on nothing and a right click keep everything", TToolButton::tbDelete, false,
         {{L, {20, 20}}, {R, {0, 0}}, {L, {10, 36}}},
         {owners[0], owners[1]}, TToolButton::tbDelete, 0, TRubberBand::PickBox, std::nullopt},
        {"info reports the entity picked", TToolButton::tbInfo, false,
         {{L, {5, 5}}, {L, {27, 30}}},
         {owners[0], owners[1]}, TToolButton::tbInfo, 0, TRubberBand::PickBox, 2},
        {"a right click ends info", TToolButton::tbInfo, false,
         {{L, {12, 35}}, {R, {0, 0}}, {L, {27, 30}}},
         {owners[0], owners[1]}, TToolButton::tbSelect, 0, TRubberBand::Plain, std::nullopt},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TCaddDocument document;
        document.SetBoxSize({420, 420});
        document.SetWindow({40, 40, 0, 0});
        document.SetSnapOptions({.Snap = false, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
        // Ortho is a document setting that the line tool reads while taking points.
        document.Ortho = row.Ortho;
        document.AddLine(kColourRed, 0, 5, 35, 15, 35, true, true, 1);
        document.AddCircle(kColourRed, 0, 30, 30, 30, 33, true, true, 2);
        TCaddTools tools(document);
        // (1 << 12) - 1 sets the lowest twelve bits, which shows every tool.
        tools.SetVisibleButtons(TToolButtons::fromInt((1 << 12) - 1));
        tools.Click(row.Tool);
        ASSERT_TRUE(tools.IsDown(row.Tool));
        std::optional<std::int32_t> info;
        for (const TMouse& event : row.Events) {
            // Each event is a move, a press and a release at the world point's whole pixel, as the
            // fixture's Click does, but with the row's button.
            const QPoint pixel = document.WorldToScreen(event.At.x(), event.At.y());
            tools.Move(pixel, Qt::NoButton);
            const TToolReaction reaction = tools.Press(event.Button, pixel);
            tools.Release(event.Button);
            // Overwritten by every event, so only the last press's report is compared.
            info = reaction.Info ? std::optional<std::int32_t>(reaction.Info->Id) : std::nullopt;
        }
        std::vector<std::string> drawing;
        for (const TEntityItem& entity : document.Entities())
            drawing.push_back(Describe(entity));
        EXPECT_EQ(drawing, row.Drawing);
        EXPECT_EQ(tools.Down(), row.Down);
        EXPECT_EQ(tools.PointsTaken(), row.PointsTaken);
        EXPECT_EQ(tools.Cursor().Type, row.Band);
        EXPECT_EQ(info, row.Info);
    }
}

// What the tools draw grows the drawing's extent, so Zoom All shows it.
TEST_F(CaddToolsTest, DrawnShapesGrowTheExtent)
{
    // The line sets the extent's lower-left at (0, 0); the circle drawn next, centre (20, 20)
    // through (25, 20), has radius 5 and reaches 25 in x and y.
    mDocument.AddLine(kColourRed, 0, 0, 0, 10, 10, true, true, 0);
    mTools.Click(TToolButton::tbCircle);
    Click(Pixel(20, 20));
    Click(Pixel(25, 20));
    EXPECT_EQ(mDocument.Extent().MaxX, 25.0);
    EXPECT_EQ(mDocument.Extent().MinY, 0.0);
    // Zoom All fits the window to that extent, so its upper corner is (25, 25).
    mTools.Click(TToolButton::tbZoomAll);
    EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().MaxX, 25.0);
    EXPECT_DOUBLE_EQ(mDocument.Viewport().Window().MaxY, 25.0);
}

TEST_F(CaddToolsTest, ReadOutFollowsThePointerWithTheStepSnap)
{
    mDocument.SetSnapOptions({.Snap = true, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
    // Pixel (123, 247) is world (11.3, 16.3) in the fixture's mapping, which the step of 1 rounds
    // to (11, 16).
    mTools.Move({123, 247}, Qt::NoButton);
    const QPointF world = mTools.PointerWorld();
    EXPECT_EQ(world, QPointF(std::round(world.x()), std::round(world.y())));
    EXPECT_EQ(world, QPointF(11, 16));
    EXPECT_TRUE(mTools.Cursor().Shown);
    mTools.Click(TToolButton::tbPan);
    mTools.Move({124, 247}, Qt::NoButton);
    EXPECT_FALSE(mTools.Cursor().Shown) << "the pan cursor replaces the cross-hair";
}

}  // namespace
}  // namespace pelmora
