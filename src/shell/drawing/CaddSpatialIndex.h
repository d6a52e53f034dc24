#pragma once

#include "shell/drawing/CaddViewport.h"

#include <cstdint>
#include <vector>

namespace pelmora {

// Which of many boxes meet a window, found without looking at every box: a grid of cells over the
// boxes, each cell listing the boxes that reach into it. A box that spans many cells, or whose sides
// are not finite numbers, is kept apart and always tried; a box whose minimum lies above its maximum
// never meets anything. Boxes are named by their place in the list they were built from.
class TCaddSpatialIndex
{
public:
    void Build(std::vector<TWorldRect> boxes);
    std::size_t Size() const { return mBoxes.size(); }

    // Sets marks[i] to 1 for every box i that meets `window` (edges touching count), 0 for the others;
    // `marks` gets one entry a box. Returns how many are marked.
    std::size_t Mark(const TWorldRect& window, std::vector<std::uint8_t>& marks) const;

private:
    struct TCellRange
    {
        int FirstColumn = 0;
        int LastColumn = -1;
        int FirstRow = 0;
        int LastRow = -1;
        std::size_t Count() const;
    };

    // The cells a box reaches into, clamped to the grid (none when it lies beside it).
    TCellRange CellsOf(const TWorldRect& box) const;
    void ChooseGrid();

    std::vector<TWorldRect> mBoxes;
    TWorldRect mGrid{0, 0, 0, 0};          // the extent the cells cover
    int mColumns = 0;
    int mRows = 0;
    double mCellWidth = 1.0;
    double mCellHeight = 1.0;
    std::vector<std::uint32_t> mCellStart;  // cell c lists mCellBoxes[mCellStart[c] .. mCellStart[c + 1])
    std::vector<std::uint32_t> mCellBoxes;
    std::vector<std::uint32_t> mApart;      // tried for every window
};

}  // namespace pelmora
