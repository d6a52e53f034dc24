#pragma once

#include <QString>

namespace pelmora {

// The cell editor of a grid as the find dialog drives it: the view's line editor in the program, a
// stand-in over the core in the tests.
class TGridCellEditor
{
public:
    virtual ~TGridCellEditor() = default;

    // True while an editor is open on the current cell.
    virtual bool IsOpen() const = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;

    // Makes the cell current, ending an open edit as the user would (the owner stores it), and opens
    // the cell's editor with `length` characters selected from `start` (counted from 0). An editor
    // already open on that cell keeps its text and only selects.
    virtual void OpenAt(int dataCol, int position, int start, int length) = 0;

    // Closes an open editor without handing its text to the owner (the text went there another way).
    virtual void Cancel() = 0;
};

}  // namespace pelmora
