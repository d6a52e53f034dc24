#include "FramesWidgetFixture.h"

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CodesFrame.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/grid/GridDialogs.h"
#include "shell/grid/GridRowFilter.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace pelmora::test {
namespace {

class TableFramesWidgetTest : public TFramesWidgetFixture
{
protected:
    // Puts the cursor on the cell and opens its editor with F2, as a user would; null when none opened.
    static QWidget* OpenEditor(TTableFrame& frame, int dataCol, int dataRow)
    {
        TZRGrid* grid = frame.Grid();
        grid->SetCurrentCell(dataCol, dataRow);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        return editor != grid ? editor : nullptr;
    }

    // Types the text into the cell as a user would, ending with Enter.
    static void TypeInto(TTableFrame& frame, int dataCol, int dataRow, const QString& text)
    {
        QWidget* editor = OpenEditor(frame, dataCol, dataRow);
        ASSERT_TRUE(editor) << "no cell editor opened";
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->clear();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view ends the edit through a queued call
    }

    // Opens the cell's editor and leaves it with Enter, typing nothing.
    static void OpenAndLeave(TTableFrame& frame, int dataCol, int dataRow)
    {
        QWidget* editor = OpenEditor(frame, dataCol, dataRow);
        ASSERT_TRUE(editor) << "no cell editor opened";
        if (auto* list = qobject_cast<QComboBox*>(editor->parentWidget()))
            editor = list;  // the code list, not its line
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_FALSE(frame.Grid()->IsEditing());
    }

