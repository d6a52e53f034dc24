#include "report/FileTable.h"

#include <algorithm>

namespace pelmora::report {
namespace {

// Room narrower than this between two cells is given to the cell that follows.
constexpr double kSmallestGap = 1.0;

TTableCell GapCell(double x, double width)
{
    TTableCell gap;
    gap.X = x;
    gap.Width = width;
    gap.Gap = true;
    return gap;
}

}  // namespace

void TTableRowBuilder::BandSelected(double width)
{
    EndRow();
    mWidth = width;
    mDocument.BandSelected(width);
}

void TTableRowBuilder::Add(double y, TTableCell cell)
{
    if (mRowY && *mRowY != y)
        EndRow();
    mRowY = y;
    mCells.push_back(std::move(cell));
}

void TTableRowBuilder::EndBand()
{
    EndRow();
}

void TTableRowBuilder::EndRow()
{
    if (!mCells.empty())
        mDocument.Row(ArrangeRow(std::move(mCells), mWidth));
    mCells.clear();
    mRowY.reset();
}

TTableRow ArrangeRow(TTableRow cells, double width)
{
    std::stable_sort(cells.begin(), cells.end(), [](const TTableCell& a, const TTableCell& b) { return a.X < b.X; });
    TTableRow row;
    double end = 0;  // where the row reaches so far
    for (TTableCell& cell : cells) {
        cell.Width = std::max(0.0, cell.Width);
        cell.X = std::max(cell.X, end);  // a cell overlapping the one before moves right: no text is hidden
        const double room = cell.X - end;
        if (room >= kSmallestGap) {
            row.push_back(GapCell(end, room));
        } else {
            cell.X = end;
            cell.Width += room;
        }
        end = cell.X + cell.Width;
        row.push_back(std::move(cell));
    }
    if (width - end >= kSmallestGap)
        row.push_back(GapCell(end, width - end));
    return row;
}

std::string FitCellText(const std::string& text, double widthDots, const TFontSpec& font, const TTextMeasure& measure)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (measure.TextWidth(font, trimmed) <= widthDots)
        return trimmed;
    // The widest prefix that fits: prefixes grow wider with their length.
    std::size_t low = 0;
    std::size_t high = trimmed.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure.TextWidth(font, std::string_view(trimmed).substr(0, middle)) <= widthDots)
            low = middle;
        else
            high = middle - 1;
    }
    trimmed.resize(low);
    return trimmed;
}

}  // namespace pelmora::report
