/*
 * Checks PaintView against the document's own view maths: each test paints a TCaddDocument into an
 * RGB32 image the size of the viewport's box, then reads pixels at points that WorldToScreen
 * gives, so the expectations follow the view maths rather than fixed pixel numbers. The fixture
 * turns axes and grid off, so only a test's own entities colour the black background, and Count
 * and Bounds read colours over an area. The cases cover crosses and circles, the six-pixel spacing
 * rule for grid dots, axes through the origin, clipping of lines whose ends lie far outside, and
 * text staying inside the box stored with it.
 */
#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddPainter.h"
#include "support/TestMessages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>

namespace pelmora {
namespace {

// Colours as QImage::pixel returns them for Format_RGB32; the assertions take black as the
// background wherever nothing is drawn.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class CaddPainterTest : public ::testing::Test
{
protected:
    // Done once before any test, ahead of any painting.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // A drawing of `box` pixels showing the window; no axes, no grid unless a test turns them on.
    explicit CaddPainterTest(QSize box = {300, 200})
    {
        // The box size sets the viewport; with axes and grid off, an empty document paints only
        // background.
        mDocument.SetBoxSize(box);
        mDocument.CartesianAxis = false;
        mDocument.SetGridOptions({.DrawGrid = false});
    }

    QImage Paint() const
    {
        // The image takes the viewport's box size, so a pixel index is the same as a screen point
        // from WorldToScreen.
        QImage image(mDocument.Viewport().BoxSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        PaintView(painter, mDocument);
        return image;
    }

    static int Count(const QImage& image, QRgb colour, const QRect& area)
    {
        int count = 0;
        // Rows and columns are clamped to the image, so an area reaching past an edge counts only
        // the pixels inside it.
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x)
                count += image.pixel(x, y) == colour;
        return count;
    }

    // The smallest rectangle holding every pixel of the colour (empty when there is none).
    static QRect Bounds(const QImage& image, QRgb colour)
    {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    TCaddDocument mDocument;
};

TEST_F(CaddPainterTest, CrossesAndCirclesLandOnThePixelsOfTheViewMaths)
{
    // Window from (0,0) to (100,60), given with its maximum corner first.
    mDocument.SetWindow({100, 60, 0, 0});
    struct TPoint { double X, Y; bool Station; };
    const TPoint points[] = {{10, 10, false}, {50, 30, true}, {93.3, 7.7, false}, {70, 50, true}};
    constexpr double arm = 2.0;  // 5.8 pixels a unit: arms of about 11 pixels
    for (const TPoint& p : points) {
        if (p.Station) {
            // A station is a circle around the point, passing through the point arm units to the
            // east.
            mDocument.AddCircle(kColourWhite, 0, p.X, p.Y, p.X + arm, p.Y, true, true, 0);
        } else {
            // Any other point is a red cross of two lines, each reaching arm units to either side.
            mDocument.AddLine(kColourRed, 0, p.X, p.Y + arm, p.X, p.Y - arm, true, true, 0);
            mDocument.AddLine(kColourRed, 0, p.X + arm, p.Y, p.X - arm, p.Y, true, true, 0);
        }
    }
    const QImage image = Paint();
    for (const TPoint& p : points) {
        SCOPED_TRACE(testing::Message() << "point " << p.X << ", " << p.Y);
        const QPoint centre = mDocument.WorldToScreen(p.X, p.Y);
        const QPoint arm1 = mDocument.WorldToScreen(p.X + arm, p.Y);
        const QPoint arm2 = mDocument.WorldToScreen(p.X, p.Y + arm);
        if (p.Station) {
            EXPECT_EQ(image.pixel(arm1), kWhite) << "east end of the circle";
            // The west end mirrors the east end about the centre, in pixels.
            EXPECT_EQ(image.pixel(centre.x() - (arm1.x() - centre.x()), centre.y()), kWhite) << "west end";
            EXPECT_EQ(image.pixel(centre), kBlack) << "the circle is not filled";
        } else {
            EXPECT_EQ(image.pixel(centre), kRed);
            EXPECT_EQ(image.pixel(arm1), kRed);
            EXPECT_EQ(image.pixel(arm2), kRed);
            // A pixel diagonal from the centre lies off both arms, so it stays background.
            EXPECT_EQ(image.pixel(centre + QPoint(3, 3)), kBlack) << "between the arms";
        }
    }
}

TEST_F(CaddPainterTest, GridDotsOnlyWhenAtLeastSixPixelsApart)
{
    struct TRow { double Step; bool Drawn; };
    const TRow rows[] = {{6.0, true}, {5.0, false}, {1.0, false}};
    // 280 by 180 units fill the box at one pixel a unit, so a step in units is also a step in
    // pixels.
    mDocument.SetWindow({280, 180, 0, 0});  // one pixel a unit
    for (const TRow& row : rows) {
        TGridOptions grid{.DrawGrid = true, .GridStepX = static_cast<float>(row.Step), .GridStepY = static_cast<float>(row.Step)};
        mDocument.SetGridOptions(grid);
        const QImage image = Paint();
        const int dots = Count(image, kWhite, image.rect());
        if (row.Drawn) {
            // With a step of 6, (12,18) lies on the grid and (13,18) does not; about 46 by 30 dots
            // gives well over 1000.
            EXPECT_EQ(image.pixel(mDocument.WorldToScreen(12, 18)), kWhite) << "step " << row.Step;
            EXPECT_EQ(image.pixel(mDocument.WorldToScreen(13, 18)), kBlack) << "step " << row.Step;
            EXPECT_GT(dots, 1000) << "step " << row.Step;
        } else {
            // Steps of 5 and 1 pixels are closer than six pixels apart, so no dot may be drawn.
            EXPECT_EQ(dots, 0) << "step " << row.Step;
        }
    }
}

TEST_F(CaddPainterTest, AxesCrossAtTheWorldOrigin)
{
    // The window is left as constructed; only the axes are turned on.
    mDocument.CartesianAxis = true;
    const QImage image = Paint();
    const QPoint origin = mDocument.WorldToScreen(0, 0);
    const QRgb grey = QColor(Qt::gray).rgb();
    // Grey at the left edge on the origin's row, and on the bottom row at the origin's column:
    // both axes cross the whole image.
    EXPECT_EQ(image.pixel(0, origin.y()), grey);
    EXPECT_EQ(image.pixel(origin.x(), image.height() - 1), grey);
    EXPECT_EQ(image.pixel(origin.x() + 5, origin.y() + 5), kBlack);
}

TEST_F(CaddPainterTest, LinesAreClippedAtTheBorder)
{
    // A one-unit window near 1.5 million, 5 million; at this scale, line ends 100000 units away
    // lie far outside the image in pixels.
    mDocument.SetWindow({1'500'001, 5'000'001, 1'500'000, 5'000'000});
    // Far outside on both ends, crossing the box diagonally; huge pixel values before clipping.
    mDocument.AddLine(kColourRed, 0, 1'400'000, 4'900'000, 1'600'000, 5'100'000, true, true, 0);
    // Both ends outside and passing beside the box: not drawn.
    mDocument.AddLine(kColourWhite, 0, 1'400'000, 5'000'100, 1'600'000, 5'000'300, true, true, 0);
    const QImage image = Paint();
    const QRect drawn = Bounds(image, kRed);
    EXPECT_EQ(Count(image, kWhite, image.rect()), 0);
    ASSERT_FALSE(drawn.isEmpty());
    // The red line passes through the window's centre with a slope of one, and the box is wider
    // than it is high, so after clipping the line runs from the top row to the bottom row.
    EXPECT_EQ(drawn.top(), 0);
    EXPECT_EQ(drawn.bottom(), image.height() - 1);
    // The window's centre lies on the line, so its pixel is red.
    const QPoint middle = mDocument.WorldToScreen(1'500'000.5, 5'000'000.5);
    EXPECT_EQ(image.pixel(middle), kRed);
}

TEST_F(CaddPainterTest, TextIsDrawnInsideItsBox)
{
    struct TRow { const char* Name; QString Text; double Angle; TTextAlignment Alignment; };
    const TRow rows[] = {
        {"level", QStringLiteral("P101"), 0.0, TTextAlignment::Left},
        {"upright", QStringLiteral("P101"), std::numbers::pi / 2, TTextAlignment::Left},
        {"two lines, right", QStringLiteral("STAZ\n\rP1"), 0.0, TTextAlignment::Right},
    };
    mDocument.SetWindow({100, 100, 0, 0});  // 1.8 pixels a unit
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Cleared for each row so that this row's text is entity 0.
        mDocument.Clear();
        mDocument.SetTextMeasure(FontTextWidth);
        mDocument.AddText(row.Alignment, row.Text, 50, 50, 10.0, row.Angle, kColourRed, false, true, true, 0);
        const QImage image = Paint();
        const QRect ink = Bounds(image, kRed);
        // P2 and P3 are read as opposite corners of the text's box; the rectangle between their
        // screen points, grown by one pixel on each side, must hold all the red ink.
        const TEntityItem& text = mDocument.Entities().at(0);
        const QRect box = QRect(mDocument.WorldToScreen(text.P2x, text.P2y), mDocument.WorldToScreen(text.P3x, text.P3y))
                              .normalized()
                              .adjusted(-1, -1, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(box.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                       << ink.height() << " box " << box.x() << "," << box.y() << " " << box.width()
                                       << "x" << box.height();
        // The ink must cover more than a quarter of the box, so a box far larger than its text
        // also fails.
        EXPECT_GT(ink.width() * ink.height(), box.width() * box.height() / 4) << "the text fills its box";
        if (row.Angle > 0) {
            // At a right angle the text runs up the screen, so its ink is more than twice as high
            // as it is wide.
            EXPECT_GT(ink.height(), 2 * ink.width()) << "drawn vertically";
        }
    }
}

}  // namespace
}  // namespace pelmora
