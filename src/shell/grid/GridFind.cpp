#include "GridFind.h"

#include "GridBlockChange.h"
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
    if (action == TFindAction::ReplaceAll)
        return ReplaceAll(forward, anyCell, start);
    TFindOutcome outcome;
    if (action == TFindAction::Replace && ReplaceInCurrentCell(mSearchFrom))
        ++outcome.Replaced;
    if (anyCell) {
        const TFindOutcome walked = Walk(forward, start);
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
void TGridFind::VisitCells(bool forward, TCell start, const std::function<bool(TCell)>& visit) const
{
    const int step = forward ? 1 : -1;
    const int rowStart = mSettings.CurrentColumnOnly ? mCore.CurrentCol()
                         : forward                   ? mCore.FirstEditableCol()
                                                     : mCore.Cols();
    const int colStep = mSettings.CurrentColumnOnly ? mCore.Cols() + 1 : step;  // one column, or all
    for (int pos = start.Position, col = start.Col; pos >= 1 && pos <= mCore.Rows(); pos += step, col = rowStart) {
        if (!mCore.RowVisible(mCore.DataRowAt(pos)))
            continue;
        for (; col >= mCore.FirstEditableCol() && col <= mCore.Cols(); col += colStep)
            if (mCore.Column(col).Visible && !visit({col, pos}))
                return;
    }
}

TFindOutcome TGridFind::Walk(bool forward, TCell start)
{
    const int findLength = static_cast<int>(mSettings.FindText.size());
    const int pending = mMatchPos;  // only the start cell can hold a pending match
    TFindOutcome outcome;
    VisitCells(forward, start, [&](TCell cell) {
        const int from = cell.Col == start.Col && cell.Position == start.Position ? pending : 0;
        int after = from;
        const int n = MatchCellText(cell.Col, cell.Position, after);
        mMatchPos = 0;
        if (n == 0)
            return true;
        mSearchFrom = from;
        mMatchPos = n > 1 ? after : 0;
        mEditor.OpenAt(cell.Col, cell.Position, after - findLength - 1, findLength);
        ++outcome.Found;
        return false;
    });
    return outcome;
}

// Every match from the start on is replaced in the cells' texts, and each changed cell is handed to the
// owner once, as a finished edit. An editor open on the current cell holds the match that a find
// selected there: it is replaced first, with the cell's later matches when one is pending, and the
// cell's new text takes the same way as the others (the editor closes without handing on its own).
TFindOutcome TGridFind::ReplaceAll(bool forward, bool anyCell, TCell start)
{
    TFindOutcome outcome;
    TCell last;
    const auto store = [&](TCell cell, const QString& text, int replaced) {
        last = cell;
        if (EnterCellText(mCore, cell.Col, cell.Position, text))
            outcome.Replaced += replaced;
        else
            ++outcome.Refused;
    };
    const TCell current{mCore.CurrentCol(), mCore.CurrentPosition()};
    const bool pendingHere = anyCell && mMatchPos > 0;  // the walk starts inside the current cell
    const bool doneHere = mEditor.IsOpen() && !mCore.Column(current.Col).ReadOnly;
    if (doneHere) {
        QString text = mEditor.Text();
        int replaced = 0;
        int probe = 0;
        if (MatchText(text, probe) > 0 && ReplaceMatches(text, mSearchFrom, false) > 0) {
            replaced = 1;
            if (mMatchPos > 0)
                mMatchPos += static_cast<int>(mSettings.ReplaceText.size() - mSettings.FindText.size());
        }
        if (pendingHere) {
            int from = mMatchPos;
            outcome.Found += MatchText(text, from);
            replaced += ReplaceMatches(text, mMatchPos, true);
        }
        if (replaced > 0) {
            mEditor.Cancel();
            store(current, text, replaced);
        }
    }
    const int pending = mMatchPos;
    const bool editorOpen = mEditor.IsOpen();
    if (anyCell) {
        VisitCells(forward, start, [&](TCell cell) {
            const bool first = cell.Col == start.Col && cell.Position == start.Position;
            if (first && pendingHere && doneHere)
                return true;
            const bool inEditor = editorOpen && cell.Col == current.Col && cell.Position == current.Position;
            QString text = inEditor ? mEditor.Text() : mCore.CellText(cell.Col, cell.Position);
            const int from = first ? pending : 0;
            int after = from;
            const int n = MatchText(text, after);
            if (n == 0)
                return true;
            outcome.Found += n;
            last = cell;
            if (mCore.Column(cell.Col).ReadOnly)
                return true;
            if (const int replaced = ReplaceMatches(text, from, true); replaced > 0) {
                if (inEditor)
                    mEditor.Cancel();
                store(cell, text, replaced);
            }
            return true;
        });
    }
    mMatchPos = 0;
    mSearchFrom = 0;
    if (last.Position > 0)
        mCore.SetCurrent(last.Col, last.Position);
    return outcome;
}

// While the cell's editor is open, its text is the cell's value.
QString TGridFind::CellValue(int dataCol, int position) const
{
    if (mEditor.IsOpen() && dataCol == mCore.CurrentCol() && position == mCore.CurrentPosition())
        return mEditor.Text();
    return mCore.CellText(dataCol, position);
}

// The matches of the find text in a cell's text from matchPos on. Part of the field counts every
// non-overlapping occurrence and moves matchPos just after the first; the whole field and the start of
// the field give one match and matchPos just after it.
int TGridFind::MatchText(const QString& cellText, int& matchPos) const
{
    const QString text = ComparedText(cellText, mSettings.MatchCase);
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

int TGridFind::MatchCellText(int dataCol, int position, int& matchPos) const
{
    return MatchText(CellValue(dataCol, position), matchPos);
}

// Replaces the find text in `text` from position `from` on: its first occurrence, or with `all` every
// one after another; a replacement is not searched again. The whole field and the start of the field
// replace the one occurrence their match stands for. Returns the number replaced.
int TGridFind::ReplaceMatches(QString& text, int from, bool all) const
{
    const QString& find = mSettings.FindText;
    const QString& replacement = mSettings.ReplaceText;
    int replaced = 0;
    for (int at = PositionFrom(from, find, ComparedText(text, mSettings.MatchCase)); at > 0;
         at = PositionFrom(at + static_cast<int>(replacement.size()), find, ComparedText(text, mSettings.MatchCase))) {
        text.replace(at - 1, find.size(), replacement);
        ++replaced;
        if (!all || mSettings.Compare != TFindCompare::PartOfField)
            break;
    }
    return replaced;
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
    if (ReplaceMatches(text, from, false) == 0)
        return false;
    mEditor.SetText(text);
    if (mMatchPos > 0)
        mMatchPos += static_cast<int>(mSettings.ReplaceText.size() - mSettings.FindText.size());
    return true;
}

}  // namespace pelmora
