#pragma once

#include "GridCellChange.h"

#include <QString>

namespace pelmora {

class TZRGridCore;

// The block change: one column of every selected row changed at once, without a display. Each new value
// reaches the owner as a finished edit, as if the user had typed it, so the owner converts or refuses it
// as it does typed text. The new values are made from each cell's whole value, so a number keeps the
// digits its cell does not show; a cell the change leaves as it was is not stored again.

// The operations, in the order of the dialog's choices.
enum class TBlockOperation {
    Add,        // a number added to numbers; on an angle column the grid's OnCalcCell computes
    Set,        // the value (trimmed)
    Clear,      // empty
    Increment,  // v, 2v, 3v ... added to successive non-empty cells, or to their trailing numbers
    Prefix,     // the value in front, the whole trimmed
    Append,     // the value (trimmed) after
};

struct TBlockChange
{
    int DataCol = 0;
    TBlockOperation Operation = TBlockOperation::Add;
    QString ValueText;            // as typed
    bool CheckBoxColumn = false;  // the column shows check boxes: set gives "1" or "0", clear "0"
};

// What a block change did. A cell counts among the refused when the change could not be made of it (a
// number added to a cell that holds none) or its column or the owner refused the new text.
struct TBlockChangeOutcome
{
    TCellChanges Cells;
    bool ValueNotANumber = false;  // an addition or increment whose value is no number: nothing was done
};

// Applies the change to the selected rows in display order; the current cell ends on the last of them
// and the selection is as before.
TBlockChangeOutcome ApplyBlockChange(TZRGridCore& core, const TBlockChange& change);

// A computed number as the grid writes it: up to 15 significant digits, the user's decimal separator.
QString NumberCellText(double value);

}  // namespace pelmora
