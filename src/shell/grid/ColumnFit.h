#pragma once

#include <span>
#include <vector>

namespace pelmora {

// Fitting the column widths to the grid's width when it is resized.

// No fit makes a column narrower than this (a column of width 0 could never be widened again by
// the user, and a negative one breaks the view).
inline constexpr int kMinColumnWidth = 20;

struct TZRResizeOptions
{
    bool AllowResize = false;  // the grid then shows only a vertical scroll bar
    bool OneColumn = false;    // column ColResize alone takes up the change
    int ColResize = 2;         // a data column
    // Counted among the resizable columns: the one that last received a remainder pixel (0: none).
    int RotationIndex = 0;

    // A value above Cols is stored as Cols.
    void SetColResize(int dataCol, int cols) { ColResize = dataCol > cols ? cols : dataCol; }
};

// What the fit needs of a data column.
struct TFitColumn
{
    int Width = 0;
    bool Visible = true;
    bool Is3D = false;  // drawn like a heading: counted in the width but never resized
};

// What the fit needs of the grid.
struct TFitLayout
{
    int ClientWidth = 0;
    int RowBarWidth = 0;  // 0 when the grid has no separate row bar
    int FixedColCount = 0;
};

// The new widths of data columns 1..Cols (columns[0] is data column 1). Without OneColumn the
// difference to the client width is shared evenly among the visible non-fixed columns that are not
// 3-D; what does not divide evenly goes one pixel a column, carrying on after the column that last
// received one (options.RotationIndex), and what cannot be placed waits for the next fit. With
// OneColumn, column ColResize takes up the whole difference. No width goes below kMinColumnWidth.
// Nothing changes unless options.AllowResize.
std::vector<int> FitColumnWidths(TZRResizeOptions& options, std::span<const TFitColumn> columns,
                                 const TFitLayout& layout);

}  // namespace pelmora
