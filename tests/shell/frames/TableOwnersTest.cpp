/*
 * Tests the three grid owners (field book, coordinates and codes) by driving their edit, load,
 * insert and delete entry points against the fixture's tables, then reading back both the stored
 * record and the text the cell shows. Data row n is record n - 1, and the row just past the last
 * record is the insertion row. Pref() settings choose the units, decimals and axis order. A scoped
 * default locale lets each case run once with a decimal point and once with a comma.
 */
#include "FramesFixture.h"

#include "model/Angles.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CodesGridOwner.h"
#include "shell/CoordGridOwner.h"
#include "shell/FieldBookGridOwner.h"
#include "support/ScopedLocale.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pelmora::test {
namespace {

// The text as the cell shows it in the current locale, written here with a point.
QString InLocale(const char* pointText)
{
    // Every point is replaced, not just the first, so a shown DMS angle such as 45d30'15.50" gets
    // the locale's separator too.
    return QString::fromUtf8(pointText).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The owners are never given the tables here; every check relies on them acting on the fixture's
// Tables() and Pref().
class TableOwnersTest : public TFramesFixture
{
protected:
    // The record is initialised before it is named and added, and the returned reference is to the
    // table's last row, which is the copy the owner edits.
    TFieldBookRec& AddMeasure(std::string_view point = "P1")
    {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.PointName = point;
        Tables().FieldBook().Add(rec);
        return Tables().FieldBook().Row(Tables().FieldBook().Count() - 1);
    }

    TCoordRec& AddPoint(std::string_view point = "P1")
    {
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = point;
        Tables().Coord().Add(rec);
        return Tables().Coord().Row(Tables().Coord().Count() - 1);
    }

    // Ends an edit as the grid does; true when the owner took it.
    bool Type(TGridOwner& owner, int col, int row, const char* text)
    {
        // The owner sets cancel to refuse the text; it starts false, so an owner that says nothing
        // has accepted the edit.
        bool cancel = false;
        owner.EndCellEdit(col, row, QString::fromUtf8(text), cancel);
        return !cancel;
    }

    TFieldBookGridOwner mFieldBook;
    TCoordGridOwner mCoord;
    TCodesGridOwner mCodes;
};

// ---- Lengths: typed in the user's unit, stored in metres, shown again as typed ----

enum class TTable { FieldBook, Coord };

// DistUM is 0 for metres and 1 for feet in these cases; Valid is whether the stored length should
// be present, and Metres is checked only when it is.
struct TLengthCase
{
    const char* Name;
    TTable Table;
    int DistUM;
    int Col;
    const char* Typed;
    bool Valid;
    double Metres;
    const char* Shown;  // with a point; the locale's separator is put in
};

// Only row 0 is read. For coordinates, column 4 is X, 5 is Y and 6 is Z, with HasZ as Z's
// validity; X and Y are always reported present. For the field book, column 3 is the instrument
// height, 8 the slope distance, and any other column the height difference.
TOptReal StoredLength(TInstalledTables& tables, TTable table, int col)
{
    if (table == TTable::Coord) {
        const TPointXYZ& p = tables.Coord().Row(0).Point;
        return col == 6 ? TOptReal{p.HasZ, p.Z} : TOptReal{true, col == 4 ? p.X : p.Y};
    }
    const TFieldBookRec& rec = tables.FieldBook().Row(0);
    return col == 3 ? rec.InstrumentHeight : col == 8 ? rec.SlopeDist : rec.HeightDiff;
}

TEST_F(TableOwnersTest, LengthsAreStoredInMetresAndShownInTheUsersUnit)
{
    // Worked cases: 12.5 ft is stored as 12.5 × 0.3048 = 3.81 m and shown again as 12.500. Slope
    // distances follow NDecDist (100.00) and coordinates NDecXY (1234567.8910). A comma is read
    // even under a point locale. Past 15 significant digits the shown easting ends in 4600.
    const TLengthCase cases[] = {
        {"height in metres", TTable::FieldBook, 0, 3, "1.55", true, 1.55, "1.550"},
        {"height in feet", TTable::FieldBook, 1, 3, "12.5", true, 3.81, "12.500"},
        {"slope distance in feet, distance decimals", TTable::FieldBook, 1, 8, "100", true, 30.48, "100.00"},
        {"comma typed", TTable::FieldBook, 0, 8, "12,5", true, 12.5, "12.50"},
        {"negative height difference", TTable::FieldBook, 0, 9, "-0.25", true, -0.25, "-0.250"},
        {"emptied height is absent", TTable::FieldBook, 0, 3, "", false, 0.0, ""},
        {"unreadable height is absent", TTable::FieldBook, 0, 3, "1.2.3", false, 0.0, ""},
        {"easting, coordinate decimals", TTable::Coord, 0, 4, "1234567.891", true, 1234567.891, "1234567.8910"},
        {"northing in feet", TTable::Coord, 1, 5, "1000", true, 304.8, "1000.0000"},
        {"no more than 15 significant digits", TTable::Coord, 0, 4, "1234567890123.4567", true, 1234567890123.4567,
         "1234567890123.4600"},
        {"height of a point", TTable::Coord, 0, 6, "-2.5", true, -2.5, "-2.500"},
        {"emptied height of a point", TTable::Coord, 0, 6, "", false, 0.0, ""},
    };
    // The decimal counts are set once and hold for every case and both locales.
    Pref().NDecDist = 2;
    Pref().NDecXY = 4;
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        TScopedDefaultLocale scoped(locale);
        for (const TLengthCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " in " + locale.name().toStdString());
            // Both tables are cleared so each case starts from exactly one measure and one point.
            Tables().FieldBook().Items.clear();
            Tables().Coord().Items.clear();
            // The height starts present at 9.0 and the point's Z starts present, so an emptied or
            // unreadable entry shows that it clears a value that was there.
            AddMeasure().InstrumentHeight = {true, 9.0};
            AddPoint().Point.HasZ = true;
            Pref().DistUM = static_cast<std::uint8_t>(c.DistUM);
            // The cast gives both arms of the conditional the common base type.
            TGridOwner& owner = c.Table == TTable::Coord ? static_cast<TGridOwner&>(mCoord) : mFieldBook;

            // Every length edit is accepted, even empty or unreadable text; such text leaves the
            // length absent instead of being refused.
            EXPECT_TRUE(Type(owner, c.Col, 1, c.Typed));
            const TOptReal stored = StoredLength(Tables(), c.Table, c.Col);
            EXPECT_EQ(stored.Valid, c.Valid);
            if (c.Valid) {
                // The tolerance grows with the size of the value, so large coordinates are not
                // held to an absolute 1e-9.
                EXPECT_NEAR(stored.Value, c.Metres, 1e-9 * std::max(1.0, std::abs(c.Metres)));
            }
            EXPECT_EQ(owner.CellLoaded(c.Col, 1), InLocale(c.Shown));
        }
    }
}

