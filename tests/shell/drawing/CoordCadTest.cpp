/*
 * Checks how the drawing frame turns the coordinate table into entities, a view window and a
 * pointer read-out. A point whose trimmed name equals its trimmed station name becomes one white
 * circle; any other point becomes a red cross of two lines, with an optional red name text beside
 * it. Each fixture installs fresh tables and a preference object kept in a temporary folder, and
 * points the application context at that preference only for the test's life. Tests fill the table
 * with AddPoint, set preference fields, then call RefreshDrawing before reading entities, the
 * window or the read-out, so every change needs a new refresh.
 */
#include "shell/drawing/CoordCad.h"

#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "shell/drawing/ZRCaddy.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QAction>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class CoordCadTest : public ::testing::Test
{
protected:
    // Ensures a test application exists once for the suite, before any fixture builds its widgets.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // Members are built before this body runs, so the pointer to mPref is set after mFrame exists;
    // the destructor clears it before any member is destroyed, so no later test sees this object.
    CoordCadTest() { App().ProgPref = &mPref; }
    ~CoordCadTest() override { App().ProgPref = nullptr; }

    // Appends one row with the defaults from InitCoordRec; names are kept as given, blanks
    // included, and east and north go to X and Y in metres.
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

    // Read after each RefreshDrawing; an entity's Id is the row index of the point it was drawn
    // for.
    const std::vector<TEntityItem>& Entities() const { return mFrame.cadCad()->Document().Entities(); }

    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    // Declared after mFolder because members are built in declaration order, so the folder exists
    // when its path is passed here.
    TProgPref mPref{mFolder.Path()};
    TfraCad mFrame;
};

TEST_F(CoordCadTest, StationsAreWhiteCirclesAndOtherPointsRedCrosses)
{
    // The index of a row in this array is also the Id its entities carry, because the points are
    // added in this order.
    struct TRow { const char* Name; const char* Point; const char* Station; TEntityKind Kind; std::int32_t Colour; };
    // Names are compared after trimming blanks but with letter case kept, so "s3" against "S3" is
    // a cross; two empty names do not make a station.
    const TRow rows[] = {
        {"station", "S1", "S1", TEntityKind::Circle, kColourWhite},
        {"equal after trimming", "  S2 ", "S2  ", TEntityKind::Circle, kColourWhite},
        {"letter case differs", "s3", "S3", TEntityKind::Line, kColourRed},
        {"measured point", "101", "S1", TEntityKind::Line, kColourRed},
        {"no names", "", "", TEntityKind::Line, kColourRed},
    };
    // With symbol size 2, a circle's A is 2 and the cross's vertical arm runs 2 either side of the
    // point, a span of 4.
    mPref.DimSimb = 2;
    // Names off, so each point has only its symbol entities: 1 for a circle, 2 for a cross.
    mPref.ViewText = false;
    for (const TRow& row : rows)
        AddPoint(row.Point, row.Station, 10, 20);
    mFrame.RefreshDrawing();
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].Name);
        std::vector<TEntityItem> own;
        for (const TEntityItem& item : Entities())
            if (item.Id == i)
                own.push_back(item);
        // Collects this row's entities by Id, then expects exactly one circle for a station or
        // exactly two lines for a cross.
        ASSERT_EQ(own.size(), rows[i].Kind == TEntityKind::Circle ? 1U : 2U);
        for (const TEntityItem& item : own) {
            EXPECT_EQ(item.Kind, rows[i].Kind);
            EXPECT_EQ(item.Colour, rows[i].Colour);
        }
        if (rows[i].Kind == TEntityKind::Circle)
            EXPECT_DOUBLE_EQ(own[0].A, 2.0);
        else
            EXPECT_DOUBLE_EQ(own[0].P1y - own[0].P2y, 4.0) << "arms as long as the symbol size";
    }
}

TEST_F(CoordCadTest, NamesFeetAndTheFittedView)
{
    mPref.DimSimb = 1;
    mPref.DimText = 3;
    // Unit 1 is feet, so 30.48 m east becomes 100.0 in the drawing, and every entity is placed in
    // that unit.
    mPref.DistUM = 1;
    AddPoint(" P7 ", "S1", 30.48, 0.0);
    mFrame.RefreshDrawing();
    ASSERT_EQ(Entities().size(), 3U);
    // Entities come as the two cross lines first, then the name. The name is trimmed to "P7" and
    // sits 0.2 symbol sizes east, 100 + 0.2 × 1 = 100.2, with height B equal to DimText 3.
    const TEntityItem& text = Entities()[2];
    EXPECT_EQ(text.Kind, TEntityKind::Text);
    EXPECT_EQ(text.Text, QStringLiteral("P7"));
    EXPECT_NEAR(text.P1x, 100.2, 1e-9) << "feet, 0.2 symbol sizes east";
    EXPECT_DOUBLE_EQ(text.B, 3.0);
    EXPECT_EQ(text.Colour, kColourRed);
    EXPECT_NEAR(Entities()[0].P1x, 100.0, 1e-9);
    const TWorldRect& window = mFrame.cadCad()->Document().Viewport().Window();
    // MinX 99 is the end of the cross's left arm, 100 − DimSimb 1, so the fit keeps no margin on
    // that side.
    EXPECT_DOUBLE_EQ(window.MinX, 99.0);
    EXPECT_GT(window.MaxX, 100.2) << "the name's box is part of the extent";

    // With names turned off, a new refresh leaves only the two cross lines.
    mPref.ViewText = false;
    mFrame.RefreshDrawing();
    EXPECT_EQ(Entities().size(), 2U);
}

