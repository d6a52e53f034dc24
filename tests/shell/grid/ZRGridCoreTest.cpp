/*
 * Exercises TZRGridCore on its own against the fake owner that stores records. The tests pin down
 * the mapping between display positions, which follow the display order and the filter, and data
 * rows, which are the owner's record numbers, plus the append row after the last position. They
 * also cover how inserts, deletes and append-row edits reach the owner, navigation over shown
 * rows, menu enabling and the status texts. Each test builds its own fixture, so no state passes
 * from one test to the next.
 */
#include "shell/grid/ZRGridCore.h"

#include "shell/grid/FakeGridOwner.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::TFakeGridOwner;

// A core over the fake owner with four columns, the first the numbered row bar.
struct TCoreFixture
{
    explicit TCoreFixture(int rows) : Owner(rows)
    {
        Core.SetOwner(&Owner);
        Core.SetColumnCount(4);
        Core.SetRows(rows);
    }
    QStringList ShownNames() const
    {
        QStringList names;
        // Walks the view rows, maps each to its display position and reads column 2, the name.
        // Positions beyond Rows() are the append row and are left out.
        for (int v = 0; v < Core.ViewRowCount(); ++v)
            if (const int p = Core.PositionAtViewRow(v); p <= Core.Rows())
                names << Core.CellText(2, p);
        return names;
    }
    // Owner is declared before Core, so it is built first and destroyed last, which keeps the
    // pointer given to SetOwner valid for the core's whole life.
    TFakeGridOwner Owner;
    TZRGridCore Core;
};

TEST(ZRGridCoreTest, RowBarShowsDisplayPositionsAndCellsFollowTheOrder)
{
    TCoreFixture f(4);
    // Position 1 shows data row 4 (D), position 2 data row 2, and so on. The row bar in column 1
    // numbers the positions, not the data rows.
    ASSERT_TRUE(f.Core.SetDisplayOrder({4, 2, 3, 1}));
    EXPECT_EQ(f.ShownNames(), QStringList({"D", "B", "C", "A"}));
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(f.Core.CellText(1, p), QString::number(p)) << "position " << p;
    EXPECT_EQ(f.Core.CellText(1, 5), QString()) << "the append row has no number";
    // DataRowAt maps a position to a data row and PositionOf does the reverse: data row 1 (A)
    // stands at position 4.
    EXPECT_EQ(f.Core.DataRowAt(1), 4);
    EXPECT_EQ(f.Core.PositionOf(1), 4);
    // The row-bar numbers come from the core, and the owner is never asked for them.
    EXPECT_EQ(f.Owner.RowBarLoads, 0);
    // An order that repeats a data row is refused, and the earlier order stays until the reset
    // below.
    EXPECT_FALSE(f.Core.SetDisplayOrder({1, 1, 2, 3})) << "not a permutation";
    f.Core.ResetDisplayOrder();
    EXPECT_EQ(f.ShownNames(), QStringList({"A", "B", "C", "D"}));
}

TEST(ZRGridCoreTest, InsertPutsTheNewLastDataRowAtTheCurrentPosition)
{
    TCoreFixture f(3);
    f.Core.SetCurrent(2, 2);
    // The owner adds data row 4 at the end of its records, while the view shows it at position 2,
    // pushing B and C down. The new row becomes current.
    ASSERT_TRUE(f.Core.InsertRowAtCurrent());
    EXPECT_EQ(f.Owner.Inserted, std::vector<int>({4}));
    EXPECT_EQ(f.Core.Rows(), 4);
    EXPECT_EQ(f.Core.DataRowAt(2), 4);
    EXPECT_EQ(f.Core.CurrentDataRow(), 4);
    EXPECT_EQ(f.ShownNames(), QStringList({"A", "", "B", "C"}));
    f.Core.SetGridMode(TGridMode::Edit);
    // Edit mode drops the append row, so the view has only the four data rows and
    // InsertRowAtCurrent refuses.
    EXPECT_FALSE(f.Core.InsertRowAtCurrent()) << "no insertion without the append row";
    EXPECT_EQ(f.Core.ViewRowCount(), 4);
}

