// The grid's commands that change many cells (replace all, block change, paste) on the three table
// frames, through their dialogs and keys as the user gives them: what each stores, and what it tells.

#include "GridCommandsFixture.h"

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CodesFrame.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/grid/GridRowFilter.h"
#include "shell/grid/ZRFilter.h"

#include <QClipboard>
#include <QLabel>

#include <cmath>

namespace pelmora::test {
namespace {

// Data columns of the coordinate grid (easting first, as the preferences have it by default).
constexpr int kCoordName = 2;
constexpr int kCoordCode = 3;
constexpr int kCoordEast = 4;
constexpr int kCoordNorth = 5;
constexpr int kCoordDescription = 7;
// Of the field book.
constexpr int kBookPoint = 4;

class GridCommandsOnTablesTest : public TGridCommandsFixture
{
};

QString RefusedCells(int cells)
{
    return QStringLiteral("%1 celle lasciate come erano: il nuovo valore non si può calcolare o la colonna non lo "
                          "accetta (non è un numero, è più lungo di quanto la colonna tiene "
                          "o ha caratteri che le tabelle non tengono).")
        .arg(cells);
}

// A replacement that leaves a cell's text as it shows it stores nothing: the rounded texts of numbers are
// not stored back, and a code is not stored again over its row's own description; in a cell whose
// editor a find opened, too.
TEST_F(GridCommandsOnTablesTest, AReplaceThatLeavesTheTextAsItWasStoresNothing)
{
    AddBookRow("101", "AL", 40.96655293982669, 99.12345678, 25.123456);
    AddCoordRow("P1", "AL", 1000.12345, 5000.12345, 12.34567, "Albero di fico, lato nord");
    TfraTbLibretto fieldBook;
    fieldBook.RefreshFieldBook();
    TfraTbCoord coordinates;
    coordinates.RefreshCoordinates();
    ASSERT_EQ(Cell(fieldBook, 6, 1), "40.967c");
    const QList<QByteArray> before = AllRecords();

    const struct
    {
        const char* Name;
        TTableFrame& Frame;
        TReplaceChoices Choices;
    } unchanged[] = {
        {"c by c in the field book's angles, case ignored", fieldBook, {"C", "c"}},
        {"0 by 0 in the coordinates", coordinates, {"0", "0"}},
        {"5000 by 5000", coordinates, {"5000", "5000"}},
        {"a whole northing by itself, case kept", coordinates, {"5000.123", "5000.123", TFindDirection::All,
                                                                TFindCompare::WholeField, true}},
    };
    for (const auto& test : unchanged) {
        Show(test.Frame, 900);
        mNotices.Clear();
        ReplaceAll(test.Frame, test.Choices);
        EXPECT_EQ(AllRecords(), before) << test.Name;
        ASSERT_EQ(mNotices.Notices().size(), 1u) << test.Name;
        EXPECT_EQ(mNotices.Notices()[0].text, "Nessuna cella cambiata.") << test.Name;
    }

    // The code AL found whole and selected by a find: its editor holds AL again, and nothing is stored.
    Show(coordinates, 900);
    coordinates.Grid()->SetCurrentCell(kCoordName, 1);
    const std::unique_ptr<TfrmFind2> find =
        OpenFind(coordinates, {"al", "AL", TFindDirection::Down, TFindCompare::WholeField});
    Click(*find, "btnFindFirst");
    ASSERT_TRUE(coordinates.Grid()->IsEditing());
    ASSERT_EQ(coordinates.Grid()->CurrentDataCol(), kCoordCode);
    Click(*find, "btnReplaceAll");
    find->reject();
    EXPECT_EQ(AllRecords(), before) << "the description is the row's own, not the code table's";

    // Part of the field, case ignored: the description changes as asked, the code stays.
    mNotices.Clear();
    ReplaceAll(coordinates, {"al", "AL"});
    const TCoordRec& point = Tables().Coord().Row(0);
    EXPECT_EQ(point.Code.Str(), "AL") << "as it was, not stored again";
    EXPECT_EQ(point.Description.Str(), Padded("ALbero di fico, lato nord", 70));
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].text, "1 cella cambiata.");
}

