/*
 * Indexes boxes in a uniform grid so that window queries look only at nearby boxes. Build takes
 * the boxes, ChooseGrid sizes the grid over the finite ones, and two passes store the boxes of
 * each cell as row-major lists: mCellStart holds each cell's offset into mCellBoxes. Boxes with a
 * side that is not finite, or that reach into more than kMostCellsOfABox cells, go to mApart and
 * are tried for every window; empty boxes are never listed and never marked. Mark depends on the
 * state Build leaves: it tries the apart boxes, then the lists of the cells the window covers, and
 * uses the marks to skip boxes listed in several cells.
 */
#include "shell/drawing/CaddSpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

// The aim is about two boxes per cell, with the cell count capped at 2^20.
constexpr double kBoxesPerCell = 2.0;
constexpr std::size_t kMostCells = std::size_t{1} << 20;
// A box reaching into more cells than this is tried for every window instead of being listed in each.
constexpr std::size_t kMostCellsOfABox = 16;

bool IsFinite(const TWorldRect& box)
{
    return std::isfinite(box.MinX) && std::isfinite(box.MaxX) && std::isfinite(box.MinY) && std::isfinite(box.MaxY);
}

bool IsEmpty(const TWorldRect& box)
{
    return box.MinX > box.MaxX || box.MinY > box.MaxY;
}

// False for an empty box, and for one with a side that is not a number.
bool Meets(const TWorldRect& box, const TWorldRect& window)
{
    return !IsEmpty(box) && box.MinX <= window.MaxX && window.MinX <= box.MaxX && box.MinY <= window.MaxY &&
           window.MinY <= box.MaxY;
}

// The cell of a coordinate, clamped to [0, count - 1]; not-a-number goes to 0.
int CellOf(double value, double origin, double cellSize, int count)
{
    // With origin 0, a cell size of 2.5 and 4 cells, the value 7 falls in cell 2, the value 12
    // clamps to 3, and -1 clamps to 0.
    const double cell = std::floor((value - origin) / cellSize);
    // This test catches zero, negative cells and not-a-number together.
    if (!(cell > 0))
        return 0;
    return cell >= count - 1 ? count - 1 : static_cast<int>(cell);
}

}  // namespace

std::size_t TCaddSpatialIndex::TCellRange::Count() const
{
    if (LastColumn < FirstColumn || LastRow < FirstRow)
        return 0;
    return static_cast<std::size_t>(LastColumn - FirstColumn + 1) * static_cast<std::size_t>(LastRow - FirstRow + 1);
}

void TCaddSpatialIndex::Build(std::vector<TWorldRect> boxes)
{
    mBoxes = std::move(boxes);
    mCellStart.clear();
    mCellBoxes.clear();
    mApart.clear();
    ChooseGrid();

    // Two passes: count the boxes of each cell, then place them.
    const std::size_t cells = static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows);
    // Each cell's count goes one slot ahead, so after the prefix sums mCellStart[c] is where cell
    // c's list starts and mCellStart[c + 1] where it ends. Counts of 2, 0 and 3 become 0, 2, 2, 5.
    mCellStart.assign(cells + 1, 0);
    // Both passes classify the boxes through this one routine, so the counts and the placements
    // agree. CellsOf is called only for finite boxes.
    const auto eachListed = [this](auto&& visit) {
        for (std::uint32_t i = 0; i < mBoxes.size(); ++i) {
            const TWorldRect& box = mBoxes[i];
            if (IsEmpty(box))
                continue;
            const TCellRange range = IsFinite(box) ? CellsOf(box) : TCellRange{};
            // A box over 5 × 4 = 20 cells exceeds 16, so it is listed apart and in no cell.
            if (!IsFinite(box) || range.Count() > kMostCellsOfABox) {
                visit(i, TCellRange{}, true);
                continue;
            }
            visit(i, range, false);
        }
    };
    eachListed([this](std::uint32_t, const TCellRange& range, bool) {
        for (int row = range.FirstRow; row <= range.LastRow; ++row)
            for (int column = range.FirstColumn; column <= range.LastColumn; ++column)
                ++mCellStart[static_cast<std::size_t>(row) * mColumns + column + 1];
    });
    for (std::size_t c = 0; c < cells; ++c)
        mCellStart[c + 1] += mCellStart[c];
    mCellBoxes.resize(mCellStart[cells]);
    // next[c] is the write position in cell c's list. It starts at the list's start, and the boxes
    // of each cell land in increasing index order.
    std::vector<std::uint32_t> next(mCellStart.begin(), mCellStart.end() - 1);
    eachListed([this, &next](std::uint32_t i, const TCellRange& range, bool apart) {
        if (apart)
            mApart.push_back(i);
        for (int row = range.FirstRow; row <= range.LastRow; ++row)
            for (int column = range.FirstColumn; column <= range.LastColumn; ++column)
                mCellBoxes[next[static_cast<std::size_t>(row) * mColumns + column]++] = i;
    });
}

