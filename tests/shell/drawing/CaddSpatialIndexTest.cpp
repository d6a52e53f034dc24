/*
 * Tests TCaddSpatialIndex, which is built once from a list of world boxes and then, for each
 * window, fills a marks vector with one flag per box, setting the flag where the box meets the
 * window, and returns how many flags are set. Fixed cases cover corners, touching edges, a band,
 * infinite, inverted and not-a-number boxes. A random case compares the index with a test of every
 * box, and degenerate layouts put all boxes on one line or in one point. The last case goes
 * through TCaddDocument: every entity that leaves a pixel when painted alone must be marked by
 * MarkEntitiesMeeting for a window slightly larger than the view.
 */
#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddPainter.h"
#include "shell/drawing/CaddSpatialIndex.h"
#include "support/TestMessages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Infinite and NaN coordinates make boxes that lie everywhere, lie nowhere, or cannot be ordered
// at all.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A box from its lower left and upper right corners.
TWorldRect Box(double minX, double minY, double maxX, double maxY)
{
    // TWorldRect takes its maximum corner first, so the arguments are reordered: Box(0,0,1,1)
    // yields {1,1,0,0}.
    return {maxX, maxY, minX, minY};
}

std::string Marked(const std::vector<std::uint8_t>& marks)
{
    // Lists the indices of the set marks, separated by spaces: marks {0,1,1} give "1 2", and no
    // marks give an empty string.
    std::string text;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            text += (text.empty() ? "" : " ") + std::to_string(i);
    return text;
}

TEST(CaddSpatialIndexTest, MarksTheBoxesThatMeetTheWindow)
{
    std::vector<TWorldRect> boxes = {
        Box(0, 0, 1, 1),                // 0
        Box(99, 99, 100, 100),          // 1
        Box(50, 50, 50, 50),            // 2: a point
        Box(-10, 40, 110, 41),          // 3: across the whole grid, kept apart
        Box(-kInf, -kInf, kInf, kInf),  // 4: anywhere
        Box(kInf, kInf, -kInf, -kInf),  // 5: nowhere
        Box(kNaN, 0, 1, 1),             // 6: not a number
        Box(20, 20, 30, 30),            // 7
    };
    for (int i = 0; i < 200; ++i)  // enough boxes for a grid of many cells
        boxes.push_back(Box(60 + i % 10, 10 + i / 10, 60.5 + i % 10, 10.5 + i / 10));
    TCaddSpatialIndex index;
    index.Build(boxes);
    ASSERT_EQ(index.Size(), boxes.size());

    const struct
    {
        const char* Name;
        TWorldRect Window;
        const char* Marked;
    } rows[] = {
        {"lower left corner", Box(-5, -5, 0.5, 0.5), "0 4"},
        {"upper right corner", Box(99.5, 99.5, 200, 200), "1 4"},
        {"touching the point", Box(45, 45, 50, 50), "2 4"},
        {"the band across", Box(0, 40.5, 2, 40.6), "3 4"},
        {"beside the grid", Box(500, 500, 600, 600), "4"},
        {"between the boxes", Box(31, 31, 49, 39), "4"},
        {"a box inside the window", Box(19, 19, 31, 31), "4 7"},
        {"the window inside a box", Box(24, 24, 25, 25), "4 7"},
        {"every box", Box(-kInf, -kInf, kInf, kInf), nullptr},
    };
    // Stale marks of the wrong length: Mark must resize the vector to one flag per box and clear
    // old flags, which the size check and the exact mark lists confirm.
    std::vector<std::uint8_t> marks = {1, 1, 1};  // whatever was there before
    for (const auto& row : rows) {
        const std::size_t count = index.Mark(row.Window, marks);
        ASSERT_EQ(marks.size(), boxes.size()) << row.Name;
        if (row.Marked) {
            // Box 4 spans everything, so it is in every list; 5 and 6 never are. A window edge at
            // 50 marks the point box at 50, so touching counts as meeting.
            EXPECT_EQ(Marked(marks), row.Marked) << row.Name;
            EXPECT_EQ(count, std::count(marks.begin(), marks.end(), 1)) << row.Name;
        } else {
            // With 208 boxes, the expected count is 206.
            EXPECT_EQ(count, boxes.size() - 2) << row.Name << ": all but nowhere and not a number";
        }
    }
}