// "Sommare" adds to the value the cell holds, not to its rounded text; a value that is no number is
// refused with a message; a replacement in a number keeps the digits it does not touch; the dialog tells
// how many cells it changed.
TEST_F(GridCommandsOnTablesTest, ABlockChangeShiftsTheStoredValueAndAReplaceKeepsTheDigitsItDoesNotTouch)
{
    AddCoordRow("P1", "AL", 1000.12345, 5000.12345);
    AddCoordRow("P2", "MU", 35.7930012, 200.1234);
    AddCoordRow("P3", "", -12.5, 2.711821);
    TfraTbCoord coordinates;
    Show(coordinates, 900);
    coordinates.RefreshCoordinates();
    const auto north = [this](int row) { return Tables().Coord().Row(row).Point.Y; };

    coordinates.Grid()->Core().SelectAll();
    BlockChange(coordinates, kCoordEast, TBlockOperation::Add, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(Tables().Coord().Row(0).Point.X, 2000.12345);
    EXPECT_DOUBLE_EQ(Tables().Coord().Row(1).Point.X, 1035.7930012);
    EXPECT_DOUBLE_EQ(Tables().Coord().Row(2).Point.X, 987.5);
    EXPECT_EQ(north(2), 2.711821) << "the column not chosen";
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Information);
    EXPECT_EQ(mNotices.Notices()[0].text, "3 celle cambiate.");

    mNotices.Clear();
    const QList<QByteArray> before = AllRecords();
    BlockChange(coordinates, kCoordNorth, TBlockOperation::Add, QStringLiteral("abc"));
    EXPECT_EQ(AllRecords(), before) << "nothing stored, not even rounded";
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Warning);
    EXPECT_EQ(mNotices.Notices()[0].text, "Il valore \"abc\" non è un numero: nessuna cella è stata cambiata.");

    mNotices.Clear();
    ReplaceAll(coordinates, {"200.1", "300.1"});
    EXPECT_DOUBLE_EQ(north(1), 300.1234) << "the hidden 4 stays";
    EXPECT_EQ(north(0), 5000.12345);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].text, "1 cella cambiata.");

    // A replacement that reaches the rounded last digit replaces what the cell shows.
    ReplaceAll(coordinates, {"300.123", "300.5", TFindDirection::All, TFindCompare::WholeField});
    EXPECT_EQ(north(1), 300.5);
}

// "Sostituisci" puts its replacement into the editor of the cell a find selected, and the edit stores it
// when it ends: in a number, as in replace all, it keeps the digits the cell does not show.
TEST_F(GridCommandsOnTablesTest, AReplaceInTheEditorKeepsTheDigitsItDoesNotTouch)
{
    AddCoordRow("P1", "AL", 1000.12345, 200.1234);
    AddCoordRow("P2", "MU", 35.7930012, 200.5678);
    TfraTbCoord coordinates;
    Show(coordinates, 900);
    coordinates.RefreshCoordinates();
    const auto north = [this](int row) { return Tables().Coord().Row(row).Point.Y; };
    const std::unique_ptr<TfrmFind2> find = OpenFind(coordinates, {"200", "300"});
    Click(*find, "btnFindFirst");
    ASSERT_TRUE(coordinates.Grid()->IsEditing());
    ASSERT_EQ(coordinates.Grid()->CurrentDataCol(), kCoordNorth);
    Click(*find, "btnReplace");  // the find goes on to P2, and the edit of P1 ends
    EXPECT_EQ(north(0), 300.1234) << "the hidden 4 stays";
    ASSERT_TRUE(coordinates.Grid()->IsEditing());
    mNotices.Clear();
    Click(*find, "btnReplace");
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts() << ": the click replaced what it found";
    Click(*find, "btnReplace");  // nothing left
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].text, Child<QLabel>(*find, "lblNotFound")->text());
    find->reject();
    coordinates.Grid()->SetCurrentCell(kCoordName, 1);  // the edit of P2 ends
    EXPECT_EQ(north(1), 300.5678);
    EXPECT_EQ(Tables().Coord().Row(0).Point.X, 1000.12345) << "a cell not replaced";

    // Three matches in one cell, replaced one click after the other.
    const std::unique_ptr<TfrmFind2> findZeros = OpenFind(coordinates, {"0", "5"});
    Click(*findZeros, "btnFindFirst");
    ASSERT_EQ(coordinates.Grid()->CurrentDataCol(), kCoordEast);
    for (int click = 0; click < 3; ++click)
        Click(*findZeros, "btnReplace");
    findZeros->reject();
    EXPECT_EQ(Tables().Coord().Row(0).Point.X, 1555.12345) << "stored when the find moved on";

    // An angle of the field book, shown rounded with its unit.
    AddBookRow("101", "AL", 40.96655293982669, 99.12345678, 25.123456);
    TfraTbLibretto fieldBook;
    Show(fieldBook, 900);
    fieldBook.RefreshFieldBook();
    const std::unique_ptr<TfrmFind2> findAngle = OpenFind(fieldBook, {"40.9", "41.9"});
    Click(*findAngle, "btnFindFirst");
    ASSERT_TRUE(fieldBook.Grid()->IsEditing());
    Click(*findAngle, "btnReplace");
    findAngle->reject();
    fieldBook.Grid()->SetCurrentCell(kBookPoint, 1);
    EXPECT_NEAR(Tables().FieldBook().Row(0).Hz.Value, 41.96655293982669, 1e-9) << "to the angle's whole decimals";
}

