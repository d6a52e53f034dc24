#include "FramesFixture.h"

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CodesFrame.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"
#include "support/ScopedLocale.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace pelmora::test {
namespace {

class TableFramesWidgetTest : public TFramesFixture
{
protected:
    TableFramesWidgetTest() { EnsureTestApplication(); }

    // Shows the frame as the active window, so that keys reach the grid.
    static void Show(QWidget& frame, int width)
    {
        frame.resize(width, 300);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    static QString Cell(TTableFrame& frame, int dataCol, int dataRow)
    {
        return frame.Grid()->IndexAt(dataCol, dataRow).data().toString();
    }

    // Puts the cursor on the cell and types the text into it as a user would, ending with Enter.
    static void TypeInto(TTableFrame& frame, int dataCol, int dataRow, const QString& text)
    {
        TZRGrid* grid = frame.Grid();
        grid->SetCurrentCell(dataCol, dataRow);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grid) << "no cell editor opened";
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view ends the edit through a queued call
    }

    void AddMeasure(std::string_view point, bool withSlopeDist)
    {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.PointName = point;
        rec.V = {true, 100.0};
        rec.SlopeDist = {withSlopeDist, 10.0};
        Tables().FieldBook().Add(rec);
    }

    void AddPoint(std::string_view point, double x, double y)
    {
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = point;
        rec.Point.X = x;
        rec.Point.Y = y;
        Tables().Coord().Add(rec);
    }
};

TEST_F(TableFramesWidgetTest, TheFieldBookFrameShowsItsRowsInTheViewOfTheFirstRow)
{
    AddMeasure("P1", false);
    AddMeasure("P2", true);
    TfraTbLibretto frame;
    Show(frame, 900);
    frame.RefreshFieldBook();

    EXPECT_EQ(frame.Grid()->Rows(), 2);
    EXPECT_EQ(Cell(frame, 4, 1), "P1");
    EXPECT_EQ(Cell(frame, 4, 2), "P2");
    EXPECT_EQ(frame.ViewTabs()->count(), 2);
    EXPECT_EQ(frame.ViewTabs()->tabText(0), "Zenit e distanza inclinata");
    EXPECT_EQ(frame.ViewTabs()->currentIndex(), 1);
    EXPECT_FALSE(frame.Grid()->Column(8).Visible);
    EXPECT_TRUE(frame.Grid()->Column(10).Visible);

    // Choosing the other tab shows the other pair of columns.
    frame.ViewTabs()->setCurrentIndex(0);
    EXPECT_TRUE(frame.Grid()->Column(8).Visible);
    EXPECT_FALSE(frame.Grid()->Column(10).Visible);
    EXPECT_EQ(frame.Grid()->Column(2).Heading, "Stazione");
}

TEST_F(TableFramesWidgetTest, TypingIntoACellStoresTheValueInTheUsersUnit)
{
    TScopedDefaultLocale comma(kCommaLocale);
    Pref().DistUM = 1;
    AddMeasure("P1", true);
    TfraTbLibretto frame;
    Show(frame, 900);
    frame.RefreshFieldBook();

    TypeInto(frame, 3, 1, QStringLiteral("12,5"));
    const TFieldBookRec& rec = Tables().FieldBook().Row(0);
    EXPECT_TRUE(rec.InstrumentHeight.Valid);
    EXPECT_NEAR(rec.InstrumentHeight.Value, 3.81, 1e-9);
    EXPECT_EQ(Cell(frame, 3, 1), "12,500");
}

TEST_F(TableFramesWidgetTest, TheCodeDropDownFillsTheDescription)
{
    AddCode("AL", "Albero");
    AddCode("MU", "Muro");
    AddPoint("P1", 1.0, 2.0);
    TfraTbCoord frame;
    Show(frame, 700);
    frame.RefreshCoordinates();

    TZRGrid* grid = frame.Grid();
    grid->SetCurrentCell(3, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto* combo = grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr) << "no code list opened";
    combo->showPopup();
    EXPECT_EQ(combo->count(), 2);
    combo->hidePopup();
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();

    const TCoordRec& rec = Tables().Coord().Row(0);
    EXPECT_EQ(rec.Code.Str(), Padded("MU", 15));
    EXPECT_EQ(rec.Description.Str(), Padded("Muro", 70));
    EXPECT_EQ(Cell(frame, 7, 1), "Muro");
}

TEST_F(TableFramesWidgetTest, TheCoordinatesFrameRefusesABadEastingAndAddsTypedRows)
{
    AddPoint("P1", 100.0, 200.0);
    TfraTbCoord frame;
    Show(frame, 700);
    frame.RefreshCoordinates();
    EXPECT_EQ(frame.Grid()->Column(4).Heading, "E");
    EXPECT_EQ(Cell(frame, 4, 1), "100.000");

    TypeInto(frame, 4, 1, QString());
    EXPECT_EQ(Tables().Coord().Row(0).Point.X, 100.0);
    EXPECT_EQ(Cell(frame, 4, 1), "100.000");

    // The empty row after the last one takes a new point.
    TypeInto(frame, 2, 2, QStringLiteral("P2"));
    ASSERT_EQ(Tables().Coord().Count(), 2);
    EXPECT_EQ(Tables().Coord().Row(1).PointName.Str(), Padded("P2", 15));
    EXPECT_EQ(frame.Grid()->Rows(), 2);
    EXPECT_EQ(Cell(frame, 2, 2), "P2");
}

TEST_F(TableFramesWidgetTest, TheCodesNavigatorHidesFilterAndHelp)
{
    AddCode("AL", "Albero");
    TfraTbCodici codes;
    codes.RefreshCodes();
    EXPECT_EQ(codes.Grid()->Rows(), 1);
    EXPECT_EQ(Cell(codes, 3, 1), "Albero");
    EXPECT_FALSE(codes.Navigator()->VisibleButtons() & NavButtonBit(nbFilter));
    EXPECT_FALSE(codes.Navigator()->VisibleButtons() & NavButtonBit(nbHelp));
    EXPECT_TRUE(codes.Navigator()->VisibleButtons() & NavButtonBit(nbFind));
    EXPECT_TRUE(codes.Navigator()->Caption());

    TfraTbCoord coord;
    EXPECT_TRUE(coord.Navigator()->VisibleButtons() & NavButtonBit(nbFilter));
    EXPECT_FALSE(coord.Navigator()->VisibleButtons() & NavButtonBit(nbHelp));
    EXPECT_EQ(coord.Navigator()->Button(nbLocalMenu)->toolTip(), "Menu locale");
}

}  // namespace
}  // namespace pelmora::test
