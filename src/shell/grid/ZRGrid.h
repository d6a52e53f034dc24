#pragma once

#include "ColumnFit.h"
#include "GridClipboard.h"
#include "GridMessages.h"
#include "GridRowFilter.h"
#include "ZRGridCore.h"
#include "ZRNavigator.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>

#include <array>
#include <memory>
#include <vector>

#include "model/FormTranslation.h"

class QAction;
class QMenu;
class QStatusBar;

namespace pelmora {

class TGridOwner;
class TZRGridModel;
class TSortCycle;

// The editable table of the program. It keeps no cell values: its owner (TGridOwner) gives the text of
// each cell the view paints and stores each finished edit. Columns are data columns 1..Cols (column 1 is
// the numbered row bar); rows are data rows 1..Rows, shown in a display order that the sort may change,
// with an empty append row after the last one in insert mode. See TZRGridCore for the numbering.
class TZRGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TZRGrid(QWidget* parent = nullptr);
    ~TZRGrid() override;

    void SetOwner(TGridOwner* owner);
    TGridOwner* Owner() const { return mCore.Owner(); }
    TZRGridCore& Core() { return mCore; }
    const TZRGridCore& Core() const { return mCore; }
    TZRGridEvents& Events() { return mCore.Events; }

    // --- Columns (data columns, 1..Cols) -----------------------------------------------------------
    void SetColumnCount(int cols);
    int Cols() const { return mCore.Cols(); }
    void SetColumnHeading(int dataCol, const QString& heading);
    void SetColumnWidth(int dataCol, int width);
    int ColumnWidth(int dataCol) const;
    void SetColumnVisible(int dataCol, bool visible);
    void SetColumnAlignment(int dataCol, Qt::Alignment alignment);
    void SetColumnMaskName(int dataCol, const QString& maskName);
    void SetColumnMaxLength(int dataCol, int maxLength);
    void SetColumnReadOnly(int dataCol, bool readOnly);
    void SetColumnComboList(int dataCol, bool comboList);  // the owner's two-column code list
    void SetColumnSortPicture(int dataCol, TSortPicture picture);
    const TGridColumn& Column(int dataCol) const { return mCore.Column(dataCol); }
    void SetRowBarNumbered(bool numbered);
    bool RowBarNumbered() const { return mCore.RowBarNumbered(); }
    void SetRowBarWidth(int width);
    void SetHeadingHeight(int height);
    void SetDefaultRowHeight(int height);

    // --- Rows --------------------------------------------------------------------------------------
    void SetRows(int rows);
    int Rows() const { return mCore.Rows(); }
    void SetGridMode(TGridMode mode);
    TGridMode GridMode() const { return mCore.GridMode(); }
    void SetCurrentCell(int dataCol, int dataRow);  // dataRow Rows + 1: the append row
    int CurrentDataCol() const { return mCore.CurrentCol(); }
    int CurrentDataRow() const { return mCore.CurrentDataRow(); }
    int CurrentPosition() const { return mCore.CurrentPosition(); }
    void SetRowVisible(int dataRow, bool visible);
    void ShowAllRows();

    // --- Row filter --------------------------------------------------------------------------------
    // Its conditions, kept for the grid's life; rows that fail one are hidden.
    TGridFilterList& Filters() { return mFilters; }
    // Tests every row against the conditions and marks what is filtered: the heading of each filtered
    // column and the number of each row shown turn blue and bold. Without conditions all rows show
    // unmarked.
    void ApplyFilters(bool matchCase);
    // After the owner's rows changed: the conditions are tested again on what the rows hold now, or
    // dropped with the rows when the grid is emptied.
    void ReapplyFilters();

    // Repaint after the owner's data changed behind the grid.
    void RefreshCell(int dataCol, int dataRow);
    void RefreshRows();
    void Repaint();

    // --- Options -----------------------------------------------------------------------------------
    void SetAutoSort(bool on) { mAutoSort = on; }
    bool AutoSort() const { return mAutoSort; }
    void SetAllowDeleteRows(bool on);
    bool AllowDeleteRows() const { return mCore.AllowDeleteRows; }
    void SetEnterAsTab(bool on) { mEnterAsTab = on; }
    bool EnterAsTab() const { return mEnterAsTab; }
    void SetUsePopupMenu(bool on) { mUsePopupMenu = on; }
    bool UsePopupMenu() const { return mUsePopupMenu; }
    bool IsBusy() const { return mIsBusy; }
    void SetBusy(bool busy) { mIsBusy = busy; }
    // Column auto-fit, run whenever the grid is resized.
    TZRResizeOptions& ResizeOptions() { return mResizeOptions; }
    void FitColumns();
    int SortAnchor() const { return mSortAnchor; }
    void SetSortAnchor(int position) { mSortAnchor = position; }

