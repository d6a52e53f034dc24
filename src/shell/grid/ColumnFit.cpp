/*
 * Computes new column widths when the grid is resized, as a pure calculation over copies of the
 * current widths. FitColumnWidths starts from every column's present width and picks one of two
 * strategies. FitOneColumn gives the whole difference to a single column. FitSharing spreads it
 * over every resizable column. Both measure the space already taken through UsedWidth and
 * FixedWidth. Only FitSharing writes back to the caller's options, through RotationIndex.
 */
#include "ColumnFit.h"

#include <algorithm>

namespace pelmora {

namespace
{

// Data columns count from 1, so a FixedColCount of 2 makes columns 1 and 2 fixed.
bool IsFixed(int dataCol, const TFitLayout& layout)
{
    return dataCol <= layout.FixedColCount;
}

// The row bar and the fixed columns (each with its grid line).
int FixedWidth(std::span<const TFitColumn> columns, const TFitLayout& layout)
{
    // Each fixed column adds one pixel for its grid line; a negative FixedColCount counts as none,
    // and the count is capped at the number of columns.
    int width = layout.RowBarWidth;
    const auto fixed = std::min(columns.size(), static_cast<std::size_t>(std::max(layout.FixedColCount, 0)));
    for (std::size_t k = 0; k < fixed; ++k)
        width += columns[k].Width + 1;
    return width;
}

// The fixed width plus the widths of the visible non-fixed columns, leaving out one column (0: none).
int UsedWidth(std::span<const TFitColumn> columns, const TFitLayout& layout, int leftOutCol)
{
    int width = FixedWidth(columns, layout);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int dataCol = static_cast<int>(k) + 1;
        if (columns[k].Visible && !IsFixed(dataCol, layout) && dataCol != leftOutCol)
            width += columns[k].Width;
    }
    return width;
}

bool IsResizable(const TFitColumn& column, int dataCol, const TFitLayout& layout)
{
    return column.Visible && !column.Is3D && !IsFixed(dataCol, layout);
}

void FitOneColumn(const TZRResizeOptions& options, std::span<const TFitColumn> columns, const TFitLayout& layout,
                  std::vector<int>& widths)
{
    // An out-of-range ColResize leaves every width unchanged. With ClientWidth 500 and 300 used by
    // the others, the column becomes 200.
    const int col = options.ColResize;
    if (col < 1 || col > static_cast<int>(columns.size()))
        return;
    widths[static_cast<std::size_t>(col) - 1] = layout.ClientWidth - UsedWidth(columns, layout, col);
}

void FitSharing(TZRResizeOptions& options, std::span<const TFitColumn> columns, const TFitLayout& layout,
                std::vector<int>& widths)
{
    int resizable = 0;
    for (std::size_t k = 0; k < columns.size(); ++k)
        resizable += IsResizable(columns[k], static_cast<int>(k) + 1, layout) ? 1 : 0;
    if (resizable == 0)
        return;
    // Example: a change of 7 over 3 columns gives share 2 and remainder 1, and a change of -7
    // gives -2 and -1.
    const int change = layout.ClientWidth - UsedWidth(columns, layout, 0);
    const int share = change / resizable;  // both toward zero: the remainder has the sign of the change
    int remainder = change % resizable;
    if (share == 0 && remainder == 0)
        return;
    int k = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!IsResizable(columns[c], static_cast<int>(c) + 1, layout))
            continue;
        ++k;
        int extra = share;
        // Only columns after RotationIndex can take a remainder pixel. With RotationIndex 0,
        // column 1 gets 3 and RotationIndex becomes 1, so the next fit's pixel goes to column 2.
        // Reaching the last resizable column resets RotationIndex to 0.
        if (remainder != 0 && k > options.RotationIndex) {
            const int step = remainder > 0 ? 1 : -1;
            extra += step;
            remainder -= step;
            options.RotationIndex = k == resizable ? 0 : k;
        }
        widths[c] += extra;
    }
}

}  // namespace

std::vector<int> FitColumnWidths(TZRResizeOptions& options, std::span<const TFitColumn> columns,
                                 const TFitLayout& layout)
{
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const TFitColumn& column : columns)
        widths.push_back(column.Width);
    if (!options.AllowResize)
        return widths;
    if (options.OneColumn)
        FitOneColumn(options, columns, layout, widths);
    else
        FitSharing(options, columns, layout, widths);
    // Only changed widths are clamped, so a column already narrower than kMinColumnWidth that no
    // fit touched keeps its width.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (widths[c] != columns[c].Width)
            widths[c] = std::max(widths[c], kMinColumnWidth);
    return widths;
}

}  // namespace pelmora
