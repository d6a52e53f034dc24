/*
 * Tests the sort helpers: the tolerant number parse under point and comma locales, sort values
 * built from a column's mask and compared through CompareRowValues, and SortRows. SortRows is
 * checked against TReferenceSort, a step-by-step quicksort, on fixed and random keys, as well as
 * through its swap callback and its clamping of positions. The last tests drive TSortCycle's
 * heading-click cycle through hooks on a fake grid, whose log records each hook call so that the
 * sequence of steps can be compared.
 */
#include "shell/grid/GridSort.h"

#include "shell/grid/GridMasks.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace pelmora;

using pelmora::test::kCommaLocale;
using pelmora::test::kPointLocale;
using pelmora::test::TScopedDefaultLocale;

// ---- The tolerant number parse ----

struct ParseCase
{
    const char* Text;
    double Value;
    int PointError;  // error under a point locale
    int CommaError;  // error under a comma locale
};

// A nonzero error is the 1-based position where reading stopped; for example "12A" stops at 3 and
// "P12" at 1, and an empty text reports 1.
const ParseCase kParseCases[] = {
    {"12.5", 12.5, 0, 0},       // the point is read in any locale
    {"12,5", 12.5, 3, 0},       // the comma only where it is the decimal separator
    {"  -3.25 ", -3.25, 0, 0},  // blanks around
    {"1E3", 1000, 0, 0},
    {"12A", 0, 3, 3},           // the position where the number stopped
    {"P12", 0, 1, 1},
    {"", 0, 1, 1},
    {"1.234,5", 0, 6, 6},       // no group separators
    {"12,5x", 0, 3, 3},         // where the point reading stopped
};

// Each locale is set only for its loop pass. A case passes when the error matches, and the value
// must be the number on success and 0 on any error.
TEST(GridSortTest, ParseNumberTextUnderPointAndCommaLocales)
{
    for (const bool comma : {false, true}) {
        const TScopedDefaultLocale locale(comma ? kCommaLocale : kPointLocale);
        for (const ParseCase& c : kParseCases) {
            // Starting at -1 shows that the call wrote the error, since 0 is one of the results
            // expected.
            int error = -1;
            const double value = ParseNumberText(QString::fromLatin1(c.Text), error);
            const int expectedError = comma ? c.CommaError : c.PointError;
            EXPECT_EQ(error, expectedError) << '"' << c.Text << "\" comma locale " << comma;
            if (expectedError == 0)
                EXPECT_DOUBLE_EQ(value, c.Value) << '"' << c.Text << "\" comma locale " << comma;
            else
                EXPECT_EQ(value, 0.0) << '"' << c.Text << "\" comma locale " << comma;
        }
    }
}

// ---- Values and their comparison ----

struct CompareCase
{
    const char* Mask;
    const char* Row;
    const char* Pivot;
    bool Greater;  // row > pivot
    bool Less;     // row < pivot
};

const CompareCase kCompareCases[] = {
    {kMaskDouble, "10", "9", true, false},             // numbers by value
    {"", "10", "9", false, true},                      // plain text by character code
    {kMaskUpperCase, "10", "9", false, true},
    {kMaskInteger, "-2", "-10", true, false},
    {kMaskNumOrderText, "P10", "9", true, false},      // not a number: text against the pivot's text
    {kMaskDouble, "1.50", "1.5", false, false},        // equal numbers
    {"", "abc", "ABC", false, false},                  // upper-cased before comparing
    {"", "b", "AB", true, false},
    {kMaskDate, "01/02/2026", "31/12/2025", true, false},   // by date in the day-month-year order
    {kMaskDate, "31/02/2026", "01/01/2026", true, false},   // no such date: text
    {kMaskAngle, "100.5", "20", true, false},          // angles by value, not as text
    {kMaskAngle, "100.0000d", "10.5000d", true, false},
    {kMaskAngle, "9,2000d", "10,5000d", false, true},  // the user's decimal comma
    {kMaskAngle, "99.9999c", "100.0000c", false, true},
    {kMaskAngle, "10d05'00\"", "9d59'59\"", true, false},
    {kMaskAngle, "0.2000r", "0.1000r", true, false},
    {kMaskAngle, "10.5000d", "10.5000d", false, false},
    {kMaskAngle, "", "10.5000d", false, true},         // not an angle: text against the pivot's text
};