// Against the plain test of every box: random boxes of every size, random windows.
TEST(CaddSpatialIndexTest, MarksWhatTryingEveryBoxFinds)
{
    // A fixed seed, so any failure repeats.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-1000.0, 1000.0);
    // Box sides are exponential with a mean of 20 units, so most boxes are small and a few are
    // large, across a field 2000 units wide.
    std::exponential_distribution<double> size(0.05);
    std::vector<TWorldRect> boxes;
    for (int i = 0; i < 5000; ++i) {
        const double x = place(random);
        const double y = place(random);
        boxes.push_back(Box(x, y, x + size(random), y + size(random)));
    }
    // Indexes of the first 0, 1, 3 and all 5000 boxes, so the empty and tiny cases are checked
    // alongside the full set.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, boxes.size()}) {
        const std::vector<TWorldRect> some(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(count));
        TCaddSpatialIndex index;
        index.Build(some);
        // One marks vector is reused for every window without clearing, so a stale flag left from
        // an earlier window would fail the comparison.
        std::vector<std::uint8_t> marks;
        for (int w = 0; w < 200; ++w) {
            const double x = place(random);
            const double y = place(random);
            // Odd windows have a side with a mean of 20, even ones ten times that; each window's
            // height is half its side.
            const double side = w % 2 ? size(random) : 10 * size(random);
            const TWorldRect window = Box(x, y, x + side, y + side / 2);
            index.Mark(window, marks);
            for (std::size_t i = 0; i < some.size(); ++i) {
                const TWorldRect& b = some[i];
                // Closed intervals on both axes, so boxes that only touch the window count as
                // meeting it.
                const bool meets = b.MinX <= window.MaxX && window.MinX <= b.MaxX && b.MinY <= window.MaxY &&
                                   window.MinY <= b.MaxY;
                ASSERT_EQ(marks[i] != 0, meets) << "box " << i << " of " << count << ", window " << w;
            }
        }
    }
}

// Boxes on one line, or all in one point, still make a grid that finds them.
TEST(CaddSpatialIndexTest, DegenerateLayouts)
{
    std::vector<TWorldRect> line;
    // A hundred point boxes along y = 5 at integer x, each with zero width and height.
    for (int i = 0; i < 100; ++i)
        line.push_back(Box(i, 5, i, 5));
    TCaddSpatialIndex index;
    index.Build(line);
    std::vector<std::uint8_t> marks;
    // x from 10 to 12 holds the points 10, 11 and 12, with both ends included.
    EXPECT_EQ(index.Mark(Box(10, 0, 12, 10), marks), 3u);
    EXPECT_EQ(Marked(marks), "10 11 12");
    // The same x range just above y = 5 finds nothing.
    EXPECT_EQ(index.Mark(Box(10, 6, 12, 10), marks), 0u);

    // Rebuilt in place: ten boxes at one point replace the line.
    index.Build(std::vector<TWorldRect>(10, Box(3, 3, 3, 3)));
    EXPECT_EQ(index.Mark(Box(0, 0, 5, 5), marks), 10u);
    EXPECT_EQ(index.Mark(Box(4, 4, 5, 5), marks), 0u);
    // After an empty build, Mark returns zero and resizes the marks to nothing.
    index.Build({});
    EXPECT_EQ(index.Mark(Box(0, 0, 5, 5), marks), 0u);
    EXPECT_TRUE(marks.empty());
}

// A drawing of a few kinds of entity, added the same way to any document.
using TAddEntity = std::function<void(TCaddDocument&)>;

std::vector<TAddEntity> SampleEntities()
{
    // Seeded, so every call makes the same drawing as fresh function objects that add identical
    // entities.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-20.0, 120.0);
    std::uniform_real_distribution<double> length(0.2, 30.0);
    std::uniform_real_distribution<double> angle(0.0, 2 * std::numbers::pi);
    std::vector<TAddEntity> entities;
    for (int i = 0; i < 60; ++i) {
        const double x = place(random), y = place(random), a = angle(random), l = length(random);
        const double x2 = x + l * std::cos(a), y2 = y + l * std::sin(a);
        const double height = length(random) / 4;
        // The alignment cycles through the first three enumerators; every fourth text has two
        // lines of wide letters.
        const auto alignment = static_cast<TTextAlignment>(i % 3);
        const QString text = i % 4 ? QStringLiteral("P%1").arg(i * 37) : QStringLiteral("STAZ WWW\n\rMMMM");
        // Each of the 60 rounds adds six entities: a line, a circle through (x2,y2), an arc bent
        // off the chord's midpoint, a rectangle, and the text twice, making 360 before the
        // reaching texts.
        entities.push_back([=](TCaddDocument& d) { d.AddLine(kColourRed, 0, x, y, x2, y2, false, true, i); });
        entities.push_back([=](TCaddDocument& d) { d.AddCircle(kColourRed, 0, x, y, x2, y2, false, true, i); });
        entities.push_back([=](TCaddDocument& d) {
            d.AddArc(kColourRed, 0, x, y, (x + x2) / 2 + l / 3, (y + y2) / 2 - l / 4, x2, y2, false, true, i);
        });
        entities.push_back([=](TCaddDocument& d) { d.AddRect(kColourRed, false, x, y, x2, y2, true, i); });
        entities.push_back([=](TCaddDocument& d) {
            d.AddText(alignment, text, x, y, height, a, kColourRed, false, true, true, i);
        });
        entities.push_back([=](TCaddDocument& d) {
            d.AddText(alignment, text, x, y, 12.0, a, kColourRed, false, true, false, i);  // 12 pixels high
        });
    }
    // Texts anchored outside the window (40, 40)-(62, 54), reaching into it by their width or their lines.
    const struct
    {
        TTextAlignment Alignment;
        double X, Y, Angle;
        QString Text;
    } reaching[] = {
        {TTextAlignment::Left, 30, 47, 0.0, QStringLiteral("MMMMMMMM")},
        {TTextAlignment::Right, 72, 47, 0.0, QStringLiteral("MMMMMMMM")},
        {TTextAlignment::Centre, 51, 30, std::numbers::pi / 2, QStringLiteral("WWWWWWWWWWWW")},
        {TTextAlignment::Left, 51, 64, -std::numbers::pi / 2, QStringLiteral("MMMMMMMM")},
        {TTextAlignment::Left, 51, 32, 0.0, QStringLiteral("1\n\r2\n\r3\n\r4\n\r5\n\r6\n\r7")},
    };
    // Each of these is anchored outside the window (40,40)-(62,54), so only its width or its lines
    // bring it into the window.
    for (const auto& text : reaching)
        entities.push_back([=](TCaddDocument& d) {
            d.AddText(text.Alignment, text.Text, text.X, text.Y, 2.0, text.Angle, kColourRed, false, true, true, 0);
        });
    return entities;
}