// An accepted edit of the append row adds one record; a refused one adds none: the row the edit was
// to go to is taken away again, with the owner's record.
TEST(ZRGridCoreTest, AnEditOfTheAppendRowAddsOneRecordOnlyWhenAccepted)
{
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "refused" : "accepted");
        TCoreFixture f(2);
        f.Owner.CancelEdits = cancel;
        // The append row is first turned into data row 3 and then edited. When the owner cancels
        // the edit, that record is deleted again and the count falls back to 2.
        const bool stored = f.Core.CommitCellText(2, f.Core.AppendPosition(), QStringLiteral("P9"));
        EXPECT_EQ(stored, !cancel);
        EXPECT_EQ(f.Owner.Inserted, std::vector<int>({3}));
        EXPECT_EQ(f.Owner.Edited, std::vector<int>({3}));
        EXPECT_EQ(f.Owner.Deleted, cancel ? std::vector<int>({3}) : std::vector<int>());
        EXPECT_EQ(f.Core.Rows(), cancel ? 2 : 3);
        EXPECT_EQ(f.Owner.Names(), cancel ? QStringList({"A", "B"}) : QStringList({"A", "B", "P9"}));
        // Either way the view keeps one row more than the data: the new append row.
        EXPECT_EQ(f.Core.ViewRowCount(), f.Core.Rows() + 1) << "and the append row";
        EXPECT_EQ(f.ShownNames(), f.Owner.Names());
    }
}

// The newest row goes from wherever it stands; the others keep their order, filter and selection.
TEST(ZRGridCoreTest, RemovingTheNewestRowKeepsTheOthersAsTheyWere)
{
    TCoreFixture f(4);  // A..D
    // Position 1 shows D and position 4 shows A. Hiding data row 2 (B) and selecting data row 3
    // (C, at position 2) builds the state the removal must restore.
    ASSERT_TRUE(f.Core.SetDisplayOrder({4, 3, 2, 1}));
    f.Core.SetRowVisible(2, false);
    f.Core.SetSelected(3, true);
    // The new record is the owner's data row 5, shown at position 2.
    const int added = f.Core.InsertRowAt(2);
    ASSERT_EQ(added, 5);
    f.Core.RemoveNewestRow();
    EXPECT_EQ(f.Owner.Deleted, std::vector<int>({5}));
    EXPECT_EQ(f.Core.Rows(), 4);
    EXPECT_EQ(f.Core.DisplayOrder(), std::vector<int>({4, 3, 2, 1}));
    EXPECT_EQ(f.ShownNames(), QStringList({"D", "C", "A"}));
    // SetSelected takes a data row and SelectedPositions reports positions: C is still selected,
    // at position 2.
    EXPECT_EQ(f.Core.SelectedPositions(), std::vector<int>({2}));
    // Three shown rows plus the append row.
    EXPECT_EQ(f.Core.ViewRowCount(), 4);
}

TEST(ZRGridCoreTest, SelectAllTakesOnlyShownRows)
{
    TCoreFixture f(5);
    f.Core.SetRowVisible(2, false);
    f.Core.SetRowVisible(4, false);
    f.Core.SelectAll();
    EXPECT_EQ(f.Core.SelectedCount(), 3);
    EXPECT_EQ(f.Core.SelectedPositions(), std::vector<int>({1, 3, 5}));
    EXPECT_EQ(f.Core.ViewRowCount(), 4);
    EXPECT_EQ(f.Core.ViewRowOf(3), 1);
    EXPECT_EQ(f.Core.ViewRowOf(2), -1);
}

