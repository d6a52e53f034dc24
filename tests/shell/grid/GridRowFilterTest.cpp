/*
 * Tests the per-column row filters. MatchFilterValue decides one cell against a filter kind and
 * value, TGridFilterList keeps at most one entry per column, and ApplyRowFilters hides the core's
 * rows that fail any entry. DistinctColumnTexts lists a column's distinct texts. The comparisons
 * run under a comma-decimal default locale set for the test's scope.
 */
#include "shell/grid/GridRowFilter.h"
#include "shell/grid/ZRGridCore.h"

#include "shell/grid/FakeGridOwner.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::TFakeGridOwner;

struct TMatchCase
{
    int Kind;
    const char* Value;
    const char* Cell;
    bool MatchCase;
    bool Passes;
};

TEST(GridRowFilterTest, MatchFilterValueCases)
{
    // The comma locale lets "10,0" and "2,4" be read as numbers next to values written with a
    // point.
    const test::TScopedDefaultLocale locale(test::kCommaLocale);
    // Empty values follow fixed rules: Equal matches only an empty cell, the begins, ends and
    // contains kinds never pass, and their Not forms always pass. kFilterNone and kFilterKindCount
    // let every cell through. Ordering kinds compare numbers, so "10" is greater than "9".
    const TMatchCase cases[] = {
        {kFilterNone, "x", "y", false, true},
        {kFilterEqual, "ab", "AB", false, true},
        {kFilterEqual, "ab", "AB", true, false},
        {kFilterEqual, "", "", false, true},
        {kFilterEqual, "", "a", false, false},
        {kFilterNotEqual, "", "a", false, true},
        {kFilterNotEqual, "", "", false, false},
        {kFilterGreater, "9", "10", false, true},  // numbers, not texts
        {kFilterGreater, "10", "10", false, false},
        {kFilterGreaterOrEqual, "10", "10,0", false, true},
        {kFilterLess, "2.5", "2,4", false, true},  // the point and the user's comma both read
        {kFilterLess, "1", "abc", false, true},    // no number counts as 0
        {kFilterLessOrEqual, "-1", "-1", false, true},
        {kFilterBeginsWith, "p", "P12", false, true},
        {kFilterBeginsWith, "p", "P12", true, false},
        {kFilterBeginsWith, "", "P12", false, false},
        {kFilterNotBeginsWith, "", "P12", false, true},
        {kFilterNotBeginsWith, "Q", "P12", false, true},
        {kFilterEndsWith, "AB", "ABAB", false, true},
        {kFilterEndsWith, "AB", "CAB", false, true},
        {kFilterEndsWith, "AB", "AB C", false, false},
        {kFilterEndsWith, "AB", "cab", false, true},
        {kFilterEndsWith, "AB", "cab", true, false},
        {kFilterEndsWith, "", "AB", false, false},
        {kFilterNotEndsWith, "AB", "AB C", false, true},
        {kFilterNotEndsWith, "", "AB", false, true},
        {kFilterContains, "b c", "AB C", false, true},
        {kFilterContains, "", "AB", false, false},
        {kFilterNotContains, "x", "AB", false, true},
        {kFilterNotContains, "", "AB", false, true},
        {kFilterNotContains, "à", "città", false, false},  // letters beyond a to z compare as they are
        {kFilterKindCount, "x", "y", false, true},
    };
    for (const TMatchCase& c : cases)
        EXPECT_EQ(MatchFilterValue(c.Kind, QString::fromUtf8(c.Value), QString::fromUtf8(c.Cell), c.MatchCase), c.Passes)
            << "kind " << c.Kind << " value '" << c.Value << "' cell '" << c.Cell << "' case " << c.MatchCase;
}