std::unique_ptr<TCaddDocument> NewDocument(QSize box, const TWorldRect& window)
{
    // Set up like the painter fixture, with text measured by the font and no axes or grid, so a
    // blank view stays black.
    auto document = std::make_unique<TCaddDocument>();
    document->SetBoxSize(box);
    document->SetTextMeasure(FontTextWidth);
    document->CartesianAxis = false;
    document->SetGridOptions({.DrawGrid = false});
    document->SetWindow(window);
    return document;
}

// Whether an entity leaves a pixel in the view of `window` in a box of `box` pixels, whatever the search
// for what shows leaves out: it is painted alone in a view three times as wide and high around the same
// centre at the same scale, whose middle is the view.
bool ShowsAlone(const TAddEntity& add, QSize box, const TWorldRect& window)
{
    // scale is pixels per unit along x; each window used has the inner box's aspect ratio, for
    // example 110 by 70 in 220 by 140, so the same scale holds along y.
    const QSize inner = box - QSize(2 * TCaddViewport::kMargin, 2 * TCaddViewport::kMargin);
    const double scale = inner.width() / window.Width();
    // The big view keeps the same centre and scale, so its middle box-sized square maps onto the
    // original view pixel for pixel, margins included.
    const QSize bigBox = 3 * box;
    const double halfWidth = (bigBox.width() - 2 * TCaddViewport::kMargin) / scale / 2;
    const double halfHeight = (bigBox.height() - 2 * TCaddViewport::kMargin) / scale / 2;
    const double centreX = (window.MinX + window.MaxX) / 2;
    const double centreY = (window.MinY + window.MaxY) / 2;
    auto document = NewDocument(bigBox, Box(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth,
                                            centreY + halfHeight));
    add(*document);
    QImage image(bigBox, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintView(painter, *document);
    painter.end();
    // Only the middle square is scanned; anything there that is not black must be the entity,
    // since the document holds nothing else.
    for (int y = box.height(); y < 2 * box.height(); ++y)
        for (int x = box.width(); x < 2 * box.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return true;
    return false;
}

// Whatever the painter draws of an entity, the document finds it in the window of the view.
TEST(CaddSpatialIndexTest, TheDocumentFindsEveryEntityThatShows)
{
    test::EnsureTestApplication();
    const QSize box(240, 160);  // 220 by 140 inside the margins: the windows below fill it
    const std::vector<TAddEntity> entities = SampleEntities();
    const TWorldRect windows[] = {Box(0, 0, 110, 70), Box(40, 40, 62, 54), Box(90, -10, 134, 18), Box(-5, 70, 17, 84)};
    int shown = 0;
    for (const TWorldRect& window : windows) {
        // Every entity goes into one document, whose search must find each entity that shows.
        auto whole = NewDocument(box, window);
        for (const TAddEntity& add : entities)
            add(*whole);
        ASSERT_EQ(whole->Entities().size(), entities.size()) << "every entity is kept";
        // The search window is the view widened by ten pixels on every side; screen y grows
        // downwards, so the bottom-left corner gives the low world point.
        const QPointF low = whole->ScreenToWorld(-10, box.height() + 10);
        const QPointF high = whole->ScreenToWorld(box.width() + 10, -10);
        std::vector<std::uint8_t> marks;
        const std::size_t found = whole->MarkEntitiesMeeting(Box(low.x(), low.y(), high.x(), high.y()), marks);
        // The search must leave some entities out, otherwise marking everything would pass.
        EXPECT_LT(found, entities.size()) << "some are left out";
        for (std::size_t i = 0; i < entities.size(); ++i) {
            // Entities that leave no pixel in the view when painted alone are skipped; for the
            // rest, a missing mark fails.
            if (!ShowsAlone(entities[i], box, window))
                continue;
            ++shown;
            EXPECT_TRUE(marks[i]) << "entity " << i << " shows in window " << window.MinX << "," << window.MinY;
        }
    }
    // More than 100 showing entity-window pairs are required across the four windows, so the check
    // cannot pass with nothing to check.
    EXPECT_GT(shown, 100) << "the drawing shows something";
}

}  // namespace
}  // namespace pelmora