// Rows a filter hides are no longer selected: rows selected before the filter came do not take a block
// change, a cut or a copy that the user, seeing only the rows shown, would not give them.
TEST_F(GridCommandsOnTablesTest, RowsAFilterHidesTakeNoCommandOfTheSelection)
{
    AddCoordRow("P1", "AL", 1.0, 1.0, {}, "uno");
    AddCoordRow("P2", "MU", 2.0, 2.0, {}, "due");
    AddCoordRow("P3", "AL", 3.0, 3.0, {}, "tre");
    TfraTbCoord coordinates;
    Show(coordinates, 900);
    coordinates.RefreshCoordinates();
    TZRGrid& grid = *coordinates.Grid();
    grid.Core().SelectAll();
    {
        TfrmFilter filter(grid, &grid);
        filter.show();
        QApplication::processEvents();
        auto* columns = Child<QComboBox>(filter, "cbFilterCols");
        columns->setCurrentIndex(columns->findData(kCoordCode));
        Child<QComboBox>(filter, "cbFilterType")->setCurrentIndex(kFilterEqual);
        Child<QComboBox>(filter, "edtValue")->setEditText(QStringLiteral("AL"));
        Click(filter, "btnApplyFilter");
        filter.reject();
    }
    ASSERT_FALSE(grid.Core().RowVisible(2));
    EXPECT_EQ(grid.Core().SelectedCount(), 2) << "the rows shown";
    BlockChange(coordinates, kCoordDescription, TBlockOperation::Set, QStringLiteral("albero"));
    EXPECT_EQ(Tables().Coord().Row(0).Description.Str(), Padded("albero", 70));
    EXPECT_EQ(Tables().Coord().Row(1).Description.Str(), "due") << "hidden, not changed";
    EXPECT_EQ(Tables().Coord().Row(2).Description.Str(), Padded("albero", 70));
}