// ---- Angles: typed in the user's unit, stored in gon clockwise from north ----

struct TAngleCase
{
    // AngUM takes the kUnit constants. AzimutType 1 means clockwise from north and 0 means
    // counter-clockwise from east, going by the cases.
    const char* Name;
    int AngUM;
    int AzimutType;
    int Col;  // 6 Hz, 7 V
    const char* Typed;
    double Gon;
    const char* Shown;
};

TEST_F(TableOwnersTest, AnglesAreStoredInGonAndShownInTheUsersUnit)
{
    // Worked cases: 90 degrees is stored as 100 gon, and 45d30'15.5" is 45.5043... degrees divided
    // by 0.9. A trailing c makes a value gon even in degree mode, so 50c is shown as 45 degrees.
    // Typed counter-clockwise from east, 100 gon is north and is stored as 0. The zenith angle in
    // column 7 ignores AzimutType.
    const TAngleCase cases[] = {
        {"gon", kUnitGon, 1, 6, "123.4567", 123.4567, "123.4567c"},
        {"gon with its letter", kUnitGon, 1, 6, "123.4567c", 123.4567, "123.4567c"},
        {"gon with a comma", kUnitGon, 1, 6, "123,4567", 123.4567, "123.4567c"},
        {"decimal degrees", kUnitDegrees, 1, 6, "90", 100.0, "90.0000d"},
        {"degrees typed as gon", kUnitDegrees, 1, 6, "50c", 50.0, "45.0000d"},
        {"degrees minutes seconds", kUnitDms, 1, 6, "45d30'15.5\"", 45.50430555555556 / 0.9, "45d30'15.50\""},
        {"radians", kUnitRadians, 1, 6, "1.5707963267949", 100.0, "1.5708r"},
        {"counter-clockwise from east", kUnitGon, 0, 6, "100", 0.0, "100.0000c"},
        {"zenith angle is always clockwise", kUnitGon, 0, 7, "98.7654", 98.7654, "98.7654c"},
        {"zenith angle in degrees", kUnitDegrees, 1, 7, "90", 100.0, "90.0000d"},
    };
    // The angle decimals and precision are set once for all cases.
    Pref().NDecAngol = 4;
    Pref().AngPrec = 4;
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        TScopedDefaultLocale scoped(locale);
        for (const TAngleCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " in " + locale.name().toStdString());
            Tables().FieldBook().Items.clear();
            AddMeasure();
            Pref().AngUM = static_cast<std::uint8_t>(c.AngUM);
            Pref().AzimutType = static_cast<std::uint8_t>(c.AzimutType);

            EXPECT_TRUE(Type(mFieldBook, c.Col, 1, c.Typed));
            const TFieldBookRec& rec = Tables().FieldBook().Row(0);
            // Column 6 writes the horizontal angle and column 7 the zenith angle.
            const TOptReal stored = c.Col == 6 ? rec.Hz : rec.V;
            EXPECT_TRUE(stored.Valid);
            EXPECT_NEAR(stored.Value, c.Gon, 1e-9);
            EXPECT_EQ(mFieldBook.CellLoaded(c.Col, 1), InLocale(c.Shown));
        }
    }
}

