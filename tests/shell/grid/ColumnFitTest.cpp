/*
 * Tests FitColumnWidths, which spreads the gap between the layout width and the columns' total
 * over the visible columns that may be resized, and returns the new widths. The rotation index in
 * the options is read and written back, so it decides across calls which column receives the first
 * remainder pixel. One-column mode gives the whole change to a single column. No resized column
 * goes below 20 pixels.
 */
#include "shell/grid/ColumnFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace pelmora;

// A column that is shown and may be resized.
TFitColumn Col(int width)
{
    return {width, true, false};
}
// A column that is not shown; it takes no part in the fit and keeps its width.
TFitColumn Hidden(int width)
{
    return {width, false, false};
}
// A column that is shown but keeps its width; its width still counts toward the total.
TFitColumn Heading(int width)
{
    return {width, true, true};
}

struct FitCase
{
    const char* Name;
    TZRResizeOptions Options;
    std::vector<TFitColumn> Columns;
    TFitLayout Layout;
    std::vector<int> Expected;
    int Rotation;  // the rotation index afterwards
};

// Sharing is allowed, not one-column, and the rotation starts at 0.
const TZRResizeOptions kShare{true, false, 2, 0};
TZRResizeOptions ShareFrom(int rotation)
{
    return {true, false, 2, rotation};
}
// ColResize counts the numbered first column, so OneColumn(3) resizes the second 100-pixel column.
TZRResizeOptions OneColumn(int col)
{
    return {true, true, col, 0};
}

// Four 100-pixel columns after the numbered 35-pixel column take 36 + 400 = 436 pixels.
const std::vector<TFitColumn> kFour{Heading(35), Col(100), Col(100), Col(100), Col(100)};

// Worked cases: 442 - 436 = 6 gives each of the four columns 1 pixel, the remainder 2 goes to the
// first two, and the rotation ends at 2. The remainder walk stops at the last column, so from
// rotation 3 only one of two extra pixels is placed. A rotation of 4 places none. For one column,
// 500 - 436 = 64 gives 164, and 300 shrinks that column from 100 to the minimum of 20.
const FitCase kFitCases[] = {
    {"off: nothing changes", {false, false, 2, 0}, kFour, {500, 0, 1}, {35, 100, 100, 100, 100}, 0},
    {"six more pixels: two each to the first two", kShare, kFour, {442, 0, 1}, {35, 102, 102, 101, 101}, 2},
    {"the next odd remainder starts with the third", ShareFrom(2), kFour, {441, 0, 1}, {35, 101, 101, 102, 101}, 3},
    {"the rotation wraps to 0 after the last", ShareFrom(3), kFour, {438, 0, 1}, {35, 100, 100, 100, 101}, 0},
    {"a remainder the walk cannot place waits", ShareFrom(4), kFour, {437, 0, 1}, {35, 100, 100, 100, 100}, 4},
    {"six fewer pixels", kShare, kFour, {430, 0, 1}, {35, 98, 98, 99, 99}, 2},
    {"exact fit changes nothing", kShare, kFour, {436, 0, 1}, {35, 100, 100, 100, 100}, 0},
    {"the row bar counts", kShare, kFour, {446, 10, 1}, {35, 100, 100, 100, 100}, 0},
    {"hidden columns are left alone", kShare, {Heading(35), Col(100), Hidden(50), Col(100)}, {246, 0, 1},
     {35, 105, 50, 105}, 0},
    {"3-D columns count but keep their width", kShare, {Heading(35), Col(100), Heading(40), Col(100)}, {286, 0, 1},
     {35, 105, 40, 105}, 0},
    {"no resizable column", kShare, {Heading(35), Heading(40)}, {300, 0, 1}, {35, 40}, 0},
    {"never below the minimum width", kShare, kFour, {100, 0, 1}, {35, 20, 20, 20, 20}, 0},
    {"one column takes the whole change", OneColumn(3), kFour, {500, 0, 1}, {35, 100, 164, 100, 100}, 0},
    {"one column shrinks down to the minimum", OneColumn(3), kFour, {300, 0, 1}, {35, 100, 20, 100, 100}, 0},
    {"one column out of range", OneColumn(9), kFour, {500, 0, 1}, {35, 100, 100, 100, 100}, 0},
};

TEST(ColumnFitTest, FitColumnWidths)
{
    for (const FitCase& c : kFitCases) {
        // The options are copied because the call updates RotationIndex in place, and the test
        // checks that value afterwards.
        TZRResizeOptions options = c.Options;
        EXPECT_EQ(FitColumnWidths(options, c.Columns, c.Layout), c.Expected) << c.Name;
        EXPECT_EQ(options.RotationIndex, c.Rotation) << c.Name;
    }
}

TEST(ColumnFitTest, ColResizeAboveColsIsStoredAsCols)
{
    // By default ColResize is 2 and resizing is off.
    TZRResizeOptions options;
    EXPECT_EQ(options.ColResize, 2);
    EXPECT_FALSE(options.AllowResize);
    EXPECT_FALSE(options.OneColumn);
    // SetColResize caps the value at the column count: 7 with 5 columns becomes 5, while 3 is
    // kept.
    options.SetColResize(7, 5);
    EXPECT_EQ(options.ColResize, 5);
    options.SetColResize(3, 5);
    EXPECT_EQ(options.ColResize, 3);
}

}  // namespace
