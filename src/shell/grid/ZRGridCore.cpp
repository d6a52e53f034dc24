/*
 * Keeps the grid's row bookkeeping apart from the widget: mDataAt maps each display position to a
 * data row and mPositionOf maps back, while hidden, selected and marked flags are kept per data
 * row along with cached counts, the columns and the current cell. Cell text and finished edits go
 * to the owner, and every change to the rows is wrapped either in
 * NotifyReset(true)/NotifyReset(false) or in fine-grained insert and remove notices to the
 * listener. View rows count only the shown rows, in position order, with an append row after them
 * in insert mode. The table from view rows to positions is built only when rows are hidden, and
 * only on demand. Deletion consults the Events hooks, then renumbers the surviving data rows so
 * they stay contiguous.
 */
#include "ZRGridCore.h"

#include "GridOwner.h"

#include <algorithm>
#include <numeric>

namespace pelmora {

namespace {

// Width given to the row-bar column whenever it is numbered; turning numbering off leaves the
// width as it was.
constexpr int kRowBarWidth = 35;
// SetRows clamps every count to this, and InsertRowAt refuses a new row once the count has reached
// it.
constexpr int kMaxRows = 50'000'000;  // far beyond any table; bounds the row arrays
// Upper bound for SetColumnCount; a larger count is cut to 1000 columns.
constexpr int kMaxCols = 1000;

}  // namespace

TZRGridCore::TZRGridCore() = default;

// --- Columns ---------------------------------------------------------------------------------------

void TZRGridCore::SetColumnCount(int cols)
{
    // The count is clamped to 0..kMaxCols, so a negative count empties the columns instead of
    // failing.
    mColumns.resize(static_cast<std::size_t>(std::clamp(cols, 0, kMaxCols)));
    // Re-applies the row-bar flags, because after a resize the first column may be new and would
    // otherwise hold defaults.
    SetRowBarNumbered(mRowBarNumbered);
    // The upper bound is at least FirstEditableCol(), so the clamp range never inverts, for
    // example when Cols() is 0.
    mCurrentCol = std::clamp(mCurrentCol, FirstEditableCol(), std::max(FirstEditableCol(), Cols()));
    if (mListener)
        mListener->ColumnsChanged();
}

TGridColumn& TZRGridCore::Column(int dataCol)
{
    if (!IsColumn(dataCol)) {
        // Out-of-range columns get a scratch column that is reset to defaults on each call, so a
        // write through a bad index changes no real column and sees nothing from an earlier write.
        mScratchColumn = TGridColumn{};
        return mScratchColumn;
    }
    // Data columns are 1-based, so column 1 is stored at index 0.
    return mColumns[static_cast<std::size_t>(dataCol - 1)];
}

const TGridColumn& TZRGridCore::Column(int dataCol) const
{
    // Shared default returned for out-of-range reads; it is never written.
    static const TGridColumn none;
    return IsColumn(dataCol) ? mColumns[static_cast<std::size_t>(dataCol - 1)] : none;
}

void TZRGridCore::SetRowBarNumbered(bool numbered)
{
    mRowBarNumbered = numbered;
    // When numbered, the first column becomes a read-only 3D bar of kRowBarWidth; when not
    // numbered it becomes editable and flat again but keeps its width.
    if (Cols() > 0) {
        TGridColumn& bar = mColumns.front();
        bar.ReadOnly = numbered;
        bar.Is3D = numbered;
        if (numbered)
            bar.Width = kRowBarWidth;
    }
    // The current column is reset because the first editable column can change with the row bar.
    mCurrentCol = FirstEditableCol();
}

// --- Rows and their order --------------------------------------------------------------------------

void TZRGridCore::SetRows(int rows)
{
    rows = std::clamp(rows, 0, kMaxRows);
    NotifyReset(true);
    // On a shrink the arrays are emptied first and then rebuilt, since truncating mDataAt would
    // leave positions pointing at data rows that no longer exist. The order therefore restarts in
    // data order and every sort arrow is dropped. Growing keeps the order and adds the new rows at
    // the end.
    if (rows < Rows()) {
        ResizeRows(0);
        for (TGridColumn& column : mColumns)
            column.SortPicture = TSortPicture::None;
    }
    ResizeRows(rows);
    // Keeps the current position on a row that exists: 1..Rows(), or up to the append position in
    // insert mode. The max(1, ...) keeps the range valid when there are no rows.
    mCurrentPos = std::clamp(mCurrentPos, 1, std::max(1, InsertMode() ? AppendPosition() : Rows()));
    NotifyReset(false);
}

// Grows by new data rows at the end of the order; shrinking to 0 clears everything.
void TZRGridCore::ResizeRows(int rows)
{
    // The old count is needed to number the rows being added.
    const int old = Rows();
    // Only a resize to 0 clears the flags and counts; SetRows passes 0 first whenever the grid
    // shrinks.
    if (rows == 0) {
        mDataAt.clear();
        mPositionOf.clear();
        mHidden.clear();
        mSelected.clear();
        mMarked.clear();
        mHiddenCount = 0;
        mSelectedCount = 0;
        mAnyMarked = false;
    }
    const auto n = static_cast<std::size_t>(rows);
    mDataAt.resize(n);
    mPositionOf.resize(n);
    // New rows start shown, unselected and unmarked.
    mHidden.resize(n, 0);
    mSelected.resize(n, 0);
    mMarked.resize(n, 0);
    // New data row r + 1 takes position r + 1, which holds because the old order is a permutation
    // of 1..old; growing from 3 rows to 5 puts rows 4 and 5 at positions 4 and 5.
    for (int r = old; r < rows; ++r) {
        mDataAt[static_cast<std::size_t>(r)] = r + 1;
        mPositionOf[static_cast<std::size_t>(r)] = r + 1;
    }
    RebuildViewRows();
}

void TZRGridCore::SetGridMode(TGridMode mode)
{
    // Setting the same mode returns without a reset notice.
    if (mode == mMode)
        return;
    NotifyReset(true);
    mMode = mode;
    // Leaving insert mode removes the append position, so a current cell on it moves back to the
    // last row.
    mCurrentPos = std::clamp(mCurrentPos, 1, std::max(1, InsertMode() ? AppendPosition() : Rows()));
    // The view row count changes by the append row.
    RebuildViewRows();
    NotifyReset(false);
}

int TZRGridCore::DataRowAt(int position) const
{
    // Gives 0 for any position outside 1..Rows(), including the append position, and callers treat
    // 0 as no row.
    return position >= 1 && position <= Rows() ? mDataAt[static_cast<std::size_t>(position - 1)] : 0;
}

int TZRGridCore::PositionOf(int dataRow) const
{
    // Inverse of DataRowAt, with 0 for an out-of-range data row.
    return dataRow >= 1 && dataRow <= Rows() ? mPositionOf[static_cast<std::size_t>(dataRow - 1)] : 0;
}

void TZRGridCore::SwapPositions(int a, int b)
{
    const int da = DataRowAt(a);
    const int db = DataRowAt(b);
    // A position that holds no data row, such as the append position, or a swap with itself,
    // changes nothing.
    if (da == 0 || db == 0 || a == b)
        return;
    mDataAt[static_cast<std::size_t>(a - 1)] = db;
    mDataAt[static_cast<std::size_t>(b - 1)] = da;
    mPositionOf[static_cast<std::size_t>(da - 1)] = b;
    mPositionOf[static_cast<std::size_t>(db - 1)] = a;
    // No notice is sent to the listener. The view table exists only when rows are hidden, so a
    // swap without hidden rows needs no rebuild.
    if (mHiddenCount > 0)
        RebuildViewRows();
}

void TZRGridCore::ResetDisplayOrder()
{
    NotifyReset(true);
    // Position p shows data row p again.
    std::iota(mDataAt.begin(), mDataAt.end(), 1);
    std::iota(mPositionOf.begin(), mPositionOf.end(), 1);
    RebuildViewRows();
    NotifyReset(false);
}

bool TZRGridCore::SetDisplayOrder(const std::vector<int>& dataRows)
{
    // Accepts only a permutation of 1..Rows(): the sizes must match and each data row must appear
    // once. With 3 rows, {3, 1, 2} is taken and {3, 3, 1} is refused at the second 3, leaving the
    // order unchanged.
    if (dataRows.size() != mDataAt.size())
        return false;
    std::vector<char> seen(dataRows.size(), 0);
    for (int d : dataRows) {
        if (d < 1 || d > Rows() || seen[static_cast<std::size_t>(d - 1)])
            return false;
        seen[static_cast<std::size_t>(d - 1)] = 1;
    }
    NotifyReset(true);
    mDataAt = dataRows;
    // PositionOf is rebuilt entirely from the new order.
    RebuildPositions(1);
    RebuildViewRows();
    NotifyReset(false);
    return true;
}

void TZRGridCore::RebuildPositions(int fromPos)
{
    // Positions before fromPos keep their data rows, so only the rest of the inverse map needs
    // rewriting.
    for (int p = std::max(fromPos, 1); p <= Rows(); ++p)
        mPositionOf[static_cast<std::size_t>(mDataAt[static_cast<std::size_t>(p - 1)] - 1)] = p;
}

// --- Row visibility --------------------------------------------------------------------------------

void TZRGridCore::SetRowVisible(int dataRow, bool visible)
{
    if (dataRow < 1 || dataRow > Rows())
        return;
    char& hidden = mHidden[static_cast<std::size_t>(dataRow - 1)];
    // A row already in the wanted state returns without a reset notice.
    if ((hidden == 0) == visible)
        return;
    NotifyReset(true);
    hidden = visible ? 0 : 1;
    mHiddenCount += visible ? -1 : 1;
    // Only hiding can drop a row from the selection.
    const bool deselected = !visible && Unselect(static_cast<std::size_t>(dataRow - 1));
    RebuildViewRows();
    NotifyReset(false);
    // The selection notice follows the end of the reset, once the arrays and view table agree.
    if (deselected)
        NotifySelection();
    // Must run after RebuildViewRows, because it reads the view rows to decide where the current
    // cell goes.
    KeepCurrentShown();
}

bool TZRGridCore::RowVisible(int dataRow) const
{
    return dataRow >= 1 && dataRow <= Rows() && mHidden[static_cast<std::size_t>(dataRow - 1)] == 0;
}

void TZRGridCore::ShowAllRows()
{
    // With nothing hidden or marked, no reset notice is sent.
    if (mHiddenCount == 0 && !mAnyMarked)
        return;
    NotifyReset(true);
    std::fill(mHidden.begin(), mHidden.end(), 0);
    // Filter marks are cleared too, so the row numbers lose their highlight.
    std::fill(mMarked.begin(), mMarked.end(), 0);
    mHiddenCount = 0;
    mAnyMarked = false;
    RebuildViewRows();
    NotifyReset(false);
}

void TZRGridCore::SetRowFilter(const std::vector<char>& passes, bool markPassing)
{
    // passes is indexed by data row - 1; a vector of any other size is ignored and nothing
    // changes.
    if (passes.size() != mHidden.size())
        return;
    NotifyReset(true);
    mHiddenCount = 0;
    mAnyMarked = false;
    bool deselected = false;
    for (std::size_t r = 0; r < passes.size(); ++r) {
        const bool pass = passes[r] != 0;
        mHidden[r] = pass ? 0 : 1;
        // A row is marked only when it passes and markPassing is set, so a call with markPassing
        // false clears every mark.
        mMarked[r] = pass && markPassing ? 1 : 0;
        mHiddenCount += pass ? 0 : 1;
        mAnyMarked = mAnyMarked || mMarked[r] != 0;
        // Unselect sits before the ||, so short-circuiting never skips it after an earlier row was
        // already deselected.
        deselected = (!pass && Unselect(r)) || deselected;
    }
    RebuildViewRows();
    NotifyReset(false);
    if (deselected)
        NotifySelection();
    KeepCurrentShown();
}

// A hidden row leaves the selection: a block change, a cut or a copy of the selected rows would take a
// row the user no longer sees. True when the row was selected.
bool TZRGridCore::Unselect(std::size_t index)
{
    if (mSelected[index] == 0)
        return false;
    mSelected[index] = 0;
    --mSelectedCount;
    return true;
}

bool TZRGridCore::RowMarked(int dataRow) const
{
    return dataRow >= 1 && dataRow <= Rows() && mMarked[static_cast<std::size_t>(dataRow - 1)] != 0;
}

void TZRGridCore::RebuildViewRows()
{
    // Only flags the table as stale; ViewPositions rebuilds it on the next read.
    mViewDirty = true;
}

// Without hidden rows view row v is position v + 1 and no table is kept. The table is built when it is
// next read, so a sort that swaps many rows pays for it once.
const std::vector<int>& TZRGridCore::ViewPositions() const
{
    if (!mViewDirty)
        return mViewPositions;
    mViewDirty = false;
    mViewPositions.clear();
    // With nothing hidden the table stays empty, and callers map view row v straight to position v
    // + 1.
    if (mHiddenCount == 0)
        return mViewPositions;
    mViewPositions.reserve(static_cast<std::size_t>(Rows() - mHiddenCount));
    // Positions are visited in order, so the table is ascending; data rows shown at positions 2, 5
    // and 7 give {2, 5, 7}.
    for (int p = 1; p <= Rows(); ++p)
        if (mHidden[static_cast<std::size_t>(mDataAt[static_cast<std::size_t>(p - 1)] - 1)] == 0)
            mViewPositions.push_back(p);
    return mViewPositions;
}

int TZRGridCore::ViewRowCount() const
{
    // Shown data rows plus the append row in insert mode; 10 rows with 3 hidden give 8 view rows
    // in insert mode.
    return Rows() - mHiddenCount + (InsertMode() ? 1 : 0);
}

int TZRGridCore::PositionAtViewRow(int viewRow) const
{
    const int shown = Rows() - mHiddenCount;
    // Out-of-range view rows give 0. Because of this check, a view row equal to the shown count
    // only gets past here in insert mode.
    if (viewRow < 0 || viewRow >= ViewRowCount())
        return 0;
    // The view row just past the shown rows is the append row.
    if (viewRow == shown)
        return AppendPosition();
    return mHiddenCount == 0 ? viewRow + 1 : ViewPositions()[static_cast<std::size_t>(viewRow)];
}

int TZRGridCore::ViewRowOf(int position) const
{
    if (IsAppendPosition(position))
        return Rows() - mHiddenCount;
    // Hidden rows, and positions that hold no data row, have no view row and give -1.
    if (!RowVisible(DataRowAt(position)))
        return -1;
    if (mHiddenCount == 0)
        return position - 1;
    const std::vector<int>& shown = ViewPositions();
    // The position is in the ascending table, so lower_bound lands on its index; {2, 5, 7} with
    // position 5 gives view row 1.
    return static_cast<int>(std::lower_bound(shown.begin(), shown.end(), position) - shown.begin());
}

// --- Cells -----------------------------------------------------------------------------------------

QString TZRGridCore::CellText(int dataCol, int position) const
{
    // The numbered row bar shows the display position rather than the data row, so numbering runs
    // down the view whatever the sort. The append row's bar stays empty.
    if (mRowBarNumbered && dataCol == 1)
        return position >= 1 && position <= Rows() ? QString::number(position) : QString();
    const int dataRow = DataRowAt(position);
    if (!mOwner || dataRow == 0 || !IsColumn(dataCol))
        return {};
    // Empty text is returned without an owner, a data row or a valid column; otherwise the owner's
    // CellLoaded supplies the text.
    return mOwner->CellLoaded(dataCol, dataRow);
}

QString TZRGridCore::CellValueText(int dataCol, int position) const
{
    if (mRowBarNumbered && dataCol == 1)
        return CellText(dataCol, position);
    const int dataRow = DataRowAt(position);
    if (!mOwner || dataRow == 0 || !IsColumn(dataCol))
        return {};
    return mOwner->CellValueText(dataCol, dataRow);
}

bool TZRGridCore::CommitCellText(int dataCol, int position, const QString& text)
{
    if (!mOwner || !IsColumn(dataCol) || Column(dataCol).ReadOnly)
        return false;
    const bool appending = IsAppendPosition(position);
    // Typing into the append row creates the record first, so the owner's EndCellEdit always
    // receives a real data row number.
    const int dataRow = appending ? InsertRowAt(AppendPosition()) : DataRowAt(position);
    if (dataRow == 0)
        return false;
    bool cancel = false;
    mOwner->EndCellEdit(dataCol, dataRow, text, cancel);
    // When the owner cancels, the row just added for the append row is taken back; RemoveNewestRow
    // removes the highest data row, which is the one InsertRowAt has just given out.
    if (cancel && appending)
        RemoveNewestRow();
    // True only when the text was kept.
    return !cancel;
}

std::vector<int> TZRGridCore::VisibleDataCols() const
{
    std::vector<int> cols;
    // Starts at FirstEditableCol() and keeps only visible columns, in data order.
    for (int c = FirstEditableCol(); c <= Cols(); ++c)
        if (Column(c).Visible)
            cols.push_back(c);
    return cols;
}

// --- Current cell ----------------------------------------------------------------------------------

void TZRGridCore::SetCurrent(int dataCol, int position, bool notify)
{
    // The last allowed position is the append position in insert mode, otherwise the last row, and
    // at least 1 when the grid is empty.
    const int lastPos = InsertMode() ? AppendPosition() : std::max(1, Rows());
    mCurrentCol = std::clamp(dataCol, FirstEditableCol(), std::max(FirstEditableCol(), Cols()));
    mCurrentPos = std::clamp(position, 1, lastPos);
    // Passing notify false moves the cell without a CurrentMoved callback.
    if (notify && mListener)
        mListener->CurrentMoved();
}

int TZRGridCore::CurrentViewRow() const
{
    const int viewRow = ViewRowOf(mCurrentPos);
    if (viewRow >= 0)
        return viewRow;
    // The current row is hidden: count it where the next shown row is.
    if (mHiddenCount == 0)
        return 0;
    // lower_bound gives the index of the next shown position, which can equal the shown count when
    // no shown row follows; {2, 5, 7} with a hidden current row at 6 gives 2.
    const std::vector<int>& shown = ViewPositions();
    return static_cast<int>(std::lower_bound(shown.begin(), shown.end(), mCurrentPos) - shown.begin());
}

// A current row that a filter hid gives way to the next row shown, or to the last row shown when none
// follows, so the cursor stays on a row the user sees; the append row only when no row shows.
void TZRGridCore::KeepCurrentShown()
{
    // A current row that is shown, or an empty view, needs no move.
    if (ViewRowOf(mCurrentPos) >= 0 || ViewRowCount() == 0)
        return;
    const int shown = Rows() - mHiddenCount;
    // With shown positions {2, 5, 7}, a hidden current row at 6 moves to 7. A hidden row at 8
    // gives view row 3, which is capped to 2 and so also lands on 7. With nothing shown, view row
    // 0 is the append row.
    SetCurrent(mCurrentCol, PositionAtViewRow(shown == 0 ? 0 : std::min(CurrentViewRow(), shown - 1)));
}

void TZRGridCore::MoveToViewRow(int viewRow)
{
    // Every navigation clears the row selection first, even when the view is empty and nothing
    // moves.
    DeselectAll();
    const int last = ViewRowCount() - 1;
    if (last < 0)
        return;
    // The clamp stops paging at the first or last view row; with 100 view rows and 20 per page,
    // GoNextPage from row 95 lands on row 99.
    SetCurrent(mCurrentCol, PositionAtViewRow(std::clamp(viewRow, 0, last)));
}

void TZRGridCore::GoFirstRow() { MoveToViewRow(0); }
void TZRGridCore::GoPriorPage() { MoveToViewRow(CurrentViewRow() - mPageRows); }
void TZRGridCore::GoPriorRow() { MoveToViewRow(CurrentViewRow() - 1); }
void TZRGridCore::GoNextRow() { MoveToViewRow(CurrentViewRow() + 1); }
void TZRGridCore::GoNextPage() { MoveToViewRow(CurrentViewRow() + mPageRows); }

// The last row shown; the empty row of insert mode only when no row shows.
void TZRGridCore::GoLastRow()
{
    // The column goes back to the first editable one before the move.
    mCurrentCol = FirstEditableCol();
    const int shown = Rows() - mHiddenCount;
    MoveToViewRow(shown > 0 ? shown - 1 : ViewRowCount() - 1);
}

// --- Selection -------------------------------------------------------------------------------------

bool TZRGridCore::IsSelected(int dataRow) const
{
    return dataRow >= 1 && dataRow <= Rows() && mSelected[static_cast<std::size_t>(dataRow - 1)] != 0;
}

void TZRGridCore::SetSelected(int dataRow, bool selected)
{
    // Only an actual change sends a selection notice.
    if (dataRow < 1 || dataRow > Rows() || IsSelected(dataRow) == selected)
        return;
    mSelected[static_cast<std::size_t>(dataRow - 1)] = selected ? 1 : 0;
    mSelectedCount += selected ? 1 : -1;
    NotifySelection();
}

void TZRGridCore::SelectPositions(int fromPos, int toPos)
{
    if (fromPos > toPos)
        std::swap(fromPos, toPos);
    fromPos = std::max(fromPos, 1);
    // The range is clamped to 1..Rows(), so the append position is never selected, and hidden rows
    // inside the range are skipped.
    toPos = std::min(toPos, Rows());
    for (int p = fromPos; p <= toPos; ++p) {
        const int dataRow = DataRowAt(p);
        char& mark = mSelected[static_cast<std::size_t>(dataRow - 1)];
        if (mark == 0 && RowVisible(dataRow)) {
            mark = 1;
            ++mSelectedCount;
        }
    }
    // Sends one notice per call, even when no row was added.
    NotifySelection();
}

void TZRGridCore::SelectAll()
{
    DeselectAll();
    SelectPositions(1, Rows());
}

void TZRGridCore::DeselectAll()
{
    if (mSelectedCount == 0)
        return;
    std::fill(mSelected.begin(), mSelected.end(), 0);
    mSelectedCount = 0;
    NotifySelection();
}

std::vector<int> TZRGridCore::SelectedPositions() const
{
    std::vector<int> positions;
    positions.reserve(static_cast<std::size_t>(mSelectedCount));
    // Walks in display order, so positions come out ascending, and stops once mSelectedCount rows
    // have been found.
    for (int p = 1; p <= Rows() && static_cast<int>(positions.size()) < mSelectedCount; ++p)
        if (IsSelected(DataRowAt(p)))
            positions.push_back(p);
    return positions;
}

// --- Insertion and deletion ------------------------------------------------------------------------

int TZRGridCore::InsertRowAt(int position)
{
    // Returns 0 and inserts nothing outside insert mode or once kMaxRows is reached.
    if (!InsertMode() || Rows() >= kMaxRows)
        return 0;
    position = std::clamp(position, 1, AppendPosition());
    // The new record always takes the next data number wherever it is placed, so existing data
    // rows keep their numbers.
    const int newRow = Rows() + 1;
    // Fine-grained insert notices are sent only when nothing is hidden, where the view row follows
    // directly from the position; otherwise the listener gets a full reset.
    const bool visibleBefore = mHiddenCount == 0;
    // On the append row the view keeps its row, which becomes the new record, and the new append row
    // follows it; elsewhere the new row comes in at the position and the rows below move down.
    const int viewRow = position == AppendPosition() ? position : position - 1;
    if (mListener && visibleBefore)
        mListener->RowAboutToBeInserted(viewRow);
    else
        NotifyReset(true);
    // Positions from position onward shift down by one.
    mDataAt.insert(mDataAt.begin() + (position - 1), newRow);
    // Placeholder entry for the new data row; RebuildPositions below rewrites it together with
    // every shifted row.
    mPositionOf.push_back(position);
    mHidden.push_back(0);
    mSelected.push_back(0);
    mMarked.push_back(0);
    RebuildPositions(position);
    RebuildViewRows();
    // The owner creates its record after the grid's arrays already count it.
    if (mOwner)
        mOwner->InsertRow(newRow, true);
    if (mListener && visibleBefore)
        mListener->RowInserted(viewRow);
    else
        NotifyReset(false);
    return newRow;
}

bool TZRGridCore::InsertRowAtCurrent()
{
    const int newRow = InsertRowAt(mCurrentPos);
    if (newRow == 0)
        return false;
    // The current cell follows the new row, located through its data number.
    SetCurrent(mCurrentCol, PositionOf(newRow));
    return true;
}

// Shown last before the append row, the row's place in the view stays and becomes the append row again:
// the view drops the row after it, so an editor open on it stays where it is.
void TZRGridCore::RemoveNewestRow()
{
    // The newest row is always the highest data number, since InsertRowAt numbers each new row
    // Rows() + 1.
    const int dataRow = Rows();
    if (dataRow == 0)
        return;
    const int position = PositionOf(dataRow);
    const int viewRow = ViewRowOf(position);
    // In insert mode with 4 rows, all shown, the newest row sits at position 4 on view row 3. The
    // view drops view row 4, the old append row, and view row 3 becomes the append row.
    const int removedViewRow = InsertMode() && position == Rows() ? viewRow + 1 : viewRow;
    // A hidden row has no view row, so it gets a full reset instead.
    if (mListener && viewRow >= 0)
        mListener->RowAboutToBeRemoved(removedViewRow);
    else
        NotifyReset(true);
    if (mOwner)
        mOwner->DeleteRow(dataRow, false);
    // The counters are corrected before the flag arrays lose the row.
    if (IsSelected(dataRow))
        --mSelectedCount;
    if (!RowVisible(dataRow))
        --mHiddenCount;
    const bool wasMarked = RowMarked(dataRow);
    mDataAt.erase(mDataAt.begin() + (position - 1));
    mPositionOf.pop_back();
    mHidden.pop_back();
    mSelected.pop_back();
    mMarked.pop_back();
    if (wasMarked)
        mAnyMarked = std::find(mMarked.begin(), mMarked.end(), 1) != mMarked.end();
    // Positions after the removed one move up by one.
    RebuildPositions(position);
    RebuildViewRows();
    mCurrentPos = std::clamp(mCurrentPos, 1, std::max(1, InsertMode() ? AppendPosition() : Rows()));
    if (mListener && viewRow >= 0)
        mListener->RowRemoved(removedViewRow);
    else
        NotifyReset(false);
}

int TZRGridCore::DeleteSelectedRows()
{
    bool ok = true;
    // OnStartDeleteRows can veto the whole deletion, and 0 rows are then reported.
    if (Events.OnStartDeleteRows)
        Events.OnStartDeleteRows(ok);
    if (!ok)
        return 0;
    if (Events.OnConfirmDelete) {
        const std::vector<int> positions = SelectedPositions();
        // Asks about each selected row, from the bottom of the display upward; a refused row
        // leaves the selection and survives.
        for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
            const int dataRow = DataRowAt(*it);
            Events.OnConfirmDelete(dataRow, ok);
            if (!ok)
                SetSelected(dataRow, false);
        }
    }
    // Highest data row first: the owner deletes record r - 1 and the records below keep their index.
    std::vector<int> gone;
    gone.reserve(static_cast<std::size_t>(mSelectedCount));
    for (int d = Rows(); d >= 1; --d)
        if (IsSelected(d))
            gone.push_back(d);
    if (!gone.empty()) {
        NotifyReset(true);
        for (int dataRow : gone)
            if (mOwner)
                mOwner->DeleteRow(dataRow, true);
        // Renumber what stays: a data row drops by the number of deleted rows below it.
        std::vector<int> shift(static_cast<std::size_t>(Rows()) + 1, 0);
        for (int dataRow : gone)
            shift[static_cast<std::size_t>(dataRow)] = 1;
        // After the prefix sum, shift[d] counts the deleted rows numbered up to d. With 5 rows,
        // deleting 2 and 4 turns shift into {0, 0, 1, 1, 2, 2}, so row 3 becomes 2 and row 5
        // becomes 3.
        std::partial_sum(shift.begin(), shift.end(), shift.begin());
        std::vector<int> order;
        std::vector<char> hidden;
        std::vector<char> marked;
        order.reserve(mDataAt.size() - gone.size());
        // The survivors keep their display order under their new numbers.
        for (int d : mDataAt)
            if (!mSelected[static_cast<std::size_t>(d - 1)])
                order.push_back(d - shift[static_cast<std::size_t>(d)]);
        // Hidden and marked flags are indexed by data row, so they are rebuilt in data order.
        for (int d = 1; d <= Rows(); ++d) {
            if (!mSelected[static_cast<std::size_t>(d - 1)]) {
                hidden.push_back(mHidden[static_cast<std::size_t>(d - 1)]);
                marked.push_back(mMarked[static_cast<std::size_t>(d - 1)]);
            }
        }
        // The current row is read before the arrays change. If it survives, its new number finds
        // it again; otherwise the old position is kept within range.
        const int currentData = CurrentDataRow();
        const int stayingCurrent = currentData > 0 && !IsSelected(currentData)
                                       ? currentData - shift[static_cast<std::size_t>(currentData)]
                                       : 0;
        mDataAt = std::move(order);
        mHidden = std::move(hidden);
        mMarked = std::move(marked);
        mHiddenCount = static_cast<int>(std::count(mHidden.begin(), mHidden.end(), 1));
        mPositionOf.assign(mDataAt.size(), 0);
        // The selection is emptied, since every row still selected has been deleted.
        mSelected.assign(mDataAt.size(), 0);
        mSelectedCount = 0;
        RebuildPositions(1);
        RebuildViewRows();
        const int lastPos = InsertMode() ? AppendPosition() : std::max(1, Rows());
        mCurrentPos = stayingCurrent > 0 ? PositionOf(stayingCurrent) : std::min(mCurrentPos, lastPos);
        NotifyReset(false);
        NotifySelection();
    }
    if (Events.OnEndDeleteRows)
        Events.OnEndDeleteRows();
    // The number of rows deleted: 0 when none were selected or every one was refused.
    return static_cast<int>(gone.size());
}