// The cell editor takes no more than the column holds; neither do replace all and the block change: a
// longer text is refused, the cell keeps its name and the message counts it.
TEST_F(GridCommandsOnTablesTest, TextsLongerThanTheColumnAreRefusedNotCut)
{
    AddCoordRow("P7777", "AL", 1.0, 1.0);
    for (int n = 0; n <= 9; ++n)
        AddCoordRow("P7777" + std::to_string(n), "AL", 2.0 + n, 2.0);
    AddCoordRow("PUNTO-LUNGO-001", "AL", 20.0, 1.0);
    AddCoordRow("PUNTO-LUNGO-002", "AL", 21.0, 1.0);
    AddBookRow("PUNTO-LUNGO-001", "AL", 1.0, 100.0, 10.0);
    AddBookRow("PUNTO-LUNGO-002", "AL", 2.0, 100.0, 10.0);
    TfraTbCoord coordinates;
    coordinates.RefreshCoordinates();
    TfraTbLibretto fieldBook;
    fieldBook.RefreshFieldBook();
    Show(coordinates, 900);

    ReplaceAll(coordinates, {"P7777", "LONGNAMEPREFIX_", TFindDirection::All, TFindCompare::PartOfField, true});
    QStringList expected{"LONGNAMEPREFIX_"};
    for (int n = 0; n <= 9; ++n)
        expected << QStringLiteral("P7777%1").arg(n);
    expected << "PUNTO-LUNGO-001" << "PUNTO-LUNGO-002";
    EXPECT_EQ(PointNames(), expected) << "ten names would have become one";
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Warning);
    EXPECT_EQ(mNotices.Notices()[0].text, "1 cella cambiata. " + RefusedCells(10));

    const struct
    {
        const char* Name;
        TTableFrame& Frame;
        int DataCol;
        TBlockOperation Operation;
        const char* Value;
    } blockCases[] = {
        {"a prefix in front of 15 characters", coordinates, kCoordName, TBlockOperation::Prefix, "A"},
        {"a text after 15 characters", coordinates, kCoordName, TBlockOperation::Append, "X"},
        {"a prefix in the field book's points", fieldBook, kBookPoint, TBlockOperation::Prefix, "A"},
    };
    for (const auto& test : blockCases) {
        Show(test.Frame, 900);
        mNotices.Clear();
        const QList<QByteArray> before = AllRecords();
        TZRGridCore& core = test.Frame.Grid()->Core();
        core.DeselectAll();
        for (int row = core.Rows() - 1; row <= core.Rows(); ++row)  // the two long names
            core.SetSelected(row, true);
        BlockChange(test.Frame, test.DataCol, test.Operation, QString::fromLatin1(test.Value));
        EXPECT_EQ(AllRecords(), before) << test.Name;
        ASSERT_EQ(mNotices.Notices().size(), 1u) << test.Name;
        EXPECT_EQ(mNotices.Notices()[0].text, "Nessuna cella cambiata. " + RefusedCells(2)) << test.Name;
    }

    // "Sostituisci" puts no more into the editor than it takes: P77770 keeps its name, and is told.
    Show(coordinates, 900);
    mNotices.Clear();
    const std::unique_ptr<TfrmFind2> find =
        OpenFind(coordinates, {"P7777", "LONGNAMEPREFIX_", TFindDirection::All, TFindCompare::PartOfField, true});
    Click(*find, "btnFindFirst");
    ASSERT_EQ(coordinates.Grid()->CurrentPosition(), 2) << "P77770";
    Click(*find, "btnReplace");
    find->reject();
    coordinates.Grid()->SetCurrentCell(kCoordCode, 1);  // the edit ends
    EXPECT_EQ(PointNames(), expected) << "P77770 would have become LONGNAMEPREFIX_";
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Warning);
    EXPECT_EQ(mNotices.Notices()[0].text,
              "Nessuna cella cambiata. 1 cella lasciata come era: il nuovo valore non si può calcolare o la colonna "
              "non lo accetta (non è un numero, è più lungo di quanto la colonna tiene "
              "o ha caratteri che le tabelle non tengono).");
}

// A character the tables' code page cannot keep would be stored as "?": replace all, the block change and
// "Sostituisci" refuse such a cell and keep its value, as they refuse a text longer than the column.
TEST_F(GridCommandsOnTablesTest, CharactersTheTablesCannotKeepAreRefusedNotStoredAsQuestionMarks)
{
    AddCoordRow("P1", "AL", 1.0, 1.0, {}, "Palo nord");
    AddCoordRow("P2", "AL", 2.0, 1.0, {}, "Palo sud");
    TfraTbCoord coordinates;
    coordinates.RefreshCoordinates();
    Show(coordinates, 900);
    const QList<QByteArray> before = AllRecords();
    const QString outsideThePage = QStringLiteral("Pa\u0142o");  // "ł" is in no Western code page

    ReplaceAll(coordinates, {"Palo", outsideThePage, TFindDirection::All, TFindCompare::PartOfField, true});
    EXPECT_EQ(AllRecords(), before);
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].text, "Nessuna cella cambiata. " + RefusedCells(2));

    mNotices.Clear();
    coordinates.Grid()->Core().SelectAll();
    BlockChange(coordinates, kCoordName, TBlockOperation::Prefix, QStringLiteral("\u0416"));
    EXPECT_EQ(AllRecords(), before);
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].text, "Nessuna cella cambiata. " + RefusedCells(2));

    mNotices.Clear();
    const std::unique_ptr<TfrmFind2> find =
        OpenFind(coordinates, {"Palo", outsideThePage, TFindDirection::All, TFindCompare::PartOfField, true});
    Click(*find, "btnFindFirst");
    Click(*find, "btnReplace");
    find->reject();
    coordinates.Grid()->SetCurrentCell(kCoordCode, 1);  // the edit ends
    EXPECT_EQ(AllRecords(), before);
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Warning);
}