    // Clicks the cell and types over it, as a user does without opening the editor first; Enter ends it.
    static void TypeOver(TTableFrame& frame, int dataCol, int dataRow, const QString& text)
    {
        TZRGrid* grid = frame.Grid();
        const QRect cell = grid->visualRect(grid->IndexAt(dataCol, dataRow));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        for (const QChar c : text)  // each key where the keyboard's focus is, as the user's keys go
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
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

// The cells show values rounded to the decimals of the preferences: a cell opened and left without
// typing must not store the rounded text back, and a code cell must not replace the row's own
// description from the code table.
TEST_F(TableFramesWidgetTest, ACellOpenedAndLeftWithoutTypingStoresNothing)
{
    AddCode("AL", "Albero");
    TFieldBookRec measure;
    InitFieldBookRec(measure);
    measure.StationName = "S1";
    measure.PointName = "P1";
    measure.Code = "AL";
    measure.InstrumentHeight = {true, 1.23456789};
    measure.Hz = {true, 123.456789123};
    measure.V = {true, 99.87654321987};
    measure.SlopeDist = {true, 123.456789};
    measure.Description = "Pino marittimo presso il cancello";
    Tables().FieldBook().Add(measure);
    TCoordRec point;
    InitCoordRec(point);
    point.PointName = "P1";
    point.Code = "AL";
    point.Point = {1000.123456789, 2000.987654321, true, 12.3456789};
    point.Description = "Quercia secolare";
    Tables().Coord().Add(point);

    for (int angleUnit : {0, 1, 2}) {
        Pref().AngUM = static_cast<std::uint8_t>(angleUnit);
        TfraTbLibretto fieldBook;
        Show(fieldBook, 900);
        fieldBook.RefreshFieldBook();
        const QByteArray before = Bytes(Tables().FieldBook().Row(0));
        for (int dataCol : {2, 3, 4, 5, 6, 7, 8, 11, 12}) {
            SCOPED_TRACE("field book column " + std::to_string(dataCol) + ", angle unit " + std::to_string(angleUnit));
            OpenAndLeave(fieldBook, dataCol, 1);
            EXPECT_EQ(Bytes(Tables().FieldBook().Row(0)), before);
        }
    }

    TfraTbCoord coordinates;
    Show(coordinates, 700);
    coordinates.RefreshCoordinates();
    const QByteArray before = Bytes(Tables().Coord().Row(0));
    for (int dataCol = 2; dataCol <= 7; ++dataCol) {
        SCOPED_TRACE("coordinates column " + std::to_string(dataCol));
        OpenAndLeave(coordinates, dataCol, 1);
        EXPECT_EQ(Bytes(Tables().Coord().Row(0)), before);
    }
    EXPECT_EQ(Cell(coordinates, 7, 1), "Quercia secolare");
    EXPECT_EQ(Tables().Coord().Count(), 1) << "leaving the empty row adds nothing";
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

// Typing on a cell without opening its editor first replaces what the cell holds, in the code column
// too, whose list then fills the description from the code table.
TEST_F(TableFramesWidgetTest, TypingOverACellReplacesItsText)
{
    AddCode("P", "Picchetto");
    AddCode("PZ", "Pozzetto");
    TCoordRec point;
    InitCoordRec(point);
    point.PointName = "P1";
    point.Code = "P";
    point.Point = {100.0, 200.0, true, 5.0};
    point.Description = "Picchetto";
    Tables().Coord().Add(point);
    TfraTbCoord coordinates;
    Show(coordinates, 700);
    coordinates.RefreshCoordinates();

    struct TCase
    {
        int DataCol;
        const char* Typed;
        const char* Shown;  // what the cell shows afterwards
    };
    const TCase cases[] = {
        {2, "Q5", "Q5"},
        {3, "pz", "pz"},
        {4, "7", "7.000"},
        {6, "12", "12.000"},
        {7, "Muro", "Muro"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.DataCol));
        TypeOver(coordinates, c.DataCol, 1, QString::fromLatin1(c.Typed));
        EXPECT_EQ(Cell(coordinates, c.DataCol, 1), QString::fromLatin1(c.Shown));
        if (c.DataCol == 3) {
            EXPECT_EQ(Cell(coordinates, 7, 1), "Pozzetto") << "the code's description";
        }
    }
    const TCoordRec& rec = Tables().Coord().Row(0);
    EXPECT_EQ(rec.Code.Str(), Padded("pz", 15));
    EXPECT_EQ(rec.Point.X, 7.0);

    TFieldBookRec measure;
    InitFieldBookRec(measure);
    measure.PointName = "P1";
    measure.Code = "P";
    Tables().FieldBook().Add(measure);
    TfraTbLibretto fieldBook;
    Show(fieldBook, 900);
    fieldBook.RefreshFieldBook();
    TypeOver(fieldBook, 5, 1, QStringLiteral("pz"));
    EXPECT_EQ(Tables().FieldBook().Row(0).Code.Str(), Padded("pz", 15));
    EXPECT_EQ(Cell(fieldBook, 12, 1), "Pozzetto");
}

// The empty row after the last one adds a record only for an edit that its column takes: a refused
// coordinate or angle leaves the table as it was, and the row stays the empty row to type into.
TEST_F(TableFramesWidgetTest, ARefusedEditOfTheEmptyLastRowAddsNoRecord)
{
    AddPoint("P1", 100.0, 200.0);
    TfraTbCoord coordinates;
    Show(coordinates, 700);
    coordinates.RefreshCoordinates();
    for (const char* typed : {"-", ","}) {
        SCOPED_TRACE(typed);
        TypeOver(coordinates, 4, 2, QString::fromLatin1(typed));
        EXPECT_EQ(Tables().Coord().Count(), 1) << "no point at 0, 0";
        EXPECT_EQ(coordinates.Grid()->Rows(), 1);
        EXPECT_EQ(coordinates.Grid()->model()->rowCount(), 2) << "the row and the empty row";
        EXPECT_EQ(Cell(coordinates, 4, 2), QString());
    }
    TypeOver(coordinates, 2, 2, QStringLiteral("P2"));
    ASSERT_EQ(Tables().Coord().Count(), 2) << "an accepted edit adds the point";
    EXPECT_EQ(Tables().Coord().Row(1).PointName.Str(), Padded("P2", 15));
    EXPECT_EQ(coordinates.Grid()->model()->rowCount(), 3);

    AddMeasure("M1", true);
    TfraTbLibretto fieldBook;
    Show(fieldBook, 900);
    fieldBook.RefreshFieldBook();
    TypeOver(fieldBook, 6, 2, QStringLiteral("d"));
    EXPECT_EQ(Tables().FieldBook().Count(), 1) << "a refused angle adds no measure";
    EXPECT_EQ(fieldBook.Grid()->Rows(), 1);
    EXPECT_EQ(fieldBook.Grid()->model()->rowCount(), 2);
}

// Rows copied from the field book and pasted into the coordinates make no points without a name or a
// position; text from elsewhere gives the points it can, and the user is told what was left out.
TEST_F(TableFramesWidgetTest, APasteAddsNoPointWithoutANameOrAPositionAndTellsWhatItLeftOut)
{
    TRecordingNotifier notices;
    for (const char* point : {"101", "102"}) {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.StationName = "S1";
        rec.InstrumentHeight = {true, 1.5};
        rec.PointName = point;
        rec.Code = "AL";
        rec.Hz = {true, 12.3456};
        rec.V = {true, 99.1234};
        rec.SlopeDist = {true, 25.0};
        Tables().FieldBook().Add(rec);
    }
    AddPoint("P1", 100.0, 200.0);
    TfraTbLibretto fieldBook;
    Show(fieldBook, 900);
    fieldBook.RefreshFieldBook();
    ClickRowNumber(fieldBook, 1);
    ClickRowNumber(fieldBook, 2, Qt::ShiftModifier);
    ASSERT_EQ(fieldBook.Grid()->Core().SelectedCount(), 2);
    PressCtrl(fieldBook, Qt::Key_C);
    ASSERT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("S1\t1.500\t101\t")));

