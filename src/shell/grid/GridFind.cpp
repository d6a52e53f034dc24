#include "GridFind.h"

#include "GridCellEditor.h"
#include "GridTextCompare.h"
#include "ZRGridCore.h"

namespace pelmora {

void TGridFind::Reset()
{
    mMatchPos = 0;
    mSearchFrom = 0;
}

TFindOutcome TGridFind::Run(TFindAction action, const TGridFindSettings& settings)
{
    mSettings = settings;
    mSettings.FindText = ComparedText(settings.FindText, settings.MatchCase);
    const bool forward = action == TFindAction::FindFirst || settings.Direction != TFindDirection::Up;
    if (action == TFindAction::FindFirst)
        mMatchPos = 0;
    TCell start;
    const bool anyCell = StartCell(action, forward, start);
    TFindOutcome outcome;
    if ((action == TFindAction::Replace || action == TFindAction::ReplaceAll) && ReplaceInCurrentCell(mSearchFrom))
        ++outcome.Replaced;
    if (anyCell) {
        const TFindOutcome walked = Walk(action, forward, start);
        outcome.Found += walked.Found;
        outcome.Replaced += walked.Replaced;
    }
    return outcome;
}

// The first cell to look at; false when the range is empty. A pending match keeps the search in the
// current cell; otherwise it starts at the cell after (or before) the current one.
bool TGridFind::StartCell(TFindAction action, bool forward, TCell& start) const
{
    const int first = mCore.FirstEditableCol();
    const int c = mCore.CurrentCol();
    const int r = mCore.CurrentPosition();
    if (action == TFindAction::FindFirst)
        start = {mSettings.CurrentColumnOnly ? c : first, 1};
    else if (mMatchPos > 0)
        start = {c, r};
    else if (mSettings.CurrentColumnOnly)
        start = {c, forward ? r + 1 : r - 1};
    else if (forward)
        start = c < mCore.Cols() ? TCell{c + 1, r} : TCell{first, r + 1};
    else
        start = c > first ? TCell{c - 1, r} : TCell{mCore.Cols(), r - 1};
    return start.Position >= 1 && start.Position <= mCore.Rows();
}

// Row by row in the direction; each row after the first is walked from its first (or last) column.
TFindOutcome TGridFind::Walk(TFindAction action, bool forward, TCell start)
{
    const int step = forward ? 1 : -1;
    const int rowStart = mSettings.CurrentColumnOnly ? mCore.CurrentCol()
                         : forward                   ? mCore.FirstEditableCol()
                                                     : mCore.Cols();
    const int findLength = static_cast<int>(mSettings.FindText.size());
    TFindOutcome outcome;
    const int colStep = mSettings.CurrentColumnOnly ? mCore.Cols() + 1 : step;  // one column, or all
    const int pending = mMatchPos;  // only the start cell can hold a pending match
    for (int pos = start.Position, col = start.Col; pos >= 1 && pos <= mCore.Rows(); pos += step, col = rowStart) {
        if (!mCore.RowVisible(mCore.DataRowAt(pos)))
            continue;
        for (; col >= mCore.FirstEditableCol() && col <= mCore.Cols(); col += colStep) {
            if (!mCore.Column(col).Visible)
                continue;
            int from = pos == start.Position && col == start.Col ? pending : 0;
            for (;;) {
                int after = from;
                const int n = MatchCellText(col, pos, after);
                if (n == 0)
                    break;
                mSearchFrom = from;
                mMatchPos = n > 1 ? after : 0;
                mEditor.OpenAt(col, pos, after - findLength - 1, findLength);
                ++outcome.Found;
                if (action != TFindAction::ReplaceAll)
                    return outcome;
                if (ReplaceInCurrentCell(mSearchFrom))
                    ++outcome.Replaced;
                if (n == 1)
                    break;
                from = mMatchPos;
            }
            mMatchPos = 0;
        }
    }
    return outcome;
}

// While the cell's editor is open, its text is the cell's value.
QString TGridFind::CellValue(int dataCol, int position) const
{
    if (mEditor.IsOpen() && dataCol == mCore.CurrentCol() && position == mCore.CurrentPosition())
        return mEditor.Text();
    return mCore.CellText(dataCol, position);
}

// The matches of the find text in the cell from matchPos on. Part of the field counts every
// non-overlapping occurrence and moves matchPos just after the first; the whole field and the start of
// the field give one match and matchPos just after it.
int TGridFind::MatchCellText(int dataCol, int position, int& matchPos) const
{
    const QString text = ComparedText(CellValue(dataCol, position), mSettings.MatchCase);
    const QString& find = mSettings.FindText;
    const int length = static_cast<int>(find.size());
    switch (mSettings.Compare) {
    case TFindCompare::PartOfField: {
        int count = 0;
        int firstAt = 0;
        for (int at = PositionFrom(matchPos, find, text); at > 0; at = PositionFrom(at + length, find, text)) {
            if (count++ == 0)
                firstAt = at;
        }
        if (count > 0)
            matchPos = firstAt + length;
        return count;
    }
    case TFindCompare::WholeField:
        if (text != find)
            return 0;
        break;
    case TFindCompare::StartOfField:
        if (find.isEmpty() || !text.startsWith(find))
            return 0;
        break;
    }
    matchPos = length + 1;
    return 1;
}

// Replaces the match searched from `from` in the open editor of the current cell, when that cell may be
// edited and still matches. A pending match moves with the text after it.
bool TGridFind::ReplaceInCurrentCell(int from)
{
    const int col = mCore.CurrentCol();
    const int pos = mCore.CurrentPosition();
    if (!mEditor.IsOpen() || mCore.Column(col).ReadOnly)
        return false;
    int probe = 0;
    if (MatchCellText(col, pos, probe) == 0)
        return false;
    QString text = mEditor.Text();
    const int at = PositionFrom(from, mSettings.FindText, ComparedText(text, mSettings.MatchCase));
    if (at == 0)
        return false;
    text.replace(at - 1, mSettings.FindText.size(), mSettings.ReplaceText);
    mEditor.SetText(text);
    if (mMatchPos > 0)
        mMatchPos += static_cast<int>(mSettings.ReplaceText.size() - mSettings.FindText.size());
    return true;
}

}  // namespace pelmora