// A comma locale gives day/month/year dates and a decimal comma for angles.
TEST(GridSortTest, CompareRowValuesByTheColumnsMask)
{
    const TScopedDefaultLocale locale(kCommaLocale);  // day/month/year dates
    for (const CompareCase& c : kCompareCases) {
        const TSortKind kind = SortKindOfMask(QString::fromLatin1(c.Mask));
        const TSortValue row = MakeSortValue(QString::fromLatin1(c.Row), kind);
        const TSortValue pivot = MakeSortValue(QString::fromLatin1(c.Pivot), kind);
        // The flag picks the direction: true asks whether row is greater than pivot, and false
        // whether it is less; equal values give false both ways.
        EXPECT_EQ(CompareRowValues(true, row, pivot), c.Greater) << c.Mask << ' ' << c.Row << " > " << c.Pivot;
        EXPECT_EQ(CompareRowValues(false, row, pivot), c.Less) << c.Mask << ' ' << c.Row << " < " << c.Pivot;
    }
}

// A point locale reads month/day/year: "12/31/25" is read with its two-digit year, while
// "31/12/2025" is no date. A date's number is its Julian day.
TEST(GridSortTest, DatesFollowTheUsersShortDateOrder)
{
    const TScopedDefaultLocale locale(kPointLocale);  // month/day/year
    const TSortValue value = MakeSortValue(QStringLiteral("12/31/2025"), TSortKind::Date);
    EXPECT_TRUE(value.IsNumber);
    EXPECT_EQ(value.Number, static_cast<double>(QDate(2025, 12, 31).toJulianDay()));
    EXPECT_FALSE(MakeSortValue(QStringLiteral("31/12/2025"), TSortKind::Date).IsNumber);
    EXPECT_TRUE(MakeSortValue(QStringLiteral("12/31/25"), TSortKind::Date).IsNumber);
}

// ---- The sort against a plain transcription of the quicksort ----

// Reads each key at every comparison, rounds the middle with the floating-point unit's default
// rounding (halves to even) and recurses into both parts in their order.
class TReferenceSort
{
public:
    TReferenceSort(std::vector<int>& order, const QStringList& keys, TSortKind kind, bool ascending)
        : mOrder(order), mKeys(keys), mKind(kind), mAscending(ascending)
    {
    }

    // This is a Hoare-style partition over the 1-based positions lo to hi. The pivot value is read
    // once from the middle; for example lo 1, hi 4 gives 2.5, which rounds to 2, and lo 2, hi 5
    // gives 3.5, which rounds to 4. In ascending order i moves past the values below the pivot and
    // j past those above it.
    void Sort(int lo, int hi)
    {
        if (lo >= hi)
            return;
        int i = lo;
        int j = hi;
        const TSortValue pivot = ValueAt(static_cast<int>(std::nearbyint((lo + hi) / 2.0)));
        while (j >= i) {
            while (CompareRowValues(!mAscending, ValueAt(i), pivot))
                ++i;
            while (CompareRowValues(mAscending, ValueAt(j), pivot))
                --j;
            // When i equals j nothing is swapped, but both still step past each other, which ends
            // the loop.
            if (i < j)
                std::swap(mOrder[i - 1], mOrder[j - 1]);
            if (j >= i) {
                ++i;
                --j;
            }
        }
        if (lo < j)
            Sort(lo, j);
        if (i < hi)
            Sort(i, hi);
    }

private:
    // Positions and data rows are both 1-based. The key is read through the current order every
    // time, so a swap changes which value a position gives.
    TSortValue ValueAt(int position) const { return MakeSortValue(mKeys[mOrder[position - 1] - 1], mKind); }

