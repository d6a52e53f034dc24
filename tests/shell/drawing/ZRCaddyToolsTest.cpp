/*
 * Drives the view's tools the way a person would, with simulated moves, presses and releases on
 * the paint box, and checks the resulting window, cursor, pixels, option buttons and distance box.
 * ZRCaddyToolsTest builds a 420 by 400 view holding one red line from (0,0) to (40,40), zoomed to
 * its extents. DistanceToolTest builds the drawing frame over three coordinate rows and measures
 * between them with the Distance tool. Tools that wait for points stay checked until a right click
 * or another tool ends them, and starting a tool in one view ends the tool running in another.
 */
#include "shell/drawing/CoordCad.h"
#include "shell/drawing/ZRCaddy.h"
#include "shell/drawing/ZRCaddyDst.h"

#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// The mouse as a person moves it over the paint box.
void Press(QWidget* box, Qt::MouseButton button, QPoint at)
{
    // Moves there first, so the press does not arrive from wherever the pointer last was.
    QTest::mouseMove(box, at);
    QTest::mousePress(box, button, Qt::NoModifier, at);
}
void Drag(QWidget* box, Qt::MouseButton button, QPoint from, QPoint to)
{
    Press(box, button, from);
    // A halfway move makes the drag reach the view in steps, as a real drag does, rather than as
    // one jump.
    QTest::mouseMove(box, (from + to) / 2);
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, button, Qt::NoModifier, to);
}
void LeftClick(QWidget* box, QPoint at)
{
    Press(box, Qt::LeftButton, at);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
}

class ZRCaddyToolsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // Every test starts from the window fitted to this line, so world points map to known pixels.
    ZRCaddyToolsTest()
    {
        mCad.resize(420, 400);
        mCad.show();
        mCad.AddLine(kColourRed, 0, 0, 0, 40, 40, true, true, 0);
        mCad.ZoomToExtents();
    }

    QWidget* Box() const { return mCad.PaintBox(); }
    QPoint Pixel(double x, double y) const { return mCad.WorldToScreen(x, y); }

    TZRCaddy mCad;
};

TEST_F(ZRCaddyToolsTest, ButtonsPanZoomAndZoomWindowMoveTheView)
{
    struct TRow { const char* Name; TToolButton Button; double Width; };
    // Zoom in and zoom out each act once on the fitted window, to widths 30 and 50, and leave
    // their buttons unchecked.
    const TRow rows[] = {{"zoom in", TToolButton::tbZoomIn, 30.0}, {"zoom out", TToolButton::tbZoomOut, 50.0}};
    for (const TRow& row : rows) {
        mCad.ZoomToExtents();
        mCad.ToolAction(row.Button)->trigger();
        EXPECT_DOUBLE_EQ(mCad.Document().Viewport().Window().Width(), row.Width) << row.Name;
        EXPECT_FALSE(mCad.ToolAction(row.Button)->isChecked()) << row.Name;
    }

    mCad.ZoomToExtents();
    mCad.ToolAction(TToolButton::tbPan)->trigger();
    EXPECT_TRUE(mCad.ToolAction(TToolButton::tbPan)->isChecked());
    // With Pan, a drag of 50 pixels right and 30 up moves the world point under the pointer by the
    // same pixels.
    const QPoint from = Pixel(20, 20);
    Drag(Box(), Qt::LeftButton, from, from + QPoint(50, -30));
    EXPECT_EQ(Pixel(20, 20), from + QPoint(50, -30)) << "the drawing follows the pointer";

    // Choosing Zoom Window unchecks Pan. Its two clicks are opposite corners, here top-right then
    // bottom-left, and the window becomes that rectangle within 0.2 for pixel rounding; the tool
    // then unchecks itself.
    mCad.ToolAction(TToolButton::tbZoomWin)->trigger();
    EXPECT_FALSE(mCad.ToolAction(TToolButton::tbPan)->isChecked());
    LeftClick(Box(), Pixel(30, 12));
    LeftClick(Box(), Pixel(10, 2));
    const TWorldRect& window = mCad.Document().Viewport().Window();
    EXPECT_NEAR(window.MinX, 10, 0.2);
    EXPECT_NEAR(window.MaxX, 30, 0.2);
    EXPECT_NEAR(window.MinY, 2, 0.2);
    EXPECT_NEAR(window.MaxY, 12, 0.2);
    EXPECT_FALSE(mCad.ToolAction(TToolButton::tbZoomWin)->isChecked());
}

