/*
 * Tests ApplyBlockChange, which applies one operation (add, increment, set, clear, prefix or
 * append) to a column over the core's selected rows. It hands each cell it changes to the owner as
 * an ended edit, then reports how many cells changed and how many it could not change. The fixture
 * joins a fake owner to a four-column core, selects every row and logs each edit in Owner.Edited.
 * This lets tests check that unchanged cells never reach the owner.
 */
#include "shell/grid/GridBlockChange.h"
#include "shell/grid/GridMasks.h"
#include "shell/grid/GridRowFilter.h"
#include "shell/grid/ZRGridCore.h"

#include "shell/grid/FakeGridOwner.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::TFakeGridOwner;
using enum TBlockOperation;

// Column 2 free text, column 3 an angle, column 4 a number; every row selected.
struct TBlockFixture
{
    // The records are set before the core learns its rows, so the row count matches the records.
    explicit TBlockFixture(const std::vector<QStringList>& records)
    {
        Owner.Records = records;
        Core.SetOwner(&Owner);
        Core.SetColumnCount(4);
        Core.Column(3).MaskName = QLatin1String(kMaskAngle);
        Core.Column(4).MaskName = QLatin1String(kMaskDouble);
        Core.SetRows(static_cast<int>(records.size()));
        Core.SelectAll();
    }

    // The cells changed.
    int Apply(int dataCol, TBlockOperation operation, const QString& value)
    {
        // Returns only the changed count; tests that need the refused count or the flags call
        // ApplyBlockChange directly.
        return ApplyBlockChange(Core, {dataCol, operation, value}).Cells.Changed;
    }

    // Field dataCol - 1 of every record, in row order.
    QStringList Column(int dataCol) const
    {
        QStringList texts;
        for (const QStringList& record : Owner.Records)
            texts << record[dataCol - 1];
        return texts;
    }

    TFakeGridOwner Owner;
    TZRGridCore Core;
};

struct TBlockCase
{
    const char* Name;
    int DataCol;
    TBlockOperation Operation;
    const char* Value;
    QStringList Before;
    QStringList After;
    int Changed;
    int Refused;  // cells left as they were that the change was for
};

// Every operation stores only the cells whose value it changes, and counts the cells it could not change.
TEST(GridBlockChangeTest, OperationsOnTextsAndNumbers)
{
    const test::TScopedDefaultLocale locale(test::kPointLocale);
    // Worked cases: adding 2.5 to 10, empty, abc and 0.5 gives 12.5 and 3, skips the empty cell
    // and refuses abc. Incrementing adds 1×, 2×, 3× the step to successive non-empty cells, so 3
    // becomes 3 + 2 = 5. Trailing numbers keep their width, so P009 + 1 gives P010, and A99 + 2
    // gives A101. Prefixing X to an empty cell trims the whole result to X.
    const TBlockCase cases[] = {
        {"add to numbers; empty cells are passed by, non-numeric ones refused", 4, Add, "2.5", {"10", "", "abc", "0.5"},
         {"12.5", "", "abc", "3"}, 2, 1},
        {"add a negative step", 4, Add, "-1", {"1", "0.25"}, {"0", "-0.75"}, 2, 0},
        {"add 0 changes no cell", 4, Add, "0", {"1.25", "7"}, {"1.25", "7"}, 0, 0},
        {"add to a text column works on numbers too", 2, Add, "1", {"7", "P7"}, {"8", "P7"}, 1, 1},
        {"increment numbers: v, 2v, 3v on non-empty cells", 4, Increment, "1", {"1", "", "3", "x"}, {"2", "", "5", "x"}, 2, 1},
        {"increment trailing numbers keeps their width", 2, Increment, "10", {"P1", "P1", "P1"}, {"P11", "P21", "P31"}, 3, 0},
        {"increment zero-padded names", 2, Increment, "1", {"P009", "A99"}, {"P010", "A101"}, 2, 0},
        {"set takes the trimmed value", 2, Set, "  Z9 ", {"a", ""}, {"Z9", "Z9"}, 2, 0},
        {"set to what a cell holds leaves that cell", 2, Set, "a", {"a", "b"}, {"a", "a"}, 1, 0},
        {"set with an empty value changes nothing", 2, Set, "   ", {"a", "b"}, {"a", "b"}, 0, 0},
        {"clear empties every cell", 2, Clear, "ignored", {"a", "", "c"}, {"", "", ""}, 2, 0},
        {"prefix as typed, the whole trimmed", 2, Prefix, " X", {"1", ""}, {"X1", "X"}, 2, 0},
        {"append the trimmed value", 2, Append, " -b ", {"a", ""}, {"a-b", "-b"}, 2, 0},
        {"the mask refuses what it does not allow", 4, Set, "12a", {"1", "2"}, {"1", "2"}, 0, 2},
    };
    for (const TBlockCase& c : cases) {
        std::vector<QStringList> records;
        for (const QString& text : c.Before)
            records.push_back({"", c.DataCol == 2 ? text : "n", "", c.DataCol == 4 ? text : ""});
        TBlockFixture f(records);
        const TBlockChangeOutcome outcome = ApplyBlockChange(f.Core, {c.DataCol, c.Operation, QString::fromUtf8(c.Value)});
        EXPECT_EQ(outcome.Cells.Changed, c.Changed) << c.Name;
        EXPECT_EQ(outcome.Cells.Refused, c.Refused) << c.Name;
        EXPECT_EQ(f.Column(c.DataCol), c.After) << c.Name;
        // Each changed cell must be one owner edit, and cells left as they are must cause none.
        EXPECT_EQ(static_cast<int>(f.Owner.Edited.size()), c.Changed)
            << c.Name << ": the owner hears only the cells that change";
    }
}

