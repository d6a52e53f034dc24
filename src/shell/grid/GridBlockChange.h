#pragma once

#include <QString>

namespace pelmora {

class TZRGridCore;

// The block change: one column of every selected row changed at once, without a display. Each new value
// reaches the owner as a finished edit, as if the user had typed it, so the owner converts or refuses it
// as it does typed text.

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

// Applies the change to the selected rows in display order; the current cell ends on the last of them
// and the selection is as before. Returns the cells handed to the owner and stored.
int ApplyBlockChange(TZRGridCore& core, const TBlockChange& change);

// A number as the grid shows it: up to 15 significant digits, the user's decimal separator.
QString NumberCellText(double value);

// Text as the cell editor would hand it on: cut to the column's length, the mask's letter case, refused
// when the mask does not allow it or the owner cancels. True when the owner stored it.
bool EnterCellText(TZRGridCore& core, int dataCol, int position, const QString& text);

}  // namespace pelmora