TEST(ZRGridCoreTest, DeleteUnderSortAndFilterRemovesExactlyTheSelectedRecordsHighestFirst)
{
    TCoreFixture f(6);  // A..F
    ASSERT_TRUE(f.Core.SetDisplayOrder({6, 5, 4, 3, 2, 1}));
    f.Core.SetRowVisible(3, false);  // C is filtered out
    f.Core.SelectAll();             // F E D B A
    f.Core.SetSelected(5, false);   // keep E
    std::vector<int> confirmed;
    int ends = 0;
    // OnConfirmDelete receives data rows, one call per selected row. The bool is left untouched
    // here, so each row is accepted.
    f.Core.Events.OnConfirmDelete = [&](int dataRow, bool&) { confirmed.push_back(dataRow); };
    f.Core.Events.OnEndDeleteRows = [&] { ++ends; };
    EXPECT_EQ(f.Core.DeleteSelectedRows(), 4);
    // The selected rows are F, D, B and A at positions 1, 3, 5 and 6. Walked from position 6 down,
    // they are data rows 1, 2, 4 and 6.
    EXPECT_EQ(confirmed, std::vector<int>({1, 2, 4, 6})) << "from the highest position to the lowest";
    // The owner loses them from the highest data row down, so each removal leaves the numbers of
    // the rows still to go unchanged.
    EXPECT_EQ(f.Owner.Deleted, std::vector<int>({6, 4, 2, 1})) << "descending data rows";
    EXPECT_EQ(f.Owner.Names(), QStringList({"C", "E"}));
    EXPECT_EQ(f.Core.Rows(), 2);
    EXPECT_EQ(f.Core.SelectedCount(), 0);
    EXPECT_EQ(f.ShownNames(), QStringList({"E"})) << "the sort order stays, C stays hidden";
    // Once A and B are gone, C moves from data row 3 to data row 1 and keeps its hidden flag.
    EXPECT_FALSE(f.Core.RowVisible(1)) << "C is data row 1 now";
    // OnEndDeleteRows fires once for the whole batch.
    EXPECT_EQ(ends, 1);
}

TEST(ZRGridCoreTest, DeleteStopsWhereTheEventsSayNo)
{
    TCoreFixture f(3);
    f.Core.SelectAll();
    int confirms = 0;
    int ends = 0;
    f.Core.Events.OnStartDeleteRows = [](bool& ok) { ok = false; };
    f.Core.Events.OnConfirmDelete = [&](int, bool&) { ++confirms; };
    f.Core.Events.OnEndDeleteRows = [&] { ++ends; };
    // A start handler that says no stops the batch before any confirmation is asked.
    EXPECT_EQ(f.Core.DeleteSelectedRows(), 0);
    EXPECT_TRUE(f.Owner.Deleted.empty());
    EXPECT_EQ(confirms + ends, 0) << "no further event";

    // The selection from the refused attempt is still in place, so this call works on all three
    // rows again.
    f.Core.Events.OnStartDeleteRows = nullptr;
    f.Core.Events.OnConfirmDelete = [](int dataRow, bool& ok) { ok = dataRow != 2; };
    // Data rows 1 and 3 go, and data row 2 is refused and stays.
    EXPECT_EQ(f.Core.DeleteSelectedRows(), 2);
    EXPECT_EQ(f.Owner.Names(), QStringList({"B"})) << "a row answered no survives";
}