TEST_F(ZRCaddyToolsTest, MiddleDragPansInAnyToolAndTheReadOutFollows)
{
    // A snap step of 1 by 1 makes the read-out below land on whole numbers.
    mCad.SetSnapOptions({.Snap = true, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
    mCad.ToolAction(TToolButton::tbZoomWin)->trigger();
    const QPoint from = Pixel(10, 10);
    const QPointF grabbed = mCad.ScreenToWorld(from.x(), from.y());
    // A middle drag pans even while Zoom Window runs, and the tool keeps waiting for its corners.
    Drag(Box(), Qt::MiddleButton, from, from + QPoint(-40, 25));
    EXPECT_EQ(Pixel(grabbed.x(), grabbed.y()), from + QPoint(-40, 25));
    EXPECT_TRUE(mCad.ToolAction(TToolButton::tbZoomWin)->isChecked()) << "the tool still waits";
    QTest::mouseMove(Box(), Pixel(12.2, 33.8));
    // (12.2, 33.8) snaps to (12, 34) and shows with three decimals.
    EXPECT_EQ(mCad.ReadOutText(), QStringLiteral("12.000 , 34.000")) << "snapped to the whole step";
}

TEST_F(ZRCaddyToolsTest, CrossHairIsDrawnInvertedAtThePointer)
{
    const QPoint at(100, 100);  // empty black space
    QTest::mouseMove(Box(), at);
    const QImage image = Box()->grab().toImage();
    // The cross-hair's arms reach ten pixels from the pointer, inverted from black to white; the
    // eleventh pixel is background again.
    EXPECT_EQ(image.pixel(at + QPoint(10, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(at + QPoint(0, -10)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(at + QPoint(11, 0)), qRgb(0, 0, 0));
    // The system cursor is hidden while the cross-hair shows; Pan switches it to an open hand.
    EXPECT_EQ(Box()->cursor().shape(), Qt::BlankCursor);
    mCad.ToolAction(TToolButton::tbPan)->trigger();
    EXPECT_EQ(Box()->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ZRCaddyToolsTest, StopToolsAndAnotherViewEndTheRunningTool)
{
    TZRCaddy other;
    other.resize(300, 300);
    other.show();
    // Distance is added to the default buttons so it can be triggered.
    mCad.SetToolButtons(kDefaultToolButtons | TToolButton::tbDist);
    mCad.ToolAction(TToolButton::tbDist)->trigger();
    // One Distance click leaves the tool waiting for its second point, so the view is not
    // Available.
    LeftClick(Box(), Pixel(5, 5));
    EXPECT_FALSE(mCad.Available());
    // Starting Pan on the other view ends this view's Distance and frees it.
    other.ToolAction(TToolButton::tbPan)->trigger();
    EXPECT_TRUE(mCad.Available()) << "the other view took the tools";
    EXPECT_FALSE(mCad.ToolAction(TToolButton::tbDist)->isChecked());
    EXPECT_TRUE(other.ToolAction(TToolButton::tbPan)->isChecked());
    // StopTools is called on this view, yet it ends Pan on the other view, the one running a tool.
    mCad.StopTools();
    EXPECT_FALSE(other.ToolAction(TToolButton::tbPan)->isChecked()) << "StopTools ends the active view's tool";
}

// Each separator of the tool bar shows while a button of the group above it does; without any tool
// button the bar goes, without any option the bottom strip goes.
TEST_F(ZRCaddyToolsTest, ToolBarSeparatorsFollowTheirGroups)
{
    using B = TToolButton;
    struct TRow
    {
        const char* Name;
        TToolButtons Buttons;
        const char* Separators;  // after Select, after Line/Arc/Circle, after Delete, before Distance/Info
    };
    // The set with every tool is the low 12 bits; the default set comes last to show that hidden
    // separators come back.
    const TRow rows[] = {
        {"the default set", kDefaultToolButtons, "1110"},
        {"every tool", TToolButtons::fromInt((1 << 12) - 1), "1111"},
        {"the drawing frame's set", B::tbPan | B::tbZoomIn | B::tbZoomOut | B::tbZoomAll | B::tbZoomWin | B::tbDist,
         "0001"},
        {"only Circle of its group", B::tbCircle | B::tbPan, "0100"},
        {"Info without Distance", B::tbInfo | B::tbZoomAll, "0001"},
        {"the default set again", kDefaultToolButtons, "1110"},
    };
    for (const TRow& row : rows) {
        mCad.SetToolButtons(row.Buttons);
        std::string shown;
        for (QAction* separator : mCad.ToolSeparators())
            shown += separator->isVisible() ? '1' : '0';
        EXPECT_EQ(shown, row.Separators) << row.Name;
        EXPECT_TRUE(mCad.findChild<QToolBar*>(QStringLiteral("tbCommands"))->isVisible()) << row.Name;
    }
    // An empty button set hides the whole command bar; an empty option set hides the bottom strip,
    // and one option shows it again.
    mCad.SetToolButtons({});
    EXPECT_FALSE(mCad.findChild<QToolBar*>(QStringLiteral("tbCommands"))->isVisible());
    mCad.SetOptionsButtons({});
    EXPECT_FALSE(mCad.findChild<QWidget*>(QStringLiteral("pnlBottom"))->isVisible());
    mCad.SetOptionsButtons(TOptionsButton::obCoords);
    EXPECT_TRUE(mCad.findChild<QWidget*>(QStringLiteral("pnlBottom"))->isVisible());
}

// The option buttons switch their options; the grid and the axes show at once.
TEST_F(ZRCaddyToolsTest, OptionButtonsSwitchTheirOptions)
{
    // All four options start off, so each trigger below turns one on.
    mCad.SetGridOptions({.DrawGrid = false, .GridStepX = 1.0F, .GridStepY = 1.0F});
    mCad.SetSnapOptions({.Snap = false, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
    mCad.SetCartesianAxis(false);
    mCad.SetOrtho(false);
    const auto button = [this](const char* name) { return mCad.findChild<QAction*>(QLatin1String(name)); };
    // Runs pending events first, so the repaint after a toggle is in the grab.
    const auto axisPixel = [this] {
        QApplication::processEvents();
        const QPoint origin = Pixel(0, 0);
        return Box()->grab().toImage().pixel(origin.x() + 40, origin.y());  // on the X axis, off the drawn line
    };
    EXPECT_EQ(axisPixel(), qRgb(0, 0, 0));
    button("btnAxis")->trigger();
    EXPECT_TRUE(mCad.CartesianAxis());
    EXPECT_NE(axisPixel(), qRgb(0, 0, 0)) << "the axes are drawn";
    button("btnOrtho")->trigger();
    EXPECT_TRUE(mCad.Ortho());
    button("btnSnap")->trigger();
    EXPECT_TRUE(mCad.Document().SnapOptions().Snap);
    button("btnGrid")->trigger();
    EXPECT_TRUE(mCad.Document().GridOptions().DrawGrid);
    // Each button is now checked; a second trigger unchecks it and turns its option off.
    for (const char* name : {"btnAxis", "btnOrtho", "btnSnap", "btnGrid"}) {
        EXPECT_TRUE(button(name)->isChecked()) << name;
        button(name)->trigger();
        EXPECT_FALSE(button(name)->isChecked()) << name;
    }
    EXPECT_FALSE(mCad.CartesianAxis());
    EXPECT_FALSE(mCad.Ortho());
    EXPECT_FALSE(mCad.Document().SnapOptions().Snap);
    EXPECT_FALSE(mCad.Document().GridOptions().DrawGrid);
}

// Drawing with the mouse on the view: a line drawn with Line shows red at once, Delete takes it away
// again, and Info tells the owner's Id and where on the screen the click was.
TEST_F(ZRCaddyToolsTest, DrawingToolsWorkOnThePaintBox)
{
    // Shows all twelve tools and turns snap off, so clicked points stay where they are made.
    mCad.SetToolButtons(TToolButtons::fromInt((1 << 12) - 1));
    mCad.SetSnapOptions({.Snap = false, .SnapStepX = 1.0F, .SnapStepY = 1.0F});
    // Grabs the box after pending paints and checks for pure red at a world point.
    const auto red = [this](double x, double y) {
        QApplication::processEvents();
        return QColor(Box()->grab().toImage().pixel(Pixel(x, y))) == QColor(Qt::red);
    };
    mCad.ToolAction(TToolButton::tbLine)->trigger();
    EXPECT_TRUE(mCad.ToolAction(TToolButton::tbLine)->isChecked());
    EXPECT_FALSE(red(30, 5));
    // Two clicks with Line draw a segment from (25,5) to (35,5), a second entity beside the
    // fixture's line.
    LeftClick(Box(), Pixel(25, 5));
    LeftClick(Box(), Pixel(35, 5));
    QTest::mouseMove(Box(), Pixel(10, 30));  // the cross-hair away from the line
    EXPECT_TRUE(red(30, 5)) << "the segment shows";
    ASSERT_EQ(mCad.Document().Entities().size(), 2u);
    mCad.ToolAction(TToolButton::tbCircle)->trigger();
    // One click sets the circle's centre; the right click below comes before any radius, so no
    // entity is added.
    LeftClick(Box(), Pixel(10, 30));
    QTest::mouseMove(Box(), Pixel(14, 33));  // the circle's rubber band follows the pointer
    const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        mCad.grab().save(folder + QStringLiteral("/drawing-tools.png"));
    QTest::mouseClick(Box(), Qt::RightButton, Qt::NoModifier, Pixel(14, 33));
    EXPECT_EQ(mCad.Document().Entities().size(), 2u) << "a right click drops the circle's centre";
    // Line runs again, so choosing Delete has a drawing tool to uncheck.
    mCad.ToolAction(TToolButton::tbLine)->trigger();

    mCad.ToolAction(TToolButton::tbDelete)->trigger();
    EXPECT_FALSE(mCad.ToolAction(TToolButton::tbLine)->isChecked());
    EXPECT_FALSE(mCad.ToolAction(TToolButton::tbCircle)->isChecked());
    // A click on the segment at (30,5) deletes it, leaving only the fixture's line.
    LeftClick(Box(), Pixel(30, 5));
    QTest::mouseMove(Box(), Pixel(10, 30));
    EXPECT_FALSE(red(30, 5)) << "deleted";
    EXPECT_EQ(mCad.Document().Entities().size(), 1u);

    std::vector<std::pair<QPoint, std::int32_t>> told;
    // Records each report: the click in global screen coordinates and the Id of the entity hit.
    mCad.OnInfoObject = [&told](QObject*, int x, int y, std::int32_t id) { told.emplace_back(QPoint(x, y), id); };
    mCad.ToolAction(TToolButton::tbInfo)->trigger();
    // One pixel right of (20,20) on the fixture's diagonal line, whose Id is 0.
    const QPoint onLine = Pixel(20, 20) + QPoint(1, 0);
    LeftClick(Box(), onLine);
    // The right click ends Info, so the third click reports nothing and the view returns to Select
    // mode.
    QTest::mouseClick(Box(), Qt::RightButton, Qt::NoModifier, Pixel(20, 20));
    LeftClick(Box(), onLine);
    ASSERT_EQ(told.size(), 1u) << "the right click ended the tool";
    EXPECT_EQ(told[0].first, Box()->mapToGlobal(onLine));
    EXPECT_EQ(told[0].second, 0);
    EXPECT_TRUE(mCad.ToolAction(TToolButton::tbSelect)->isChecked());
    EXPECT_TRUE(mCad.SelectedMode());
}

// The drawing frame over the coordinate table, measuring between two points 30.48 m apart.
class DistanceToolTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    DistanceToolTest()
    {
        App().ProgPref = &mPref;
        mPref.DimSimb = 1;
        mPref.DimText = 1;
        AddPoint("S1", "S1", 1'500'040.0, 5'000'010.0);  // a station: snapped on its circle only
        AddPoint("101", "S1", 1'500'010.0, 5'000'020.0);
        AddPoint("102", "S1", 1'500'028.288, 5'000'044.384);  // 18.288 east, 24.384 north of 101: 30.48 m
        mFrame.resize(520, 420);
        mFrame.show();
        // The drawing is laid out for the paint box's final size, so the frame settles first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&mFrame));
        QApplication::processEvents();
    }
    ~DistanceToolTest() override
    {
        // Frees a distance box still open at the end of a test, before the frame goes.
        if (TfrmShowDist* form = mFrame.cadCad()->DistanceForm())
            delete form;
        App().ProgPref = nullptr;
    }

    void AddPoint(const char* name, const char* station, double e, double n)
    {
        TCoordRec row;
        InitCoordRec(row);
        row.PointName = name;
        row.StationName = station;
        row.Point.X = e;
        row.Point.Y = n;
        mTables.Coord().Add(row);
    }

    // Measures from near the first point to near the second, both clicks two pixels off.
    TfrmShowDist* Measure(int first, int second)
    {
        TZRCaddy* cad = mFrame.cadCad();
        // Points are stored in metres and drawn in the user's unit, so they are scaled by the
        // factor for 1 m before mapping to the screen.
        const double unit = mPref.FromMetres(1.0);
        const auto near = [&](int row) {
            const TCoordRec& point = mTables.Coord().Row(row);
            // Two pixels right and one up of the point; a click there is expected to snap onto the
            // point itself.
            return cad->WorldToScreen(point.Point.X * unit, point.Point.Y * unit) + QPoint(2, -1);
        };
        LeftClick(cad->PaintBox(), near(first));
        LeftClick(cad->PaintBox(), near(second));
        return cad->DistanceForm();
    }

    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    TProgPref mPref{mFolder.Path()};
    // Captions 1 to 3 under the distance box's tag; the second test expects caption 1 on the box's
    // first label.
    test::TInstalledMessages mMessages{{{TfrmShowDist::kTag, 1, QStringLiteral("Distanza:"), QStringLiteral("t:1")},
                                        {TfrmShowDist::kTag, 2, QStringLiteral("Distanza X:"), QStringLiteral("t:2")},
                                        {TfrmShowDist::kTag, 3, QStringLiteral("Distanza Y:"), QStringLiteral("t:3")}}};
    // Declared last, so it is built after, and destroyed before, the tables, preferences and
    // messages above it.
    TfraCad mFrame;
};

TEST_F(DistanceToolTest, SnappedPointsGiveTheDistanceInTheUsersUnits)
{
    struct TRow { const char* Name; std::uint8_t Unit; const char* Distance; const char* DeltaX; const char* DeltaY; };
    const TRow rows[] = {
        {"metres", 0, "30.480 ", "18.288 ", "24.384 "},
        {"feet", 1, "100.000 ", "60.000 ", "80.000 "},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        mPref.DistUM = row.Unit;
        mFrame.RefreshDrawing();
        TZRCaddy* cad = mFrame.cadCad();
        cad->ToolAction(TToolButton::tbDist)->trigger();
        // Once Distance runs, the view is no longer Available.
        EXPECT_FALSE(cad->Available());
        TfrmShowDist* form = Measure(1, 2);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->stDist->text(), QString::fromLatin1(row.Distance));
        EXPECT_EQ(form->stDistX->text(), QString::fromLatin1(row.DeltaX));
        EXPECT_EQ(form->stDistY->text(), QString::fromLatin1(row.DeltaY));
        // The box opens at the screen spot of the second, snapped point, not at the click two
        // pixels off it.
        EXPECT_EQ(form->pos(), cad->PaintBox()->mapToGlobal(cad->WorldToScreen(
                                   1'500'028.288 * mPref.FromMetres(1.0), 5'000'044.384 * mPref.FromMetres(1.0))));
        // The close picture frees the box, yet Distance stays checked for another measurement;
        // only the right click ends it.
        QTest::mouseClick(form->imgClose, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(cad->DistanceForm(), nullptr) << "the close picture closes and frees the box";
        EXPECT_TRUE(cad->ToolAction(TToolButton::tbDist)->isChecked()) << "ready for the next measurement";
        QTest::mouseClick(cad->PaintBox(), Qt::RightButton);
        EXPECT_TRUE(cad->Available());
        EXPECT_FALSE(cad->ToolAction(TToolButton::tbDist)->isChecked());
    }
}

TEST_F(DistanceToolTest, BoxBlocksTheNextMeasurementUntilClosed)
{
    mFrame.RefreshDrawing();
    TZRCaddy* cad = mFrame.cadCad();
    cad->ToolAction(TToolButton::tbDist)->trigger();
    // Measuring from 102 back to 101 gives the same positive 30.48.
    TfrmShowDist* form = Measure(2, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text(), QStringLiteral("Distanza:"));
    EXPECT_EQ(form->stDist->text(), QStringLiteral("30.480 "));
    // While the box is open, a click on the drawing starts no new measurement.
    LeftClick(cad->PaintBox(), cad->WorldToScreen(1'500'040.0, 5'000'011.0));
    EXPECT_FALSE(cad->Tools().WaitsForSecondPoint()) << "the open box takes the clicks";

    QImage picture = mFrame.grab().toImage();
    QPainter painter(&picture);
    // The box is a window of its own, so it is painted onto the frame's grab at its place to make
    // one picture.
    painter.drawPixmap(mFrame.mapFromGlobal(form->pos()), form->grab());
    painter.end();
    if (const char* folder = std::getenv("PELMORA_PICTURES"))
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/drawtools-distance.png"));

    // Once the box is closed and its events have run, the next click starts a new measurement.
    form->close();
    QApplication::processEvents();
    LeftClick(cad->PaintBox(), cad->WorldToScreen(1'500'040.0, 5'000'011.0));
    EXPECT_TRUE(cad->Tools().WaitsForSecondPoint()) << "once closed, the next measurement starts";
}

}  // namespace
}  // namespace pelmora