// Cells about as many as the boxes divided by kBoxesPerCell, about square, over the finite boxes.
void TCaddSpatialIndex::ChooseGrid()
{
    bool any = false;
    for (const TWorldRect& box : mBoxes) {
        if (IsEmpty(box) || !IsFinite(box))
            continue;
        // The first finite, non-empty box seeds the grid's bounds.
        if (!any)
            mGrid = box;
        any = true;
        mGrid.MinX = std::min(mGrid.MinX, box.MinX);
        mGrid.MinY = std::min(mGrid.MinY, box.MinY);
        mGrid.MaxX = std::max(mGrid.MaxX, box.MaxX);
        mGrid.MaxY = std::max(mGrid.MaxY, box.MaxY);
    }
    // With no usable box, the grid is a zero-size box at the origin.
    if (!any)
        mGrid = {0, 0, 0, 0};
    // The count includes empty and non-finite boxes too, since it uses the size of mBoxes.
    const double cells = std::clamp(static_cast<double>(mBoxes.size()) / kBoxesPerCell, 1.0,
                                    static_cast<double>(kMostCells));
    const double width = mGrid.Width();
    const double height = mGrid.Height();
    // The side of a square cell spreads the area over the cells; when one dimension is zero, the
    // length is divided instead. For 100 boxes over a 100 × 25 grid: cells = 50, side ≈ 7.07, 15
    // columns, and the row cap 50 / 15 gives 3 rows.
    const double side = width > 0 && height > 0 ? std::sqrt(width * height / cells) : std::max(width, height) / cells;
    mColumns = side > 0 && std::isfinite(side) ? static_cast<int>(std::clamp(std::ceil(width / side), 1.0, cells)) : 1;
    mRows = side > 0 && std::isfinite(side)
                ? static_cast<int>(std::clamp(std::ceil(height / side), 1.0, std::max(1.0, cells / mColumns)))
                : 1;
    // A zero width or height gets a cell size of 1, so CellOf never divides by zero.
    mCellWidth = width > 0 ? width / mColumns : 1.0;
    mCellHeight = height > 0 ? height / mRows : 1.0;
}

TCaddSpatialIndex::TCellRange TCaddSpatialIndex::CellsOf(const TWorldRect& box) const
{
    // A box outside the grid gets the empty range; one partly outside is clamped into the edge
    // cells.
    if (!Meets(box, mGrid))
        return {};
    return {CellOf(box.MinX, mGrid.MinX, mCellWidth, mColumns), CellOf(box.MaxX, mGrid.MinX, mCellWidth, mColumns),
            CellOf(box.MinY, mGrid.MinY, mCellHeight, mRows), CellOf(box.MaxY, mGrid.MinY, mCellHeight, mRows)};
}

std::size_t TCaddSpatialIndex::Mark(const TWorldRect& window, std::vector<std::uint8_t>& marks) const
{
    // All marks start at zero, one per box; the return value counts the boxes marked by this call.
    marks.assign(mBoxes.size(), 0);
    std::size_t count = 0;
    const auto tryBox = [&](std::uint32_t i) {
        if (!marks[i] && Meets(mBoxes[i], window)) {
            marks[i] = 1;
            ++count;
        }
    };
    for (const std::uint32_t i : mApart)
        tryBox(i);
    // A window with a side that is not finite is checked against every box.
    if (!IsFinite(window)) {
        for (std::uint32_t i = 0; i < mBoxes.size(); ++i)
            tryBox(i);
        return count;
    }
    const TCellRange range = CellsOf(window);
    for (int row = range.FirstRow; row <= range.LastRow; ++row) {
        // The cells of a row follow one another, and so do their lists.
        const std::size_t rowStart = static_cast<std::size_t>(row) * mColumns;
        // Because the cells are row-major and their lists are stored back to back, the lists of
        // one row's column range form a single span from the first column's start to the last
        // column's end.
        const std::size_t end = mCellStart[rowStart + range.LastColumn + 1];
        for (std::size_t k = mCellStart[rowStart + range.FirstColumn]; k < end; ++k)
            tryBox(mCellBoxes[k]);
    }
    return count;
}

}  // namespace pelmora