    // --- Bound navigator and status bar (cleared when they are destroyed) -------------------------
    void SetNavigator(TZRNavigator* navigator);
    TZRNavigator* Navigator() const { return mNavigator; }
    void SetStatusBar(QStatusBar* statusBar);

    // --- Commands ----------------------------------------------------------------------------------
    QMenu* PopupMenu() const { return mMenu; }
    void PopUpMenuFunctions(int index);
    void GoFirstRow();
    void GoPriorPage();
    void GoPriorRow();
    void GoNextRow();
    void GoNextPage();
    void GoLastRow();
    void ShowLocalMenu();
    void DoHelp();
    void ShowFindDialog();
    void ShowBlockChangeDialog();
    void ShowFilterDialog();
    // Copy and paste of whole rows; the clipboard code does the work. A copy gives each number with
    // every digit it holds, so that rows pasted back are the rows copied. A paste that did not take every
    // line and field as given says so.
    virtual void CopySelectedRows();
    virtual void PasteClipboardRows();
    // What the last paste did with each line and field.
    const TPasteResult& LastPaste() const { return mLastPaste; }
    // A click on the heading of a data column: the sort cycle when AutoSort is on.
    virtual void OnHeadingClicked(int dataCol);

    // The grid dialogs are built in their own library and put here once at start-up.
    using TGridDialog = void (*)(TZRGrid& grid);
    static void SetDialogs(TGridDialog find, TGridDialog blockChange, TGridDialog filter);

    // --- Translation and status --------------------------------------------------------------------
    // Menu captions from group 2181 (separators keep their place), status texts from group 2182, the
    // grid's messages from group 2183.
    void SetTranslators(TTranslateFormProc translateForm, TReadTextGroupProc readGroup);
    TTranslateFormProc TranslateHook() const { return mTranslate; }
    const TGridMessages& Messages() const { return mMessages; }
    void UpdateNavigatorText();
    void UpdatePositionText(int position);
    void UpdateSelectionText();
    void UpdateCopyProgress(int n);
    void UpdatePasteProgress(int n);
    TGridMenuState UpdateMenuItems(bool editing);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // The model index shown for a data column at a display position; invalid when hidden.
    QModelIndex IndexAt(int dataCol, int position) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void BuildMenu();
    void ApplyColumn(int dataCol);
    void ApplyRowBar();
    void FitRowBar();
    void ApplyMenuState(const TGridMenuState& state);
    void ShowCurrentFromCore();
    void OnRowBarPressed(int viewRow);
    void OnRowBarEntered(int viewRow);
    void UpdatePageRows();
    void AfterSelectionChange();
    void SortByColumn(int dataCol, bool ascending);
    bool PastedRowComplete(const std::vector<int>& takenCols) const;
    std::unique_ptr<TSortCycle> MakeSortCycle();
    void ShowProgress(const QString& text);

    TZRGridCore mCore;
    TGridFilterList mFilters;
    TZRGridModel* mModel = nullptr;
    QMenu* mMenu = nullptr;
    std::array<QAction*, kGridMenuCount> mActions{};
    QPointer<TZRNavigator> mNavigator;
    QPointer<QStatusBar> mStatusBar;
    TTranslateFormProc mTranslate = nullptr;
    TReadTextGroupProc mReadGroup = nullptr;
    bool mAutoSort = false;
    bool mEnterAsTab = false;
    bool mUsePopupMenu = true;
    bool mIsBusy = false;
    int mSortAnchor = 0;
    std::unique_ptr<TSortCycle> mSortCycle;
    TZRResizeOptions mResizeOptions;
    int mSelectionAnchor = 0;  // display position where a row-bar drag started
    int mRowBarDigits = 0;     // the digits the row bar's width was figured for; 0: figure it afresh
    TGridMessages mMessages;
    TPasteResult mLastPaste;
    bool mMovingFromCore = false;
    QElapsedTimer mProgressShown;  // since the copy or paste progress last reached the screen
};

}  // namespace pelmora