TEST(ZRGridCoreTest, NavigationMovesOverShownRowsAndDeselects)
{
    TCoreFixture f(10);
    // With data row 2 hidden, a page of four counts only shown rows. From position 3 the next page
    // passes 4, 5 and 6 and lands on 7. From the append row 11 the prior page passes 10, 9 and 8
    // and lands on 7.
    f.Core.SetPageRows(4);
    f.Core.SetRowVisible(2, false);
    f.Core.SetSelected(5, true);
    struct Step
    {
        // A pointer to a member function, so one table drives every move through the same checks.
        void (TZRGridCore::*Go)();
        int Position;
        const char* Name;
    };
    const Step steps[] = {
        {&TZRGridCore::GoFirstRow, 1, "first"},      {&TZRGridCore::GoNextRow, 3, "next skips 2"},
        {&TZRGridCore::GoNextPage, 7, "page next"},  {&TZRGridCore::GoPriorRow, 6, "prior"},
        {&TZRGridCore::GoLastRow, 10, "last is the last row, not the append row"},
        {&TZRGridCore::GoNextRow, 11, "next leads on to the append row"}, {&TZRGridCore::GoPriorPage, 7, "page prior"},
        {&TZRGridCore::GoFirstRow, 1, "first again"},
    };
    for (const Step& step : steps) {
        (f.Core.*step.Go)();
        EXPECT_EQ(f.Core.CurrentPosition(), step.Position) << step.Name;
        // Every move clears the selection made before the loop.
        EXPECT_EQ(f.Core.SelectedCount(), 0) << step.Name;
    }
}

TEST(ZRGridCoreTest, MenuEnablingFollowsSelectionModeAndEditing)
{
    struct Row
    {
        int Selected;
        bool AllowDelete;
        bool InsertMode;
        bool Editing;
        const char* Enabled;  // positions 0..14: 1 enabled, 0 disabled, - separator
    };
    const Row rows[] = {
        {0, true, true, false, "00110-10-1-10-0"},
        {2, true, true, false, "11111-11-1-11-0"},
        {2, true, true, true, "11011-11-1-11-0"},
        {2, false, false, false, "01011-11-1-00-0"},
        {2, false, true, false, "01111-11-1-11-0"},
        {0, true, false, false, "00010-10-1-00-0"},
    };
    for (const Row& row : rows) {
        // Each row builds a bare core with five rows and no owner, because the menu state needs no
        // records.
        TZRGridCore core;
        core.SetRows(5);
        core.AllowDeleteRows = row.AllowDelete;
        core.SetGridMode(row.InsertMode ? TGridMode::EditInsert : TGridMode::Edit);
        if (row.Selected > 0)
            core.SelectPositions(1, row.Selected);
        int fired = 0;
        core.Events.OnSetPopupMenuItems = [&](const TGridMenuState&) { ++fired; };
        // The argument says whether a cell is being edited. In these rows it turns off only item
        // 2.
        const TGridMenuState state = core.UpdateMenuItems(row.Editing);
        QString got;
        // Separator positions print as '-' whatever the state holds there.
        for (int i = 0; i < kGridMenuCount; ++i)
            got += IsGridMenuSeparator(i) ? QChar('-') : QChar(state[i] ? '1' : '0');
        EXPECT_EQ(got, QString::fromLatin1(row.Enabled)) << "row " << row.Enabled;
        // The popup-menu event fires once per update.
        EXPECT_EQ(fired, 1);
    }
}

TEST(ZRGridCoreTest, StatusTexts)
{
    TCoreFixture f(10);
    f.Core.SetCurrent(2, 3);
    // The navigator text counts data rows, so on the append row (11) it reads past the total.
    EXPECT_EQ(f.Core.NavigatorText(), QStringLiteral("Riga 3 di 10"));
    f.Core.SetCurrent(2, 11);
    EXPECT_EQ(f.Core.NavigatorText(), QStringLiteral("Riga 11 di 10"));
    // PositionText counts the append row in its total, giving 11.
    EXPECT_EQ(f.Core.PositionText(4), QStringLiteral("Riga 4 di 11")) << "counts the append row";
    f.Core.SelectPositions(1, 2);
    EXPECT_EQ(f.Core.SelectionText(), QStringLiteral("Righe selezionate: 2"));
    EXPECT_EQ(f.Core.StatusTexts.CopyProgress(1, 2), QStringLiteral("Copia riga 1 di 2"));
    EXPECT_EQ(f.Core.StatusTexts.PasteProgress(4), QStringLiteral("Incolla riga 4"));

    // A shorter group drops the texts it lacks, and what needs them.
    f.Core.StatusTexts.Set({QStringLiteral("Row"), QStringLiteral("of")});
    // With two words the navigator text still forms. The selection and paste texts need words this
    // group lacks, so they come back empty.
    EXPECT_EQ(f.Core.NavigatorText(), QStringLiteral("Row 11 of 10"));
    EXPECT_EQ(f.Core.SelectionText(), QString());
    EXPECT_EQ(f.Core.StatusTexts.PasteProgress(1), QString());
    f.Core.StatusTexts.Set({QStringLiteral("Row")});
    // One word is too few for the navigator text as well.
    EXPECT_EQ(f.Core.NavigatorText(), QString());
}