// Setting a column again replaces its kind and value in place and keeps its index. kFilterNone
// removes the entry, and the entries after it move down by one. Text() reads as column, a bar,
// then the value.
TEST(GridRowFilterTest, OneEntryPerColumnInTheOrderFirstSet)
{
    TGridFilterList filters;
    filters.SetColumnFilter(3, kFilterEqual, "a");
    filters.SetColumnFilter(2, kFilterContains, " b ");
    filters.SetColumnFilter(3, kFilterNotEqual, "c");
    ASSERT_EQ(filters.Entries().size(), 2u);
    EXPECT_EQ(filters.FindColumnFilter(3), 0);
    EXPECT_EQ(filters.FindColumnFilter(2), 1);
    EXPECT_EQ(filters.FindColumnFilter(4), -1);
    EXPECT_EQ(filters.Entries()[0].Text(), "3|c");
    EXPECT_EQ(filters.Entries()[0].Kind, kFilterNotEqual);
    EXPECT_EQ(filters.Entries()[1].Text(), "2| b ") << "kept as typed";
    filters.SetColumnFilter(3, kFilterNone, "ignored");
    EXPECT_EQ(filters.FindColumnFilter(3), -1);
    EXPECT_EQ(filters.FindColumnFilter(2), 0);
    filters.SetColumnFilter(4, kFilterNone, "x");
    EXPECT_EQ(filters.Entries().size(), 1u) << "removing a missing filter does nothing";
}

// Names in column 2, numbers in column 3.
struct TFilterFixture
{
    TFilterFixture()
    {
        // Row 4's number cell is empty, so the numeric filter reads it as 0.
        Owner.Records = {{"", "P1", "5", ""}, {"", "Q1", "12", ""}, {"", "P2", "20", ""}, {"", "p3", "", ""}};
        Core.SetOwner(&Owner);
        Core.SetColumnCount(4);
        Core.SetRows(4);
    }

    // Lists the visible rows from 1 to Rows() in order.
    std::vector<int> ShownRows() const
    {
        std::vector<int> rows;
        for (int d = 1; d <= Core.Rows(); ++d)
            if (Core.RowVisible(d))
                rows.push_back(d);
        return rows;
    }

    TFakeGridOwner Owner;
    TZRGridCore Core;
    TGridFilterList Filters;
};

// A begins-with "p" filter keeps P1, P2 and p3 when case is ignored, and only p3 when case is
// matched. Adding "greater than 10" on column 3 drops P1 (5) and p3 (empty, read as 0), which
// leaves P2 (20).
TEST(GridRowFilterTest, RowsPassingEveryFilterShow)
{
    TFilterFixture f;
    f.Filters.SetColumnFilter(2, kFilterBeginsWith, " p ");  // the value is trimmed when compared
    ApplyRowFilters(f.Core, f.Filters, false);
    EXPECT_EQ(f.ShownRows(), std::vector<int>({1, 3, 4}));
    ApplyRowFilters(f.Core, f.Filters, true);
    EXPECT_EQ(f.ShownRows(), std::vector<int>({4})) << "with match case only p3";

    // This replaces column 2's entry rather than adding a second one.
    f.Filters.SetColumnFilter(2, kFilterBeginsWith, "P");
    f.Filters.SetColumnFilter(3, kFilterGreater, "10");
    ApplyRowFilters(f.Core, f.Filters, false);
    EXPECT_EQ(f.ShownRows(), std::vector<int>({3})) << "both filters";
    EXPECT_EQ(f.Core.ViewRowCount(), 2) << "one row and the append row";

    f.Filters.SetColumnFilter(2, kFilterNone, QString());
    ApplyRowFilters(f.Core, f.Filters, false);
    EXPECT_EQ(f.ShownRows(), std::vector<int>({2, 3})) << "Q1 failed only the removed filter";

    // After filtering only rows 2 and 3 are visible, and these are the positions selected.
    f.Core.SelectAll();
    EXPECT_EQ(f.Core.SelectedPositions(), std::vector<int>({2, 3})) << "select all takes the shown rows only";

    f.Filters.Clear();
    ApplyRowFilters(f.Core, f.Filters, false);
    EXPECT_EQ(f.ShownRows(), std::vector<int>({1, 2, 3, 4}));
}

// With row 2 shown first, the result holds "a" and a single "b" for both " b" and "b "; the empty
// cell gives nothing, and an all-empty column gives an empty list.
TEST(GridRowFilterTest, DistinctTextsInDisplayOrder)
{
    TFilterFixture f;
    f.Owner.Records = {{"", " b", "", ""}, {"", "a", "", ""}, {"", "", "", ""}, {"", "b ", "", ""}};
    ASSERT_TRUE(f.Core.SetDisplayOrder({2, 1, 3, 4}));
    EXPECT_EQ(DistinctColumnTexts(f.Core, 2), QStringList({"a", "b"}));
    EXPECT_EQ(DistinctColumnTexts(f.Core, 4), QStringList());
}

}  // namespace
}  // namespace pelmora