    TfraTbCoord coordinates;
    Show(coordinates, 700);
    coordinates.RefreshCoordinates();
    PressCtrl(coordinates, Qt::Key_V);
    EXPECT_EQ(Tables().Coord().Count(), 1) << "the station's name and a point name as easting give no point";
    EXPECT_EQ(coordinates.Grid()->Rows(), 1);
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0].kind, TNoticeKind::Warning);
    EXPECT_EQ(notices.Notices()[0].text, PasteNotTaken(0, 2, 0, 0))
        << "a code as northing is refused: each row is told once, under that reason";

    notices.Clear();
    QApplication::clipboard()->setText(QStringLiteral("P5\tAL\t10\t20\t\tMuro\tresto\r\n"
                                                      "\tAL\t11\t21\r\n"
                                                      "P6\tAL\t-\t22\r\n"
                                                      "P7\t\t12\t23\r\n"));
    PressCtrl(coordinates, Qt::Key_V);
    ASSERT_EQ(Tables().Coord().Count(), 3);
    EXPECT_EQ(Tables().Coord().Row(1).PointName.Str(), Padded("P5", 15));
    EXPECT_EQ(Tables().Coord().Row(1).Point.X, 10.0);
    EXPECT_EQ(Tables().Coord().Row(1).Description.Str(), Padded("Muro", 70));
    EXPECT_EQ(Tables().Coord().Row(2).PointName.Str(), Padded("P7", 15));
    EXPECT_EQ(coordinates.Grid()->Rows(), 3);
    // Pasted where the current row was, the first row, one after another.
    EXPECT_EQ(Cell(coordinates, 2, 1), "P5");
    EXPECT_EQ(Cell(coordinates, 2, 2), "P7");
    EXPECT_EQ(Cell(coordinates, 2, 3), "P1");
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0].text, PasteNotTaken(1, 1, 1, 0))
        << "no name: one row; the easting - refused: one row; and the text beyond the columns";

    notices.Clear();
    QApplication::clipboard()->setText(QStringLiteral("P8\tAL\t13\t24\t\t\r\n"));
    PressCtrl(coordinates, Qt::Key_V);
    EXPECT_EQ(Tables().Coord().Count(), 4);
    EXPECT_TRUE(notices.Notices().empty()) << "a paste that takes everything says nothing";
}

// A name made of blanks or control characters shows as no name: a pasted row with one is not added, in
// any of the three tables, and is told among the rows without a name; a name its column refuses is told
// as refused, and a name that only begins with a blank is kept.
TEST_F(TableFramesWidgetTest, APasteAddsNoRowWhoseNameIsOnlyBlanksOrControlCharacters)
{
    TRecordingNotifier notices;
    TfraTbCoord coordinates;
    coordinates.RefreshCoordinates();
    TfraTbLibretto fieldBook;
    fieldBook.RefreshFieldBook();
    TfraTbCodici codes;
    codes.RefreshCodes();
    const auto told = [](int withoutName, int refusedRows) { return PasteNotTaken(withoutName, refusedRows, 0, 0); };
    const TPasteCase cases[] = {
        {"a point named with blanks", coordinates, QStringLiteral("   \tAL\t10\t20\r\n"), 0, told(1, 0)},
        {"a point named with control characters", coordinates, QStringLiteral("\x01\x1f\tAL\t10\t20\r\n"), 0,
         told(1, 0)},
        {"a measure of a point named with a blank", fieldBook, QStringLiteral("S1\t1.5\t \tAL\t10\r\n"), 0,
         told(1, 0)},
        {"a code of NUL characters", codes, QString(2, QChar(0)) + QStringLiteral("\tNulla\r\n"), 0, told(1, 0)},
        {"a code that its column refuses is told as refused", codes, QStringLiteral("X,Y\tcon virgola\r\n"), 0,
         told(0, 1)},
        {"a name that begins with a blank is a name", coordinates, QStringLiteral(" P1\tAL\t10\t20\r\n"), 1, {}},
    };
    PasteEach(cases, notices);
    EXPECT_EQ(Tables().Coord().Count(), 1);
    EXPECT_EQ(Tables().FieldBook().Count(), 0);
    EXPECT_EQ(Tables().Codes().Count(), 0);
}