TEST_F(TableOwnersTest, AnEmptiedAngleIsAbsentAndALetterOnlyAngleIsRefused)
{
    TFieldBookRec& rec = AddMeasure();
    rec.Hz = {true, 12.0};
    rec.V = {true, 99.0};

    // Text that is only blanks counts as emptied, so it is accepted and the angle becomes absent.
    EXPECT_TRUE(Type(mFieldBook, 6, 1, " "));
    EXPECT_FALSE(rec.Hz.Valid);
    EXPECT_EQ(mFieldBook.CellLoaded(6, 1), QString());

    // Each text is refused: letters only, a bare unit letter, or digits followed by garbage. The
    // old zenith value must survive each refusal.
    for (const char* typed : {"abc", "d", "12x"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(Type(mFieldBook, 7, 1, typed));
        EXPECT_TRUE(rec.V.Valid);
        EXPECT_EQ(rec.V.Value, 99.0);
    }
}

// ---- Plane coordinates ----

TEST_F(TableOwnersTest, AnUnreadableOrEmptiedCoordinateIsRefusedAndThePointStays)
{
    // Unlike heights, an empty easting or northing is refused, as are text with two separators and
    // a lone minus sign. Neither axis may move when one axis is refused.
    TCoordRec& rec = AddPoint();
    rec.Point.X = 100.0;
    rec.Point.Y = 200.0;
    for (int col : {4, 5}) {
        for (const char* typed : {"", "abc", "12,3,4", "-"}) {
            SCOPED_TRACE("column " + std::to_string(col) + " typed \"" + typed + "\"");
            EXPECT_FALSE(Type(mCoord, col, 1, typed));
            EXPECT_EQ(rec.Point.X, 100.0);
            EXPECT_EQ(rec.Point.Y, 200.0);
        }
    }
}

// With the default settings, column 4 is headed E and writes X.
TEST_F(TableOwnersTest, TheAxisOrderChoosesHeadingsAndFields)
{
    TCoordRec& rec = AddPoint();
    EXPECT_EQ(mCoord.Heading(4), "E");
    EXPECT_EQ(mCoord.Heading(5), "N");
    EXPECT_TRUE(Type(mCoord, 4, 1, "1"));
    EXPECT_EQ(rec.Point.X, 1.0);

    // Turning CoordEN off makes the headings follow SymbOrd and SymbAsc, and column 4 then writes
    // Y. X keeps the 1 typed earlier, which column 5 now shows.
    Pref().CoordEN = false;
    Pref().SymbOrd = 'Y';
    Pref().SymbAsc = 'X';
    EXPECT_EQ(mCoord.Heading(4), "Y");
    EXPECT_EQ(mCoord.Heading(5), "X");
    EXPECT_TRUE(Type(mCoord, 4, 1, "7"));
    EXPECT_EQ(rec.Point.Y, 7.0);
    EXPECT_EQ(rec.Point.X, 1.0);
    EXPECT_EQ(mCoord.CellLoaded(5, 1), InLocale("1.000"));
}

// ---- Texts and codes ----

TEST_F(TableOwnersTest, TextsAreCutBlankFilledAndShownTrimmed)
{
    // A station name of 19 characters is cut to its first 15. The result needs no padding because
    // it fills the field exactly.
    TFieldBookRec& rec = AddMeasure();
    EXPECT_TRUE(Type(mFieldBook, 2, 1, "STAZIONE-NUMERO-UNO"));
    EXPECT_EQ(rec.StationName.Str(), "STAZIONE-NUMERO");
    // The point name is stored with its blanks and padded to 15, while the cell shows it trimmed
    // and converted back to UTF-8.
    EXPECT_TRUE(Type(mFieldBook, 4, 1, " Città "));
    EXPECT_EQ(rec.PointName.Str(), Padded(" Citt\xE0 ", 15));  // the code page's byte
    EXPECT_EQ(mFieldBook.CellLoaded(4, 1), QString::fromUtf8("Città"));
    // The field book's description keeps its leading blanks.
    EXPECT_TRUE(Type(mFieldBook, 12, 1, "  muro"));
    EXPECT_EQ(rec.Description.Str(), Padded("  muro", 70));
    EXPECT_EQ(mFieldBook.CellLoaded(12, 1), "  muro");
}

// The measure and the point both start with the description vecchia, so a change to it can be
// seen.
TEST_F(TableOwnersTest, AKnownCodeFillsTheDescriptionAndAnUnknownOneLeavesIt)
{
    AddCode("AL", "Albero");
    AddMeasure().Description = "vecchia";
    AddPoint().Description = "vecchia";
    struct TCase
    {
        const char* Name;
        TGridOwner* Owner;
        int CodeCol;
        int DescriptionCol;
        // Pointers to the two description fields are taken once; no row is added afterwards, so
        // they keep pointing at the records being edited.
        const TDescription* Description;
    };
    const TCase cases[] = {
        {"field book", &mFieldBook, 5, 12, &Tables().FieldBook().Row(0).Description},
        {"coordinates", &mCoord, 3, 7, &Tables().Coord().Row(0).Description},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An unknown code is accepted but leaves the old description. A known code typed in lower
        // case still matches AL and overwrites the description, stored padded to 70 and shown
        // trimmed.
        EXPECT_TRUE(Type(*c.Owner, c.CodeCol, 1, "XX"));
        EXPECT_EQ(c.Description->Str(), "vecchia");

        EXPECT_TRUE(Type(*c.Owner, c.CodeCol, 1, "al"));
        EXPECT_EQ(c.Description->Str(), Padded("Albero", 70));
        EXPECT_EQ(c.Owner->CellLoaded(c.DescriptionCol, 1), "Albero");
    }
}

TEST_F(TableOwnersTest, TheCodeListShowsTheCodeTable)
{
    // The code and description are stored with blanks, but the list shows them trimmed. The list
    // has columns 1 (code) and 2 (description), and the list rows follow the code table. Row 3 is
    // past the two codes and is empty.
    AddCode("AL ", " Albero");
    AddCode("MU", "Muro");
    // Only the code columns of the field book (5) and the coordinates (3) have a list; the codes
    // table's own code column (2) has none.
    EXPECT_TRUE(mFieldBook.HasComboList(5));
    EXPECT_FALSE(mFieldBook.HasComboList(4));
    EXPECT_TRUE(mCoord.HasComboList(3));
    EXPECT_FALSE(mCodes.HasComboList(2));
    EXPECT_EQ(mFieldBook.ComboRowCount(5), 2);
    EXPECT_EQ(mFieldBook.ComboCellText(5, 1, 1), "AL");
    EXPECT_EQ(mFieldBook.ComboCellText(5, 1, 2), "Albero");
    EXPECT_EQ(mCoord.ComboCellText(3, 2, 2), "Muro");
    EXPECT_EQ(mCoord.ComboCellText(3, 3, 1), QString());
    EXPECT_EQ(mFieldBook.ComboHeading(5, 1), "Codice");
    EXPECT_EQ(mCoord.ComboHeading(3, 2), "Descrizione");
}

TEST_F(TableOwnersTest, TheCodeTableRefusesWhatItsFileCannotHold)
{
    AddCode("AL", "Albero");
    // A code with a comma is refused and the stored code is unchanged, while a description with a
    // blank in it is accepted.
    EXPECT_FALSE(Type(mCodes, 2, 1, "A,B"));
    EXPECT_EQ(Tables().Codes().Row(0).Code.Str(), "AL");
    EXPECT_TRUE(Type(mCodes, 3, 1, "Albero secolare"));
    EXPECT_EQ(mCodes.CellLoaded(3, 1), "Albero secolare");
}

// ---- Rows ----

TEST_F(TableOwnersTest, EndingAnEditOnTheInsertionRowAddsExactlyOneRecord)
{
    struct TCase
    {
        const char* Name;
        TGridOwner* Owner;
        // Captureless lambdas convert to this plain function pointer, so one loop can count
        // records in any table.
        int (*Count)(TInstalledTables&);
        int Col;
    };
    const TCase cases[] = {
        {"field book", &mFieldBook, [](TInstalledTables& t) { return t.FieldBook().Count(); }, 4},
        {"coordinates", &mCoord, [](TInstalledTables& t) { return t.Coord().Count(); }, 2},
        {"codes", &mCodes, [](TInstalledTables& t) { return t.Codes().Count(); }, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The grid's path: the row is inserted, then the edit ends on it.
        c.Owner->InsertRow(1, true);
        // The fields edited are the point name in the field book (4) and in the coordinates (2),
        // and the code in the codes table (2).
        EXPECT_TRUE(Type(*c.Owner, c.Col, 1, "A1"));
        EXPECT_EQ(c.Count(Tables()), 1);
        // An edit that ends on the insertion row by itself.
        EXPECT_TRUE(Type(*c.Owner, c.Col, 2, "A2"));
        EXPECT_EQ(c.Count(Tables()), 2);
        EXPECT_EQ(c.Owner->CellLoaded(c.Col, 1), "A1");
        EXPECT_EQ(c.Owner->CellLoaded(c.Col, 2), "A2");
        // Nothing happens beyond the insertion row.
        EXPECT_TRUE(Type(*c.Owner, c.Col, 4, "A4"));
        EXPECT_EQ(c.Count(Tables()), 2);
        EXPECT_EQ(c.Owner->CellLoaded(c.Col, 3), QString());
    }
}

// An edit that ends on the insertion row by itself and is refused adds no record.
TEST_F(TableOwnersTest, ARefusedEditOnTheInsertionRowAddsNoRecord)
{
    struct TCase
    {
        const char* Name;
        TGridOwner* Owner;
        int (*Count)(TInstalledTables&);
        int Col;
        const char* Typed;
    };
    const TCase cases[] = {
        {"field book, an angle", &mFieldBook, [](TInstalledTables& t) { return t.FieldBook().Count(); }, 6, "d"},
        {"coordinates, an easting", &mCoord, [](TInstalledTables& t) { return t.Coord().Count(); }, 4, "-"},
        {"codes, a code with a comma", &mCodes, [](TInstalledTables& t) { return t.Codes().Count(); }, 2, "A,B"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each table is empty, so row 1 is the insertion row. The text is one each owner refuses,
        // and the refusal must leave the count at 0.
        EXPECT_FALSE(Type(*c.Owner, c.Col, 1, c.Typed));
        EXPECT_EQ(c.Count(Tables()), 0);
    }
}

// What a pasted row needs to be added: a point its name and position, a measure its point, a code itself.
TEST_F(TableOwnersTest, ANewRowNeedsItsNameAndPosition)
{
    // Collects, in order, the columns from 1 to cols that the owner reports as needed in a new
    // row.
    const auto needed = [](const TGridOwner& owner, int cols) {
        std::vector<int> columns;
        for (int col = 1; col <= cols; ++col)
            if (owner.NeededInNewRow(col))
                columns.push_back(col);
        return columns;
    };
    EXPECT_EQ(needed(mCoord, 7), std::vector<int>({2, 4, 5}));
    EXPECT_EQ(needed(mFieldBook, 12), std::vector<int>({4}));
    EXPECT_EQ(needed(mCodes, 3), std::vector<int>({2}));
}

TEST_F(TableOwnersTest, DeletingDataRowsRemovesTheSameRecords)
{
    // Deleting row 4 removes P4, leaving P1 P2 P3 P5. Deleting row 2 then removes P2, leaving P1
    // P3 P5. Row 9 is past the table and removes nothing.
    for (const char* name : {"P1", "P2", "P3", "P4", "P5"})
        AddPoint(name);
    // The grid deletes from the highest data row down.
    mCoord.DeleteRow(4, true);
    mCoord.DeleteRow(2, true);
    mCoord.DeleteRow(9, true);
    ASSERT_EQ(Tables().Coord().Count(), 3);
    EXPECT_EQ(mCoord.CellLoaded(2, 1), "P1");
    EXPECT_EQ(mCoord.CellLoaded(2, 2), "P3");
    EXPECT_EQ(mCoord.CellLoaded(2, 3), "P5");
}

// ---- The field-book view and the headings ----

TEST_F(TableOwnersTest, TheFirstRowChoosesTheFieldBookView)
{
    // An empty table and a null table both give view 0.
    EXPECT_EQ(FieldBookViewFor(&Tables().FieldBook()), 0);
    EXPECT_EQ(FieldBookViewFor(nullptr), 0);

    // The first row has a zenith angle and no slope distance, which gives view 1; the second row's
    // slope distance does not change that. Once the first row gets a slope distance as well, the
    // view is 0.
    TFieldBookRec& first = AddMeasure();
    first.V = {true, 100.0};
    AddMeasure().SlopeDist = {true, 10.0};
    Tables().FieldBook().Row(1).V = {true, 100.0};
    EXPECT_EQ(FieldBookViewFor(&Tables().FieldBook()), 1);

    Tables().FieldBook().Row(0).SlopeDist = {true, 5.0};
    EXPECT_EQ(FieldBookViewFor(&Tables().FieldBook()), 0);

    // Columns 7 and 8 are shown only in view 0, columns 9 and 10 only in view 1, and every other
    // column in both views.
    for (int col = 2; col <= kFieldBookColumnCount; ++col) {
        SCOPED_TRACE(col);
        const bool viewZero = col == 7 || col == 8;
        const bool viewOne = col == 9 || col == 10;
        EXPECT_EQ(FieldBookColumnShown(col, 0), !viewOne);
        EXPECT_EQ(FieldBookColumnShown(col, 1), !viewZero);
    }
}

TEST_F(TableOwnersTest, ColumnsComeFromTheHeadingListsAndTheColumnTables)
{
    EXPECT_EQ(mFieldBook.ColumnCount(), kFieldBookColumnCount);
    EXPECT_EQ(mCoord.ColumnCount(), kCoordColumnCount);
    EXPECT_EQ(mCodes.ColumnCount(), kCodesColumnCount);
    EXPECT_EQ(mFieldBook.Headings().size(), 15u);
    EXPECT_EQ(mCoord.Headings().size(), 8u);
    EXPECT_EQ(mCodes.Headings().size(), 2u);

    // Column 1 is the row bar: it is read-only and has no heading.
    const TGridColumn rowBar = mFieldBook.GridColumn(1);
    EXPECT_TRUE(rowBar.ReadOnly);
    EXPECT_EQ(rowBar.Heading, QString());

    const TGridColumn station = mFieldBook.GridColumn(2);
    EXPECT_EQ(station.Heading, "Stazione");
    EXPECT_EQ(station.MaxLength, 15);
    EXPECT_EQ(station.Alignment, Qt::AlignLeft);
    // The point name's editor is limited to 15 characters, the record's width, so the editor
    // cannot take text the record would cut.
    EXPECT_EQ(mFieldBook.GridColumn(4).MaxLength, 15) << "the point name: the editor stops where the record does";
    EXPECT_TRUE(mFieldBook.GridColumn(5).ComboList);
    EXPECT_EQ(mFieldBook.GridColumn(6).MaskName, kMaskAngle);
    EXPECT_EQ(mFieldBook.GridColumn(6).Alignment, Qt::AlignRight);
    EXPECT_EQ(mFieldBook.GridColumn(11).MaskName, kMaskDouble);
    EXPECT_EQ(mFieldBook.GridColumn(12).Heading, "Descrizione");
    EXPECT_EQ(mFieldBook.GridColumn(12).MaxLength, 70);
    EXPECT_EQ(mCoord.GridColumn(6).Heading, "Quota");
    EXPECT_EQ(mCoord.GridColumn(4).MaskName, kMaskDouble);
    EXPECT_TRUE(mCoord.GridColumn(3).ComboList);
    EXPECT_EQ(mCodes.GridColumn(3).Heading, "Descrizione");
}

TEST_F(TableOwnersTest, CellsBeyondTheTableAreEmptyAndChangeNothing)
{
    AddMeasure();
    // Rows 0 and 5 are outside a one-record table, and column 13 is past the field book's columns;
    // all of these load empty.
    EXPECT_EQ(mFieldBook.CellLoaded(4, 0), QString());
    EXPECT_EQ(mFieldBook.CellLoaded(4, 5), QString());
    EXPECT_EQ(mFieldBook.CellLoaded(13, 1), QString());
    // Edits there are accepted rather than refused, yet add no record. Row -3 is never treated as
    // the insertion row, which here would be row 2.
    EXPECT_TRUE(Type(mFieldBook, 13, 1, "x"));
    EXPECT_TRUE(Type(mFieldBook, 4, -3, "x"));
    EXPECT_EQ(Tables().FieldBook().Count(), 1);
}

}  // namespace
}  // namespace pelmora::test