    // The caller's order is sorted in place, and the keys are read by reference, so both must
    // outlive the sort.
    std::vector<int>& mOrder;
    const QStringList& mKeys;
    TSortKind mKind;
    bool mAscending;
};

// Gives the order 1 to rows, each position holding its own data row.
std::vector<int> DataOrder(int rows)
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k)
        order[static_cast<std::size_t>(k)] = k + 1;
    return order;
}

// Data row r has key keys[r - 1]; the order starts reversed so that equal keys show where they go.
std::vector<int> SortedByUs(const QStringList& keys, TSortKind kind, bool ascending, int lo, int hi)
{
    std::vector<int> order = DataOrder(static_cast<int>(keys.size()));
    std::reverse(order.begin(), order.end());
    // The callback maps a 1-based data row to its key text.
    SortRows(order, lo, hi, ascending, kind, [&](int dataRow) { return keys[dataRow - 1]; });
    return order;
}

std::vector<int> SortedByReference(const QStringList& keys, TSortKind kind, bool ascending, int lo, int hi)
{
    std::vector<int> order = DataOrder(static_cast<int>(keys.size()));
    std::reverse(order.begin(), order.end());
    TReferenceSort(order, keys, kind, ascending).Sort(lo, hi);
    return order;
}

QStringList KeysOf(const std::vector<std::string>& keys)
{
    QStringList list;
    for (const std::string& key : keys)
        list.append(QString::fromStdString(key));
    return list;
}

struct SortCase
{
    const char* Name;
    TSortKind Kind;
    std::vector<std::string> Keys;
    int Lo;  // 0: from 1
    int Hi;  // 0: to the last row
    std::vector<std::string> Expected;  // ascending keys; empty: only against the reference
};

// Text keys are compared upper-cased by character code: "p10" comes before "P2" because "1" is
// less than "2", and digits come before letters. Cases with no listed result are only compared
// with the reference.
const SortCase kSortCases[] = {
    {"numbers", TSortKind::Number, {"10", "9", "-1.5", "100", "0.25", "9.5"}, 0, 0,
     {"-1.5", "0.25", "9", "9.5", "10", "100"}},
    {"texts", TSortKind::Text, {"10", "9", "P2", "p10", "A", "100"}, 0, 0,
     {"10", "100", "9", "A", "p10", "P2"}},
    {"mixed", TSortKind::Number, {"P1", "12", "3", "B", "3", "1.5", "A7", ""}, 0, 0, {}},
    {"equal keys", TSortKind::Number, {"5", "5", "5", "5", "5", "5", "5"}, 0, 0, {}},
    {"equal and others", TSortKind::Text, {"B", "A", "B", "A", "C", "B", "A", "B"}, 0, 0, {}},
    {"sub-range", TSortKind::Number, {"9", "8", "7", "6", "5", "4", "3"}, 2, 5, {}},
    {"angles in degrees", TSortKind::Angle, {"10.5000d", "100.0000d", "9.2000d"}, 0, 0,
     {"9.2000d", "10.5000d", "100.0000d"}},
    {"angles in gon", TSortKind::Angle, {"399.9990c", "0.0010c", "50.0000c", "200.0000c"}, 0, 0,
     {"0.0010c", "50.0000c", "200.0000c", "399.9990c"}},
    {"angles in degrees, minutes and seconds", TSortKind::Angle, {"100d00'00\"", "9d30'00\"", "10d05'30\""}, 0, 0,
     {"9d30'00\"", "10d05'30\"", "100d00'00\""}},
    {"two rows", TSortKind::Number, {"2", "1"}, 0, 0, {"1", "2"}},
    {"one row", TSortKind::Number, {"7"}, 0, 0, {"7"}},
};