// The navigator counts the rows the user sees: none in an empty table; under a filter set through the
// dialog, the current row among those shown, of as many as are shown.
TEST_F(TableFramesWidgetTest, TheNavigatorCountsTheRowsShown)
{
    InstallGridDialogs();
    TfraTbCoord coordinates;
    Show(coordinates, 700);
    coordinates.RefreshCoordinates();
    TZRNavigator* navigator = coordinates.Navigator();
    EXPECT_EQ(navigator->CaptionText(), "Riga 0 di 0");

    for (int n = 1; n <= 20; ++n) {
        AddPoint("P" + std::to_string(n), n, n);
        Tables().Coord().Row(n - 1).Code = n % 2 == 1 ? "AL" : "MU";
    }
    coordinates.RefreshCoordinates();
    const QRect cell = coordinates.Grid()->visualRect(coordinates.Grid()->IndexAt(3, 14));
    QTest::mouseClick(coordinates.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(navigator->CaptionText(), "Riga 14 di 20");

    // The dialog shows modally: the user's choices are made once it is up.
    bool filtered = false;
    QTimer::singleShot(0, [&filtered] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        dialog->findChild<QComboBox*>(QStringLiteral("cbFilterType"))->setCurrentIndex(kFilterEqual);
        dialog->findChild<QComboBox*>(QStringLiteral("edtValue"))->setEditText(QStringLiteral("AL"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApplyFilter")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnExit")), Qt::LeftButton);
        filtered = true;
    });
    QTest::mouseClick(navigator->Button(nbFilter), Qt::LeftButton);
    ASSERT_TRUE(filtered) << "no filter dialog";
    EXPECT_EQ(coordinates.Grid()->model()->rowCount(), 11) << "the ten AL points and the empty row";
    EXPECT_EQ(Cell(coordinates, 2, coordinates.Grid()->CurrentPosition()), "P15")
        << "P14 is filtered out: the next point shown is current";
    EXPECT_EQ(navigator->CaptionText(), "Riga 8 di 10");
    navigator->ClickButton(nbLast);
    EXPECT_EQ(navigator->CaptionText(), "Riga 10 di 10") << "the last point shown";
    navigator->ClickButton(nbNext);
    EXPECT_EQ(navigator->CaptionText(), "Riga 11 di 10") << "the empty row after the last one shown";
}

// Where the style writes a column's heading once the column is sorted (its sort arrow beside it), and
// how wide the heading's text is.
struct THeadingRoom
{
    int Label = 0;
    int Text = 0;
};

THeadingRoom SortedHeadingRoom(const TZRGrid& grid, int dataCol)
{
    const QHeaderView* header = grid.horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, header->sectionSize(dataCol - 1), header->height());
    option.sortIndicator = QStyleOptionHeader::SortDown;
    option.text = grid.Column(dataCol).Heading;
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    return {label.width(), header->fontMetrics().horizontalAdvance(option.text)};
}

// A column sorted by a click on its heading shows its whole heading beside the sort arrow.
TEST_F(TableFramesWidgetTest, ASortedColumnShowsItsWholeHeadingBesideTheArrow)
{
    AddMeasure("P1", true);
    AddMeasure("P2", true);
    AddPoint("P1", 1.0, 2.0);
    AddPoint("P2", 3.0, 4.0);
    TfraTbLibretto fieldBook;
    Show(fieldBook, 1400);
    fieldBook.RefreshFieldBook();
    TfraTbCoord coordinates;
    Show(coordinates, 900);
    coordinates.RefreshCoordinates();
    struct TView
    {
        const char* Name;
        TTableFrame* Frame;
        std::function<void()> Choose;
    };
    const TView views[] = {
        {"field book, zenith and slope distance", &fieldBook, [&] { fieldBook.ViewTabs()->setCurrentIndex(0); }},
        {"field book, height difference and horizontal distance", &fieldBook,
         [&] { fieldBook.ViewTabs()->setCurrentIndex(1); }},
        {"coordinates", &coordinates, [] {}},
    };
    for (const TView& view : views) {
        view.Choose();
        TZRGrid* grid = view.Frame->Grid();
        QHeaderView* header = grid->horizontalHeader();
        for (int dataCol = 2; dataCol <= grid->Cols(); ++dataCol) {
            if (header->isSectionHidden(dataCol - 1))
                continue;
            SCOPED_TRACE(std::string(view.Name) + ", " + grid->Column(dataCol).Heading.toStdString());
            grid->scrollTo(grid->IndexAt(dataCol, 1));
            const QPoint onHeading(header->sectionViewportPosition(dataCol - 1) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
            ASSERT_EQ(grid->Column(dataCol).SortPicture, TSortPicture::Up) << "sorted";
            const THeadingRoom room = SortedHeadingRoom(*grid, dataCol);
            EXPECT_GE(room.Label, room.Text);
            if (dataCol == 8 && view.Frame == &fieldBook) {
                const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
                if (!folder.isEmpty())
                    fieldBook.grab().save(folder + QStringLiteral("/field-book-sorted.png"));
            }
        }
    }
}

}  // namespace
}  // namespace pelmora::test