// The column takes no more than its length: a longer text is refused, not cut to another text; a value
// that is no number steps nothing.
TEST(GridBlockChangeTest, TextsLongerThanTheColumnAndValuesThatAreNoNumbersAreRefused)
{
    TBlockFixture f({{"", "a", "", "1"}, {"", "abc", "", "2"}});
    // With MaxLength 4, a + xy = axy fits, while abcxy (5 characters) is refused whole instead of
    // being cut.
    f.Core.Column(2).MaxLength = 4;
    const TBlockChangeOutcome appended = ApplyBlockChange(f.Core, {2, Append, "xy"});
    EXPECT_EQ(f.Column(2), QStringList({"axy", "abc"}));
    EXPECT_EQ(appended.Cells.Changed, 1);
    EXPECT_EQ(appended.Cells.Refused, 1) << "abcxy is longer than the column";
    for (const TBlockOperation operation : {Add, Increment}) {
        // A step that is no number sets ValueNotANumber and counts no cell as changed or refused.
        const TBlockChangeOutcome outcome = ApplyBlockChange(f.Core, {4, operation, "abc"});
        EXPECT_TRUE(outcome.ValueNotANumber);
        EXPECT_EQ(outcome.Cells.Changed + outcome.Cells.Refused, 0);
        EXPECT_EQ(f.Column(4), QStringList({"1", "2"}));
    }
}

TEST(GridBlockChangeTest, NumbersUseTheUsersDecimalSeparator)
{
    // 1.25 + 0.5 = 1.75, written with the locale's separator; the stored 1.25 and a typed point
    // are read under the comma locale too.
    const struct
    {
        const QLocale& Locale;
        const char* Step;
        const char* Result;
    } cases[] = {
        {test::kPointLocale, "0.5", "1.75"},
        {test::kCommaLocale, "0,5", "1,75"},
        {test::kCommaLocale, "0.5", "1,75"},  // the point is always read
    };
    for (const auto& c : cases) {
        const test::TScopedDefaultLocale locale(c.Locale);
        TBlockFixture f({{"", "", "", "1.25"}});
        f.Apply(4, Add, QString::fromLatin1(c.Step));
        EXPECT_EQ(f.Owner.Records[0][3], QString::fromLatin1(c.Result)) << c.Locale.name().toStdString() << " " << c.Step;
    }
    // 0.1 + 0.2 is written to 15 significant digits, which rounds it to 0.3.
    EXPECT_EQ(NumberCellText(0.1 + 0.2), QStringLiteral("0.3")) << "15 significant digits";
    EXPECT_EQ(NumberCellText(1234567.5), QStringLiteral("1234567.5")) << "no group separators";
}

TEST(GridBlockChangeTest, AnglesAreAddedByTheGridsEvent)
{
    TBlockFixture f({{"", "", "10", ""}, {"", "", "", ""}, {"", "", "350", ""}});
    // Without an OnCalcCell handler, adding to an angle column changes and stores no cell.
    EXPECT_EQ(f.Apply(3, Add, "20"), 0) << "without a handler the values stay, and are not stored again";
    EXPECT_EQ(f.Column(3), QStringList({"10", "", "350"}));

    std::vector<int> rows;
    // The handler gets the step in value and the cell's text in calcValue, and writes the result
    // back into calcValue. Here the sum is taken modulo 400, so 350 + 60 gives 10.
    f.Core.Events.OnCalcCell = [&rows](int dataCol, int dataRow, const QString& value, QString& calcValue) {
        EXPECT_EQ(dataCol, 3);
        rows.push_back(dataRow);
        calcValue = QString::number((calcValue.toInt() + value.toInt()) % 400);
    };
    EXPECT_EQ(f.Apply(3, Add, "60"), 2);
    EXPECT_EQ(f.Column(3), QStringList({"70", "", "10"}));
    EXPECT_EQ(rows, std::vector<int>({1, 3})) << "an empty angle is skipped";
    EXPECT_EQ(f.Apply(3, Increment, "5"), 0) << "increment leaves angles as they are";
    EXPECT_EQ(f.Column(3), QStringList({"70", "", "10"}));
}