TEST(GridSortTest, SortRowsMatchesThePlainQuicksort)
{
    for (const SortCase& c : kSortCases) {
        const QStringList keys = KeysOf(c.Keys);
        const int lo = c.Lo > 0 ? c.Lo : 1;
        // A bound of 0 stands for the full range of rows.
        const int hi = c.Hi > 0 ? c.Hi : static_cast<int>(keys.size());
        for (const bool ascending : {true, false}) {
            const std::vector<int> ours = SortedByUs(keys, c.Kind, ascending, lo, hi);
            EXPECT_EQ(ours, SortedByReference(keys, c.Kind, ascending, lo, hi))
                << c.Name << (ascending ? " ascending" : " descending");
            // The expected keys are checked in ascending order only; descending is compared with
            // the reference alone.
            if (ascending && !c.Expected.empty()) {
                QStringList shown;
                for (const int dataRow : ours)
                    shown.append(keys[dataRow - 1]);
                const QString expected = KeysOf(c.Expected).join(QLatin1Char(' '));
                EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), expected.toStdString()) << c.Name;
            }
        }
    }
}

TEST(GridSortTest, SortRowsMatchesThePlainQuicksortOnRandomMixedKeys)
{
    // The fixed seed makes the 40 runs repeatable. Each run has 1 to 200 rows drawn from a pool
    // that mixes numbers, texts, an empty key, a comma decimal and an exponent, and each run is
    // sorted both as numbers and as text.
    std::mt19937 random(1234);
    const char* const pool[] = {"1", "2", "10", "2.5", "-3", "P1", "P10", "p2", "A", "", "7,5", "1E2"};
    for (int run = 0; run < 40; ++run) {
        QStringList keys;
        const int rows = 1 + static_cast<int>(random() % 200);
        for (int k = 0; k < rows; ++k)
            keys.append(QString::fromLatin1(pool[random() % std::size(pool)]));
        for (const TSortKind kind : {TSortKind::Number, TSortKind::Text}) {
            for (const bool ascending : {true, false}) {
                EXPECT_EQ(SortedByUs(keys, kind, ascending, 1, rows),
                          SortedByReference(keys, kind, ascending, 1, rows))
                    << "run " << run << " kind " << static_cast<int>(kind) << " ascending " << ascending;
            }
        }
    }
}

// The callback receives the two 1-based positions of every swap. Replaying them on a copy of the
// starting order must give the sorted order, which shows that every move is reported.
TEST(GridSortTest, ReplayingTheReportedSwapsGivesTheSameOrder)
{
    const QStringList keys = KeysOf({"5", "3", "9", "3", "P", "1", "7", "0", "3", "A"});
    std::vector<int> order = DataOrder(static_cast<int>(keys.size()));
    std::vector<int> replayed = order;
    SortRows(order, 1, static_cast<int>(keys.size()), true, TSortKind::Number,
             [&](int dataRow) { return keys[dataRow - 1]; },
             [&](int a, int b) { std::swap(replayed[a - 1], replayed[b - 1]); });
    EXPECT_EQ(replayed, order);
}

TEST(GridSortTest, SortRowsClampsPositionsOutOfRange)
{
    const QStringList keys = KeysOf({"3", "1", "2"});
    std::vector<int> order = DataOrder(3);
    // Bounds -5 and 99 clamp to rows 1 to 3. Keys 3, 1 and 2 sort to data rows 2, 3 and 1, and an
    // empty order stays empty.
    SortRows(order, -5, 99, true, TSortKind::Number, [&](int dataRow) { return keys[dataRow - 1]; });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    std::vector<int> none;
    SortRows(none, 1, 10, true, TSortKind::Number, [&](int dataRow) { return keys[dataRow - 1]; });
    EXPECT_TRUE(none.empty());
}

// ---- The heading-click cycle ----

// A grid of four data columns; column 1 is the numbered 3-D column. Sorting moves the current row
// to position 9, as a sort may.
struct TFakeSortGrid
{
    // Indexed by data column: index 0 is never read by PictureText, and entries 1 to 4 are the
    // grid's columns.
    std::vector<TSortPicture> Pictures = std::vector<TSortPicture>(5, TSortPicture::None);
    int Current = 5;
    std::string Log;

    void Note(const std::string& step) { Log += (Log.empty() ? "" : " ") + step; }