// The navigator's text counts the rows the user sees: an empty table reads 0 of 0, and under a filter the
// current row is counted among the rows shown, of as many as are shown.
TEST(ZRGridCoreTest, TheNavigatorTextCountsTheRowsShown)
{
    struct TCase
    {
        const char* Name;
        int Rows;
        std::vector<int> Hidden;  // data rows a filter hides
        int Current;              // display position
        const char* Text;
    };
    const TCase cases[] = {
        {"an empty table", 0, {}, 1, "Riga 0 di 0"},
        {"a row", 10, {}, 3, "Riga 3 di 10"},
        {"the append row", 10, {}, 11, "Riga 11 di 10"},
        {"a row under a filter", 10, {1, 2, 5, 9}, 7, "Riga 4 di 6"},
        {"the append row under a filter", 10, {1, 2, 5, 9}, 11, "Riga 7 di 6"},
        {"every row filtered out", 3, {1, 2, 3}, 4, "Riga 0 di 0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCoreFixture f(c.Rows);
        // One flag per data row, at passes[dataRow - 1]; 1 lets the row through.
        std::vector<char> passes(static_cast<std::size_t>(c.Rows), 1);
        for (int dataRow : c.Hidden)
            passes[static_cast<std::size_t>(dataRow - 1)] = 0;
        f.Core.SetRowFilter(passes, true);
        f.Core.SetCurrent(2, c.Current);
        // With 1, 2, 5 and 9 hidden, the shown rows are 3, 4, 6, 7, 8 and 10. Position 7 is the
        // fourth of six, and the append row counts as the seventh.
        EXPECT_EQ(f.Core.NavigatorText(), QString::fromLatin1(c.Text));
    }
}

// A filter that hides the current row moves the current cell to the next row shown, or to the append row
// when no shown row follows.
TEST(ZRGridCoreTest, AFilterThatHidesTheCurrentRowMovesItToTheNextRowShown)
{
    TCoreFixture f(6);
    f.Core.SetCurrent(3, 3);
    // The filter hides position 3, and 4 is the next shown row.
    f.Core.SetRowFilter({1, 0, 0, 1, 0, 1}, true);
    EXPECT_EQ(f.Core.CurrentPosition(), 4);
    EXPECT_EQ(f.Core.CurrentCol(), 3) << "in the same column";
    f.Core.SetCurrent(2, 6);
    // This hides data row 6 on top of the filter, leaving 1 and 4 shown. No shown row follows 6,
    // and the asserts expect the last shown row, 4, the second of two.
    f.Core.SetRowVisible(6, false);
    EXPECT_EQ(f.Core.CurrentPosition(), 4) << "none follows: the last row shown";
    EXPECT_EQ(f.Core.NavigatorText(), QStringLiteral("Riga 2 di 2"));
    // With every row hidden, the only place left is the append row, position 7.
    f.Core.SetRowFilter({0, 0, 0, 0, 0, 0}, true);
    EXPECT_EQ(f.Core.CurrentPosition(), 7) << "no row shown: the append row";
    EXPECT_EQ(f.Core.NavigatorText(), QStringLiteral("Riga 0 di 0"));
}

}  // namespace
}  // namespace pelmora