// A paste tells every field it did not take as given, and counts each line once under its reason: a
// height that is no number, names cut to the column with those that became one, a character the tables
// cannot keep, a row without a position.
TEST_F(GridCommandsOnTablesTest, APasteTellsEveryFieldItDidNotTakeAsGiven)
{
    TfraTbCoord coordinates;
    coordinates.RefreshCoordinates();
    TfraTbLibretto fieldBook;
    fieldBook.RefreshFieldBook();
    TfraTbCodici codes;
    codes.RefreshCodes();
    const QString cutNames = QStringLiteral(
        "\n2 testi della colonna \"Punto\" più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il "
        "primo è alla riga 1: \"LONGNAME_ABCDEFGHIJ1\" è diventato \"LONGNAME_ABCDEF\". Attenzione: accorciati, "
        "testi diversi della colonna \"Punto\" sono diventati uguali: \"LONGNAME_ABCDEFGHIJ1\" e "
        "\"LONGNAME_ABCDEFGHIJ2\" (riga 2) sono ora entrambi \"LONGNAME_ABCDEF\".");
    const QString cutCode = QStringLiteral(
        "\nUn testo della colonna \"Codice\" più lungo di 15 caratteri è stato accorciato a 15 caratteri, alla riga "
        "1: \"CODICE_MOLTO_LUNGO\" è diventato \"CODICE_MOLTO_LU\".");
    const TPasteCase cases[] = {
        {"a height that is no number", coordinates, QStringLiteral("B3\tAL\t1.0\t2.0\tabc"), 1,
         PasteNotTaken(0, 0, 1, 0)},
        {"two long names cut to one", coordinates,
         QStringLiteral("LONGNAME_ABCDEFGHIJ1\tAL\t1\t2\r\nLONGNAME_ABCDEFGHIJ2\tAL\t3\t4\r\n"), 2,
         PasteNotTaken(0, 0, 0, 2) + cutNames},
        {"a blank northing: a row without a position", coordinates, QStringLiteral("P9\tAL\t10\t\r\n"), 0,
         PasteNotTaken(1, 0, 0, 0)},
        {"a character the tables cannot keep", coordinates, QStringLiteral("PΩ\tAL\t1\t2\r\n"), 1,
         PasteNotTaken(0, 0, 0, 1)},
        {"an instrument height that is no number", fieldBook, QStringLiteral("S1\tabc\tP5\r\n"), 1,
         PasteNotTaken(0, 0, 1, 0)},
        {"a long code", codes, QStringLiteral("CODICE_MOLTO_LUNGO\tUn codice\r\n"), 1,
         PasteNotTaken(0, 0, 0, 1) + cutCode},
        {"everything taken", coordinates, QStringLiteral("P10\tAL\t10.25\t20\t1.5\tMuro\t\r\n"), 1, {}},
    };
    PasteEach(cases, mNotices);
    const TCoordRec& b3 = Tables().Coord().Row(0);
    EXPECT_EQ(b3.PointName.Str(), Padded("B3", 15));
    EXPECT_FALSE(b3.Point.HasZ);
}

// With "Tutto", replace all covers the whole grid, whatever the current cell; it ends by saying how many
// cells it changed, and never that nothing was found when it replaced the match a find had selected.
TEST_F(GridCommandsOnTablesTest, ReplaceAllWithTuttoCoversTheWholeGridAndSaysHowManyItReplaced)
{
    AddCoordRow("P1", "AL", 1.0, 1.0);
    AddCoordRow("P2", "AL", 2.0, 2.0);
    AddCoordRow("P3", "AL", 3.0, 3.0);
    TfraTbCoord coordinates;
    Show(coordinates, 900);
    coordinates.RefreshCoordinates();
    coordinates.Grid()->SetCurrentCell(kCoordCode, 3);
    ReplaceAll(coordinates, {"AL", "MU"});
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Tables().Coord().Row(row).Code.Str(), Padded("MU", 15)) << "row " << row + 1;
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].text, "3 celle cambiate.");

    mNotices.Clear();
    const std::unique_ptr<TfrmFind2> find = OpenFind(coordinates, {"P2", "Q2"});
    Click(*find, "btnFindFirst");
    ASSERT_TRUE(coordinates.Grid()->IsEditing()) << "the only match selected";
    Click(*find, "btnReplaceAll");
    find->reject();
    EXPECT_EQ(PointNames(), QStringList({"P1", "Q2", "P3"}));
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Information);
    EXPECT_EQ(mNotices.Notices()[0].text, "1 cella cambiata.");
}

}  // namespace
}  // namespace pelmora::test