    TSortCycleHooks Hooks()
    {
        TSortCycleHooks hooks;
        hooks.Cols = [] { return 4; };
        hooks.FixedColCount = [] { return 1; };
        hooks.IsColumn3D = [](int dataCol) { return dataCol == 1; };
        hooks.Picture = [this](int dataCol) { return Pictures[static_cast<std::size_t>(dataCol)]; };
        hooks.SetPicture = [this](int dataCol, TSortPicture p) { Pictures[static_cast<std::size_t>(dataCol)] = p; };
        hooks.ResetDisplayOrder = [this] { Note("reset"); };
        hooks.CurrentPosition = [this] { return Current; };
        hooks.SetCurrentPosition = [this](int position) {
            Current = position;
            Note("current" + std::to_string(position));
        };
        hooks.SortByColumn = [this](int dataCol, bool ascending) {
            Note("sort" + std::to_string(dataCol) + (ascending ? "up" : "down"));
            // Moving the current row lets the tests see whether the third click restores the
            // anchor.
            Current = 9;
        };
        hooks.ScrollCurrentToTop = [this] { Note("top"); };
        hooks.OnStartSort = [this](int dataCol) { Note("start" + std::to_string(dataCol)); };
        hooks.OnEndSort = [this](int dataCol) { Note("end" + std::to_string(dataCol)); };
        return hooks;
    }

    std::string PictureText() const
    {
        std::string text;
        for (std::size_t c = 1; c < Pictures.size(); ++c)
            text += "-UD"[static_cast<int>(Pictures[c])];
        return text;
    }
};

struct ClickCase
{
    const char* Name;
    std::vector<int> Clicks;
    const char* LastLog;   // what the last click did
    const char* Pictures;  // columns 1..4: - none, U up, D down
    int Current;
};

// Only the first click of a cycle calls start, and only the third calls end. That third click
// resets the display order and returns the current row to the anchor of 5. Clicks on the 3-D
// column, on column 0 or on a column past 4 leave the log empty.
const ClickCase kClickCases[] = {
    {"first click sorts ascending", {3}, "reset start3 sort3up top", "--U-", 9},
    {"second click descending, no events", {3, 3}, "reset sort3down top", "--D-", 9},
    {"third click back to unsorted at the anchor", {3, 3, 3}, "reset end3 reset current5 top", "----", 5},
    {"fourth click starts a new cycle", {3, 3, 3, 3}, "reset start3 sort3up top", "--U-", 9},
    {"another column starts afresh", {3, 2}, "reset start2 sort2up top", "-U--", 9},
    {"another column while descending", {3, 3, 4}, "reset start4 sort4up top", "---U", 9},
    {"the numbered column does nothing", {1}, "", "----", 5},
    {"a column out of range does nothing", {5}, "", "----", 5},
    {"no column does nothing", {0}, "", "----", 5},
};

TEST(GridSortTest, HeadingClickCycle)
{
    for (const ClickCase& c : kClickCases) {
        TFakeSortGrid grid;
        TSortCycle cycle(grid.Hooks());
        for (const int column : c.Clicks) {
            // The log is cleared before each click, so LastLog describes the final click only.
            grid.Log.clear();
            cycle.HeadingClick(column);
        }
        EXPECT_EQ(grid.Log, c.LastLog) << c.Name;
        EXPECT_EQ(grid.PictureText(), c.Pictures) << c.Name;
        EXPECT_EQ(grid.Current, c.Current) << c.Name;
    }
}

// The anchor is the current row when the cycle's first click comes (3). Moving to 7 mid-cycle does
// not change it, so the third click puts the current row back on 3.
TEST(GridSortTest, TheAnchorIsTakenWhenTheCycleBegins)
{
    TFakeSortGrid grid;
    TSortCycle cycle(grid.Hooks());
    grid.Current = 3;
    cycle.HeadingClick(2);
    EXPECT_EQ(cycle.Anchor(), 3);
    grid.Current = 7;  // the user moves on the sorted rows
    cycle.HeadingClick(2);
    cycle.HeadingClick(2);
    EXPECT_EQ(grid.Current, 3);
}

}  // namespace