// The read-out tells where the pointer is in the drawing shown: the drawing of another job does not
// keep the last job's coordinate.
TEST_F(CoordCadTest, TheDrawingOfANewJobDoesNotKeepTheLastReadOut)
{
    mPref.ViewText = false;
    mFrame.resize(400, 300);
    mFrame.show();
    TZRCaddy* cad = mFrame.cadCad();
    AddPoint("1", "", 1000.0, 2000.0);
    AddPoint("2", "", 1100.0, 2100.0);
    mFrame.RefreshDrawing();
    // Moving over the paint box fills the read-out with the pointer's drawing coordinates.
    QTest::mouseMove(cad->PaintBox(), cad->WorldToScreen(1050.0, 2050.0));
    const QString first = cad->ReadOutText();
    EXPECT_FALSE(first.isEmpty());

    // Empties the table by always deleting the first row, then fills it with a job far from the
    // first one.
    while (mTables.Coord().Count() > 0)
        mTables.Coord().Delete(0);
    AddPoint("1", "", 5.0, 7.0);
    AddPoint("2", "", 15.0, 17.0);
    mFrame.RefreshDrawing();
    // After the refresh and before any new move, the read-out is expected to be empty.
    EXPECT_EQ(cad->ReadOutText().toStdString(), "") << "still the last job's " << first.toStdString();

    QTest::mouseMove(cad->PaintBox(), cad->WorldToScreen(8.0, 12.0));
    // The read-out is two numbers joined by " , ", parsed here with the system locale; 0.5 allows
    // for pixel rounding.
    const QStringList shown = cad->ReadOutText().split(QStringLiteral(" , "));
    ASSERT_EQ(shown.size(), 2) << cad->ReadOutText().toStdString();
    EXPECT_NEAR(QLocale::system().toDouble(shown[0]), 8.0, 0.5) << "the pointer in the new drawing";
    EXPECT_NEAR(QLocale::system().toDouble(shown[1]), 12.0, 0.5);
}

TEST_F(CoordCadTest, EmptyTableGivesAnEmptyView)
{
    mFrame.RefreshDrawing();
    EXPECT_TRUE(Entities().empty());
    // With no points there are no entities, and the window's left edge is still expected at −10.
    EXPECT_DOUBLE_EQ(mFrame.cadCad()->Document().Viewport().Window().MinX, -10.0);
}

TEST_F(CoordCadTest, OnePointOnTheNationalGridIsInView)
{
    mPref.ViewText = false;  // a symbol of no size and no name: an extent of no size
    mPref.DimSimb = 0;
    // Coordinates in the millions with an extent of no size must still give a window that holds
    // the point.
    AddPoint("1", "S", 1'512'345.678, 5'034'567.891);
    mFrame.resize(500, 400);
    mFrame.show();
    mFrame.RefreshDrawing();
    const QWidget* box = mFrame.cadCad()->PaintBox();
    const QPoint pixel = mFrame.cadCad()->WorldToScreen(1'512'345.678, 5'034'567.891);
    EXPECT_TRUE(QRect(QPoint(0, 0), box->size()).contains(pixel)) << pixel.x() << ", " << pixel.y();
    // A lone point is expected at the horizontal centre of the paint box, within one pixel.
    EXPECT_NEAR(pixel.x(), box->width() / 2, 1);
}

TEST_F(CoordCadTest, SnapAnswersWithThePointOfAnyOfItsEntities)
{
    mPref.DistUM = 1;
    AddPoint("1", "S", 10.0, 20.0);
    AddPoint("2", "S", 30.48, 60.96);
    mFrame.RefreshDrawing();
    // The last entity is the second point's name, so its Id is 1.
    const TEntityItem& name = Entities().back();
    ASSERT_EQ(name.Kind, TEntityKind::Text);
    double x = 0, y = 0;
    bool snap = false;
    // Snapping on the name's Id gives the point itself, 30.48 m and 60.96 m as 100 and 200 feet,
    // rather than where the text lies.
    mFrame.cadCad()->OnSnapObject(mFrame.cadCad(), name.Id, x, y, snap);
    EXPECT_TRUE(snap);
    EXPECT_NEAR(x, 100.0, 1e-9);
    EXPECT_NEAR(y, 200.0, 1e-9);

    // −1 and 2 lie outside the two rows: the snap flag stays false and the given coordinates are
    // left as they were.
    for (const std::int32_t id : {-1, 2}) {
        double ox = 5, oy = 6;
        bool osnap = false;
        mFrame.cadCadSnapObject(nullptr, id, ox, oy, osnap);
        EXPECT_FALSE(osnap) << "id " << id;
        EXPECT_EQ(ox, 5) << "id " << id;
    }
}

TEST_F(CoordCadTest, ShortMessageGroupDoesNotStopTheRefresh)
{
    // A drawing group with a single text, number 1, far fewer than the view's tool texts.
    test::TInstalledMessages messages{{{kDrawingGroup, 1, QStringLiteral("Tutto"), QStringLiteral("t:1")}}};
    AddPoint("1", "S", 1.0, 2.0);
    EXPECT_NO_THROW(mFrame.RefreshDrawing());
    EXPECT_EQ(Entities().size(), 3U);
    // The one text given becomes the first hint, Zoom All's; the distance hint, missing from the
    // group, keeps its design text.
    EXPECT_EQ(mFrame.cadCad()->ToolAction(TToolButton::tbZoomAll)->toolTip(), QStringLiteral("Tutto"));
    EXPECT_EQ(mFrame.cadCad()->ToolAction(TToolButton::tbDist)->toolTip(), DrawingDesignTexts()[kHintDistance]);
}

}  // namespace
}  // namespace pelmora