TEST(GridBlockChangeTest, OnlySelectedRowsChangeAndStaySelected)
{
    TBlockFixture f({{"", "a", "", ""}, {"", "b", "", ""}, {"", "c", "", ""}, {"", "d", "", ""}});
    // Only rows 2 and 4 are selected, and the edit log is cleared so that only this change is
    // counted.
    f.Core.DeselectAll();
    f.Core.SetSelected(2, true);
    f.Core.SetSelected(4, true);
    f.Owner.Edited.clear();
    EXPECT_EQ(f.Apply(2, Append, "!"), 2);
    EXPECT_EQ(f.Column(2), QStringList({"a", "b!", "c", "d!"}));
    EXPECT_EQ(f.Owner.Edited, std::vector<int>({2, 4}));
    // Afterwards the selection is unchanged, and the current cell is the last row changed, in the
    // changed column.
    EXPECT_EQ(f.Core.SelectedPositions(), std::vector<int>({2, 4}));
    EXPECT_EQ(f.Core.CurrentPosition(), 4);
    EXPECT_EQ(f.Core.CurrentCol(), 2);
}

TEST(GridBlockChangeTest, RefusedValuesKeepTheCells)
{
    TBlockFixture f({{"", "a", "", "1"}, {"", "b", "", "2"}});
    // The owner cancels every edit, so each row is asked, and each is counted as refused while
    // keeping its text.
    f.Owner.CancelEdits = true;
    const TBlockChangeOutcome outcome = ApplyBlockChange(f.Core, {2, Set, "Z"});
    EXPECT_EQ(outcome.Cells.Changed, 0);
    EXPECT_EQ(outcome.Cells.Refused, 2);
    EXPECT_EQ(f.Column(2), QStringList({"a", "b"}));
    EXPECT_EQ(f.Owner.Edited.size(), 2u) << "the owner was asked for each row";
    f.Owner.CancelEdits = false;
    // A read-only column changes nothing.
    f.Core.Column(2).ReadOnly = true;
    EXPECT_EQ(f.Apply(2, Set, "Z"), 0) << "a read-only column";
    EXPECT_EQ(f.Column(2), QStringList({"a", "b"}));
}

TEST(GridBlockChangeTest, CheckBoxColumnsTakeOneOrZero)
{
    TBlockFixture f({{"", "", "", ""}, {"", "1", "", ""}});
    // The trailing true marks a check-box column. Set with any non-empty value stores 1, while
    // clear or an empty set stores 0.
    ApplyBlockChange(f.Core, {2, Set, "si", true});
    EXPECT_EQ(f.Column(2), QStringList({"1", "1"}));
    ApplyBlockChange(f.Core, {2, Clear, "", true});
    EXPECT_EQ(f.Column(2), QStringList({"0", "0"}));
    ApplyBlockChange(f.Core, {2, Set, "", true});
    EXPECT_EQ(f.Column(2), QStringList({"0", "0"}));
}

TEST(GridBlockChangeTest, SelectAllAfterAFilterChangesOnlyTheShownRows)
{
    TBlockFixture f({{"", "P1", "", ""}, {"", "Q1", "", ""}, {"", "P2", "", ""}});
    TGridFilterList filters;
    // The filter keeps names beginning with P, so the Q1 row is hidden.
    filters.SetColumnFilter(2, kFilterBeginsWith, "P");
    ApplyRowFilters(f.Core, filters, false);
    // After the filter, selecting all selects only the shown rows, positions 1 and 3, so Q1 keeps
    // its text.
    f.Core.SelectAll();
    EXPECT_EQ(f.Core.SelectedPositions(), std::vector<int>({1, 3}));
    EXPECT_EQ(f.Apply(2, Append, "x"), 2);
    EXPECT_EQ(f.Column(2), QStringList({"P1x", "Q1", "P2x"}));
}

}  // namespace
}  // namespace pelmora
