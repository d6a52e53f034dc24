#pragma once

#include "shell/grid/GridCellChange.h"
#include "shell/grid/GridCellEditor.h"
#include "shell/grid/ZRGridCore.h"

namespace pelmora::test {

// A cell editor over the core alone: it remembers where it is open, what it holds and what it selects,
// and hands its text to the owner when it moves on or closes, as the grid's editor does.
class TFakeCellEditor : public TGridCellEditor
{
public:
    explicit TFakeCellEditor(TZRGridCore& core) : mCore(core) {}

    bool IsOpen() const override
    {
        return mOpen && mCol == mCore.CurrentCol() && mPosition == mCore.CurrentPosition();
    }
    QString Text() const override { return mText; }
    void SetText(const QString& text) override { mText = text; }

    void OpenAt(int dataCol, int position, int start, int length) override
    {
        if (!(IsOpen() && dataCol == mCol && position == mPosition)) {
            Close();
            mCore.SetCurrent(dataCol, position);
            mOpen = true;
            mCol = dataCol;
            mPosition = position;
            mText = mCore.CellText(dataCol, position);
        }
        SelectionStart = start;
        SelectionLength = length;
        SelectedText = mText.mid(start, length);
    }

    void Cancel() override { mOpen = false; }

    void Close()
    {
        if (mOpen)
            EnterCellText(mCore, mCol, mPosition, mText);
        mOpen = false;
    }

    int SelectionStart = -1;
    int SelectionLength = 0;
    QString SelectedText;

private:
    TZRGridCore& mCore;
    bool mOpen = false;
    int mCol = 0;
    int mPosition = 0;
    QString mText;
};

}  // namespace pelmora::test