// --- Menu and status -------------------------------------------------------------------------------

TGridMenuState TZRGridCore::UpdateMenuItems(bool editing)
{
    const TGridMenuState state = GridMenuEnabling({mSelectedCount, AllowDeleteRows, InsertMode(), editing});
    if (Events.OnSetPopupMenuItems)
        Events.OnSetPopupMenuItems(state);
    return state;
}

// Counted among the rows shown, as the user sees them: a filter leaves out the rows it hides. The append
// row comes after the last row shown; with no row shown the text reads 0 of 0.
QString TZRGridCore::NavigatorText() const
{
    const int shown = Rows() - mHiddenCount;
    // With 10 rows, 3 hidden and the current cell on the fourth shown row, this gives Position(4,
    // 7).
    return StatusTexts.Position(shown == 0 ? 0 : CurrentViewRow() + 1, shown);
}

QString TZRGridCore::PositionText(int position) const
{
    // Counts every data row plus the append row, ignoring filters, unlike NavigatorText.
    return StatusTexts.Position(position, Rows() + (InsertMode() ? 1 : 0));
}

void TZRGridCore::NotifyReset(bool begin)
{
    // Without a listener no notice is sent, but the arrays change just the same.
    if (!mListener)
        return;
    if (begin)
        mListener->RowsAboutToReset();
    else
        mListener->RowsReset();
}

void TZRGridCore::NotifySelection()
{
    if (mListener)
        mListener->SelectionChanged();
}

}  // namespace pelmora
