#pragma once

#include "GridColumn.h"
#include "GridEvents.h"
#include "GridMenuItems.h"
#include "GridStatusTexts.h"

#include <QString>

#include <vector>

namespace pelmora {

class TGridOwner;

// Told by the core when what the view shows changes shape; the Qt model implements it.
class TGridCoreListener
{
public:
    virtual ~TGridCoreListener() = default;
    virtual void RowsAboutToReset() {}
    virtual void RowsReset() {}
    virtual void RowAboutToBeInserted(int /*viewRow*/) {}
    virtual void RowInserted(int /*viewRow*/) {}
    virtual void RowAboutToBeRemoved(int /*viewRow*/) {}
    virtual void RowRemoved(int /*viewRow*/) {}
    virtual void CellsChanged() {}       // texts or selection marks may differ: repaint
    virtual void ColumnsChanged() {}
    virtual void CurrentMoved() {}       // the core moved the current cell itself
    virtual void SelectionChanged() {}
};

enum class TGridMode {
    Edit,        // rows are edited, none added
    EditInsert,  // an empty append row follows the last row; editing it adds a row
};

// The table grid without a display: the rows and columns, their numbering, the current cell, the row
// selection, insertion and deletion of rows, navigation, the popup-menu enabling and the status texts.
//
// Three numberings meet here:
// - a data row (1..Rows) is a row's identity; the owner hears only data rows (record = data row - 1);
// - a display position (1..Rows) is where a row stands in the shown order; sorting permutes positions
//   and insertion puts the new data row Rows at a chosen position. The append row of insert mode is
//   position Rows + 1;
// - a view row (from 0) counts only the rows not hidden by a filter; the Qt model shows view rows.
// Data columns are 1..Cols; with RowBarNumbered, column 1 shows the display position and the owner is
// never asked for it.
class TZRGridCore
{
public:
    TZRGridCore();

    void SetOwner(TGridOwner* owner) { mOwner = owner; }
    TGridOwner* Owner() const { return mOwner; }
    void SetListener(TGridCoreListener* listener) { mListener = listener; }

    TZRGridEvents Events;

    // --- Columns -----------------------------------------------------------------------------------
    void SetColumnCount(int cols);
    int Cols() const { return static_cast<int>(mColumns.size()); }
    bool IsColumn(int dataCol) const { return dataCol >= 1 && dataCol <= Cols(); }
    // Column dataCol; out of range gives a scratch column, so a wrong number never crashes.
    TGridColumn& Column(int dataCol);
    const TGridColumn& Column(int dataCol) const;
    void SetRowBarNumbered(bool numbered);
    bool RowBarNumbered() const { return mRowBarNumbered; }
    int FirstEditableCol() const { return mRowBarNumbered ? 2 : 1; }

    // --- Rows and their order ----------------------------------------------------------------------
    // More rows keep the order and filter and add data rows at the end; fewer start afresh in data order.
    void SetRows(int rows);
    int Rows() const { return static_cast<int>(mDataAt.size()); }
    void SetGridMode(TGridMode mode);
    TGridMode GridMode() const { return mMode; }
    bool InsertMode() const { return mMode == TGridMode::EditInsert; }
    int AppendPosition() const { return Rows() + 1; }
    bool IsAppendPosition(int position) const { return InsertMode() && position == AppendPosition(); }

    int DataRowAt(int position) const;   // 0 for the append row and out of range
    int PositionOf(int dataRow) const;   // 0 out of range
    // The sort's primitives: swap two shown rows, or go back to data order.
    void SwapPositions(int a, int b);
    void ResetDisplayOrder();
    // The shown order as data rows ([position - 1] -> data row); a new order must name every row once.
    const std::vector<int>& DisplayOrder() const { return mDataAt; }
    bool SetDisplayOrder(const std::vector<int>& dataRows);

    // --- Row visibility (the filter) ---------------------------------------------------------------
    // A row hidden (here or by the filter) leaves the selection.
    void SetRowVisible(int dataRow, bool visible);
    bool RowVisible(int dataRow) const;
    // Every row shown again, no row number marked.
    void ShowAllRows();
    // The filter's outcome for all rows at once ([data row - 1]: the row passes): a row that fails is
    // hidden; with `markPassing` the number of a row that passes is marked. One reset of the view.
    void SetRowFilter(const std::vector<char>& passes, bool markPassing);
    // The row's number carries the filter mark.
    bool RowMarked(int dataRow) const;
    int ViewRowCount() const;                // shown rows, with the append row
    int PositionAtViewRow(int viewRow) const;  // 0 out of range
    int ViewRowOf(int position) const;       // -1 when hidden or out of range

