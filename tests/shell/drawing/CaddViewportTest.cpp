/*
 * Checks how the viewport fits a world window into a pixel box and maps between the two, and how
 * the document keeps its extent and window as entities are added or cleared. Viewport tests build
 * a bare TCaddViewport with a box and a window. Document tests go through TCaddDocument and read
 * back its mapping and viewport.
 */
#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddViewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelmora {
namespace {

// One fit of a window into a box: the scale and the pixels of the window's lower-left corner.
struct TFitRow
{
    const char* Name;
    QSize Box;
    TWorldRect Window;  // max X, max Y, min X, min Y
    // Pixels per world unit along x; the y scale is expected to be its negative.
    double Scale;
    // Pixel of the window's (MinX, MinY) corner.
    QPoint LowerLeft;
};

TEST(CaddViewportTest, FitsTheWindowWithEqualScalesCentredInsideTheMargins)
{
    // Ten-pixel margins take 20 pixels off each side of the box, and the scale is the smaller fit.
    // The new view gives 380 / 20 = 19. The 2:1 window gives 200 / 20 = 10, with its 100-pixel
    // height centred and 60 pixels above and below, so its lower edge is at 160. The square window
    // in the 2:1 box gives 10, centring 200 pixels in 420 from x = 110. The grid window, 100 by 50
    // in 1000 by 700, gives 10 with its bottom at 110 + 500 = 610.
    const TFitRow rows[] = {
        {"new view", {400, 400}, {10, 10, -10, -10}, 19.0, {10, 390}},
        {"2:1 window in a square box", {220, 220}, {20, 10, 0, 0}, 10.0, {10, 160}},
        {"square window in a 2:1 box", {420, 220}, {10, 10, -10, -10}, 10.0, {110, 210}},
        {"national-grid window", {1020, 720}, {1'500'100, 5'000'050, 1'500'000, 5'000'000}, 10.0, {10, 610}},
    };
    for (const TFitRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TCaddViewport view;
        view.SetBoxSize(row.Box);
        view.SetWindow(row.Window);
        EXPECT_DOUBLE_EQ(view.ScaleX(), row.Scale);
        // Negative because screen y grows downward.
        EXPECT_DOUBLE_EQ(view.ScaleY(), -row.Scale);
        const QPoint low = view.WorldToScreen(row.Window.MinX, row.Window.MinY);
        const QPoint high = view.WorldToScreen(row.Window.MaxX, row.Window.MaxY);
        EXPECT_EQ(low, row.LowerLeft);
        // Centred: equal room left and right, above and below; at least the 10-pixel margins.
        EXPECT_NEAR(low.x(), row.Box.width() - high.x(), 1);
        EXPECT_NEAR(high.y(), row.Box.height() - low.y(), 1);
        EXPECT_GE(low.x(), 10);
        EXPECT_GE(high.y(), 10);
        EXPECT_TRUE(low.x() == 10 || high.y() == 10) << "the window fills one direction";
    }
}

TEST(CaddViewportTest, ScreenToWorldAndBackGivesThePixel)
{
    // Large coordinates and a 1e-3 window check that the mapping keeps its precision both ways.
    const TWorldRect windows[] = {{10, 10, -10, -10}, {1'500'123.4, 5'000'987.6, 1'499'000.2, 4'999'500.1}, {1e-3, 2e-3, 0, 0}};
    for (const TWorldRect& window : windows) {
        TCaddViewport view;
        view.SetBoxSize({640, 480});
        view.SetWindow(window);
        // Pixels outside the box must map back as well.
        for (const QPoint pixel : {QPoint(0, 0), QPoint(639, 479), QPoint(320, 17), QPoint(-50, 700)}) {
            const QPointF world = view.ScreenToWorld(pixel.x(), pixel.y());
            EXPECT_EQ(view.WorldToScreen(world.x(), world.y()), pixel) << "window min X " << window.MinX;
        }
    }
}

TEST(CaddViewportTest, OnePointWindowIsCentredOnThePoint)
{
    TCaddDocument document;
    document.SetBoxSize({500, 300});
    document.AddLine(kColourRed, 0, 1'512'345.6, 5'034'567.8, 1'512'345.6, 5'034'567.8, true, true, 0);
    document.ZoomToExtents();
    // A zero-length line gives a one-point extent; the window grows to 20 by 20 around it, and the
    // 500 by 300 box's centre is (250, 150).
    EXPECT_EQ(document.WorldToScreen(1'512'345.6, 5'034'567.8), QPoint(250, 150));
    const TWorldRect& window = document.Viewport().Window();
    EXPECT_DOUBLE_EQ(window.Width(), 20.0);
    EXPECT_DOUBLE_EQ(window.Height(), 20.0);
}

TEST(CaddViewportTest, PixelsStayInRangeWhenZoomedFarIntoLargeCoordinates)
{
    TCaddViewport view;
    view.SetBoxSize({800, 600});
    // A window 1e-6 units across puts distant points far beyond any pixel range. Those below-left
    // clamp to -limit in x and +limit in y, and those above-right the opposite way. NaN comes out
    // as -limit on both axes.
    view.SetWindow({5'000'000.000002, 5'000'000.000002, 5'000'000.000001, 5'000'000.000001});
    constexpr int limit = TCaddViewport::kPixelLimit;
    EXPECT_EQ(view.WorldToScreen(0.0, 0.0), QPoint(-limit, limit));
    EXPECT_EQ(view.WorldToScreen(9e6, 9e6), QPoint(limit, -limit));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(view.WorldToScreen(nan, nan), QPoint(-limit, -limit));
}

TEST(CaddViewportTest, TinyPaintBoxStillHasAScale)
{
    // The two 10-pixel margins use up a 20 by 20 box, and 0 by 0 has no room at all, yet the
    // default window still needs a usable scale.
    for (const QSize box : {QSize(20, 20), QSize(5, 30), QSize(0, 0)}) {
        TCaddViewport view;
        view.SetBoxSize(box);
        EXPECT_GT(view.ScaleX(), 0.0) << box.width() << "x" << box.height();
        EXPECT_LT(view.ScaleY(), 0.0) << box.width() << "x" << box.height();
        const QPointF world = view.ScreenToWorld(3, 3);
        EXPECT_TRUE(std::isfinite(world.x()) && std::isfinite(world.y()));
    }
}

TEST(CaddDocumentTest, ExtentFollowsTheAddedEntities)
{
    TCaddDocument document;
    document.AddLine(kColourRed, 0, 1, 2, 3, 4, true, true, 7);
    document.AddCircle(kColourWhite, 0, 10, 10, 12, 10, true, true, 8);  // radius 2
    document.AddRect(kColourRed, false, -100, -100, 100, 100, true, 9);   // stored, not extended
    // Only the line and circle count: the line gives the minimum (1, 2), and the circle of radius
    // 2 about (10, 10) gives the maximum (12, 12).
    const TWorldRect& extent = document.Extent();
    EXPECT_DOUBLE_EQ(extent.MinX, 1);
    EXPECT_DOUBLE_EQ(extent.MinY, 2);
    EXPECT_DOUBLE_EQ(extent.MaxX, 12);
    EXPECT_DOUBLE_EQ(extent.MaxY, 12);
    ASSERT_EQ(document.Entities().size(), 3U);
    EXPECT_EQ(document.Entities()[1].Id, 8);
    EXPECT_DOUBLE_EQ(document.Entities()[1].A, 2.0);
}

TEST(CaddDocumentTest, DegenerateArcsAndCirclesAreLeftOut)
{
    TCaddDocument document;
    // Radius 0.0005 is too small, and (0, 0), (1, 1), (2, 2) lie on one line.
    EXPECT_FALSE(document.AddCircle(kColourRed, 0, 0, 0, 0.0005, 0, true, true, 1));
    EXPECT_FALSE(document.AddArc(kColourRed, 0, 0, 0, 1, 1, 2, 2, true, true, 2));
    EXPECT_TRUE(document.Entities().empty());
    // The arc through (1, 0), (0, 1), (-1, 0) is the upper half of the unit circle.
    EXPECT_TRUE(document.AddArc(kColourRed, 0, 1, 0, 0, 1, -1, 0, true, true, 3));
    ASSERT_EQ(document.Entities().size(), 1U);
    EXPECT_GT(document.Entities()[0].A, 0.0) << "counter-clockwise half circle";
    EXPECT_NEAR(document.Entities()[0].A, 1.0, 1e-9);
}

TEST(CaddDocumentTest, EmptyDrawingKeepsItsWindowOnZoomToExtents)
{
    TCaddDocument document;
    document.SetBoxSize({300, 300});
    document.AddLine(kColourRed, 0, 100, 100, 200, 150, true, true, 0);
    // The window now fits the extent, 100..200 by 100..150.
    document.ZoomToExtents();
    document.Clear();
    // An empty drawing has no extent, so the window from before stays.
    document.ZoomToExtents();
    EXPECT_DOUBLE_EQ(document.Viewport().Window().MinX, 100);
    EXPECT_DOUBLE_EQ(document.Viewport().Window().MaxY, 150);
    EXPECT_TRUE(document.Entities().empty());

    const TCaddDocument fresh;
    EXPECT_DOUBLE_EQ(fresh.Viewport().Window().MinX, -10);
    EXPECT_DOUBLE_EQ(fresh.Viewport().Window().MaxY, 10);
}

TEST(CaddDocumentTest, DrawnTextExtendsByItsBox)
{
    TCaddDocument document;
    document.SetBoxSize({420, 420});  // window -10..10: 20 pixels a unit
    document.AddText(TTextAlignment::Left, QStringLiteral("ABCDE"), 0, 0, 1.0, 0.0, kColourRed, true, true, true, 1);
    const TEntityItem& text = document.Entities().at(0);
    // 20 pixels high, five estimated characters of 12 pixels: 3 units wide, 1 high.
    EXPECT_NEAR(text.P2x, 0.0, 1e-9);
    EXPECT_NEAR(text.P2y, 0.0, 1e-9);
    // P2 is the text box's lower-left corner at the anchor, and P3 its upper-right.
    EXPECT_NEAR(text.P3x, 3.0, 1e-9);
    EXPECT_NEAR(text.P3y, 1.0, 1e-9);
    EXPECT_NEAR(document.Extent().MaxX, 3.0, 1e-9);

    // Not shown at once (negative colour): only the anchor counts.
    TCaddDocument hidden;
    hidden.AddText(TTextAlignment::Left, QStringLiteral("ABCDE"), 5, 5, 1.0, 0.0, -1, true, true, true, 1);
    EXPECT_DOUBLE_EQ(hidden.Extent().MaxX, 5.0);
}

}  // namespace
}  // namespace pelmora
