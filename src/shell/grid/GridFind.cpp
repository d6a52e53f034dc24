#include "GridFind.h"

#include "GridCellEditor.h"
#include "GridMasks.h"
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
    // "Tutto" replaces in the whole grid: from its first row, whatever the current cell.
    const bool wholeGrid = action == TFindAction::ReplaceAll && settings.Direction == TFindDirection::All;
    if (action == TFindAction::FindFirst || wholeGrid)
        mMatchPos = 0;
    TCell start;
    const bool anyCell = StartCell(wholeGrid ? TFindAction::FindFirst : action, forward, start);
    if (action == TFindAction::ReplaceAll)
        return ReplaceAll(forward, anyCell, start, wholeGrid);
    TFindOutcome outcome;
    if (action == TFindAction::Replace) {
        const TReplaceStep step = ReplaceInCurrentCell(mSearchFrom);
        outcome.Replaced += step == TReplaceStep::Replaced ? 1 : 0;
        outcome.Refused += step == TReplaceStep::Refused ? 1 : 0;
    }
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
// selected there: going on from it (not over the whole grid), it is replaced first, with the cell's later
// matches when one is pending, and the cell's new text takes the same way as the others (the editor
// closes without handing on its own).
TFindOutcome TGridFind::ReplaceAll(bool forward, bool anyCell, TCell start, bool wholeGrid)
{
    TFindOutcome outcome;
    TCellChanges changes;
    TCell last;
    const TCell current{mCore.CurrentCol(), mCore.CurrentPosition()};
    const bool pendingHere = anyCell && mMatchPos > 0;  // the walk starts inside the current cell
    // Over the whole grid the walk meets the current cell in its turn, its open editor's text with it.
    const bool doneHere = !wholeGrid && mEditor.IsOpen() && !mCore.Column(current.Col).ReadOnly;
    if (doneHere) {
        const QString text = mEditor.Text();
        int probe = 0;
        TTextSpans spans;
        if (MatchText(text, probe) > 0)
            spans = FindSpans(text, mSearchFrom, false);
        if (pendingHere) {
            int from = mMatchPos;
            MatchText(text, from);
            const TTextSpans later = FindSpans(text, mMatchPos, true);
            spans.append(later.constData(), later.size());
        }
        outcome.Found += static_cast<int>(spans.size());
        if (!spans.empty()) {
            last = current;
            ReplaceInCell(current, text, spans, true, changes);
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
            const QString text = inEditor ? mEditor.Text() : mCore.CellText(cell.Col, cell.Position);
            const int from = first ? pending : 0;
            int after = from;
            const int n = MatchText(text, after);
            if (n == 0)
                return true;
            outcome.Found += n;
            last = cell;
            if (!mCore.Column(cell.Col).ReadOnly)
                ReplaceInCell(cell, text, FindSpans(text, from, true), inEditor, changes);
            return true;
        });
    }
    mMatchPos = 0;
    mSearchFrom = 0;
    if (last.Position > 0)
        mCore.SetCurrent(last.Col, last.Position);
    outcome.Replaced = changes.Changed;
    outcome.Refused = changes.Refused;
    return outcome;
}

// A replacement that leaves the text as it was stores nothing (the editor stays as it is). A cell whose
// text is as shown takes the replacements in its whole value text where they fall outside the digits
// the shown text rounds; a text the user typed into the editor takes them as it stands.
void TGridFind::ReplaceInCell(TCell cell, const QString& text, const TTextSpans& spans, bool inEditor,
                              TCellChanges& changes)
{
    const QString& replacement = mSettings.ReplaceText;
    const QString replaced = ReplaceSpans(text, spans, replacement);
    if (spans.empty() || replaced == text)
        return;
    if (!inEditor && !MaskReadsValues(mCore.Column(cell.Col).MaskName)) {
        StoreCellText(mCore, cell.Col, cell.Position, replaced, changes);  // a text shown whole, and changed
        return;
    }
    const TCellBefore before =
        CellBefore(mCore, cell.Col, cell.Position, inEditor ? mCore.CellText(cell.Col, cell.Position) : text);
    const QString newText = text == before.Shown
                                ? ReplacedInValue(before.Shown, before.Value, spans, replacement).value_or(replaced)
                                : replaced;
    if (inEditor)
        mEditor.Cancel();
    ChangeCell(mCore, cell.Col, cell.Position, before, newText, changes);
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

// The occurrences of the find text in `text` from position `from` (1-based) on, each searched after the
// one before: the first, or with `all` every one. The whole field and the start of the field give the
// one occurrence their match stands for.
TTextSpans TGridFind::FindSpans(const QString& text, int from, bool all) const
{
    const QString& find = mSettings.FindText;
    const int length = static_cast<int>(find.size());
    const QString compared = ComparedText(text, mSettings.MatchCase);
    TTextSpans spans;
    for (int at = PositionFrom(from, find, compared); at > 0; at = PositionFrom(at + length, find, compared)) {
        spans.push_back({at - 1, length});
        if (!all || mSettings.Compare != TFindCompare::PartOfField)
            break;
    }
    return spans;
}

// Replaces the match searched from `from` in the open editor of the current cell, when that cell may be
// edited and still matches. An editor that holds the rounded text of the cell's number takes the
// replacement in the whole value text instead, as replace all does, so that the edit keeps the digits it
// does not touch. A text the column does not take (its mask, or longer than the column: the editor would
// cut it, and cut names become one) is refused and the editor keeps its text, as in replace all. A
// pending match moves with the text after it.
TGridFind::TReplaceStep TGridFind::ReplaceInCurrentCell(int from)
{
    const int col = mCore.CurrentCol();
    const int pos = mCore.CurrentPosition();
    const TGridColumn& column = mCore.Column(col);
    if (!mEditor.IsOpen() || column.ReadOnly)
        return TReplaceStep::None;
    int probe = 0;
    if (MatchCellText(col, pos, probe) == 0)
        return TReplaceStep::None;
    QString text = mEditor.Text();
    TTextSpans spans = FindSpans(text, from, false);
    if (spans.empty())
        return TReplaceStep::None;
    if (MaskReadsValues(column.MaskName) && text == mCore.CellText(col, pos)) {
        const QString value = mCore.CellValueText(col, pos);
        if (const std::optional<TTextSpans> inValue = SpansInValue(text, value, spans)) {
            text = value;
            spans = *inValue;
        }
    }
    const QString replaced = ReplaceSpans(text, spans, mSettings.ReplaceText);
    if (!CommandCellText(replaced, column))
        return TReplaceStep::Refused;
    mEditor.SetText(replaced);
    if (mMatchPos > 0)  // just after the replacement
        mMatchPos = spans.front().Start + static_cast<int>(mSettings.ReplaceText.size()) + 1;
    return TReplaceStep::Replaced;
}

}  // namespace pelmora