    // --- Cells -------------------------------------------------------------------------------------
    // The text shown at a cell; the append row and unknown cells are empty.
    QString CellText(int dataCol, int position) const;
    QString CellTextOfDataRow(int dataCol, int dataRow) const { return CellText(dataCol, PositionOf(dataRow)); }
    // The cell's value with every digit it holds (TGridOwner::CellValueText); the row bar as shown.
    QString CellValueText(int dataCol, int position) const;
    // The shown columns after the numbered one, left to right.
    std::vector<int> VisibleDataCols() const;
    // Hands a finished edit to the owner. On the append row the row is first added (one new data row,
    // owner InsertRow) and the edit goes to it; if the owner then cancels, that row goes again (owner
    // DeleteRow), so a refused edit adds no record. Returns false when the owner cancelled.
    bool CommitCellText(int dataCol, int position, const QString& text);

    // --- Current cell ------------------------------------------------------------------------------
    int CurrentCol() const { return mCurrentCol; }
    int CurrentPosition() const { return mCurrentPos; }
    int CurrentDataRow() const { return DataRowAt(mCurrentPos); }
    // Moves the current cell (clamped to the grid); tells the listener only when `notify`.
    void SetCurrent(int dataCol, int position, bool notify = true);
    void SetPageRows(int rows) { mPageRows = rows > 1 ? rows : 1; }

    void GoFirstRow();
    void GoPriorPage();
    void GoPriorRow();
    void GoNextRow();
    void GoNextPage();
    void GoLastRow();

    // --- Selection (by data row) -------------------------------------------------------------------
    bool IsSelected(int dataRow) const;
    int SelectedCount() const { return mSelectedCount; }
    void SetSelected(int dataRow, bool selected);
    void SelectPositions(int fromPos, int toPos);  // the shown rows between, both included
    void SelectAll();                              // every shown row: the filter's hidden rows stay out
    void DeselectAll();
    std::vector<int> SelectedPositions() const;    // ascending

    // --- Insertion and deletion --------------------------------------------------------------------
    bool AllowDeleteRows = true;
    // Adds data row Rows + 1 at the position (owner InsertRow) and returns it; 0 outside insert mode.
    int InsertRowAt(int position);
    // The insert command: a new row at the current position becomes the current row.
    bool InsertRowAtCurrent();
    // Takes away the newest data row (Rows), wherever it stands, with the owner's record (DeleteRow, not
    // by the user): a row just added whose contents were refused.
    void RemoveNewestRow();
    // Start event, confirmation from the highest selected position to the lowest, owner DeleteRow for
    // each selected data row from the highest data row down, end event. Returns the rows deleted.
    int DeleteSelectedRows();

    // --- Menu and status ---------------------------------------------------------------------------
    TGridMenuState UpdateMenuItems(bool editing);
    TGridStatusTexts StatusTexts;
    // texts[0] p texts[1] m: p the current row among the m rows shown, m + 1 on the append row; 0 of 0
    // when no row is shown.
    QString NavigatorText() const;
    QString PositionText(int position) const;  // count includes the append row
    QString SelectionText() const { return StatusTexts.Selection(mSelectedCount); }

private:
    void RebuildPositions(int fromPos);
    void RebuildViewRows();
    const std::vector<int>& ViewPositions() const;
    void ResizeRows(int rows);
    void MoveToViewRow(int viewRow);
    void KeepCurrentShown();
    int CurrentViewRow() const;
    void NotifyReset(bool begin);
    void NotifySelection();
    bool Unselect(std::size_t index);  // [data row - 1], without telling

    TGridOwner* mOwner = nullptr;
    TGridCoreListener* mListener = nullptr;
    std::vector<TGridColumn> mColumns;
    TGridColumn mScratchColumn;
    bool mRowBarNumbered = true;
    TGridMode mMode = TGridMode::EditInsert;

    std::vector<int> mDataAt;     // [position - 1] -> data row
    std::vector<int> mPositionOf; // [data row - 1] -> position
    std::vector<char> mHidden;    // [data row - 1]
    int mHiddenCount = 0;
    std::vector<char> mMarked;    // [data row - 1]: the row passed the filter
    bool mAnyMarked = false;
    mutable std::vector<int> mViewPositions;  // view row -> position, only while rows are hidden
    mutable bool mViewDirty = false;
    std::vector<char> mSelected;  // [data row - 1]
    int mSelectedCount = 0;

    int mCurrentCol = 2;
    int mCurrentPos = 1;
    int mPageRows = 10;
};

}  // namespace pelmora
