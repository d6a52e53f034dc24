/*
 * Implements the grid widget as a QTableView over a TZRGridModel that reads the grid's core,
 * mCore. The core holds the columns, the rows and their display order, the selection and the
 * current cell, and the widget copies column widths, visibility and the row bar onto the view and
 * its headers. Moves flow both ways: the core's changes reach the view through the model's
 * callbacks, and the view's current-cell changes go back to the core, with mMovingFromCore
 * stopping the echo. The menu, the dialogs, clipboard copy and paste and heading-click sorting act
 * on the core, then refresh the menu state, the navigator and the status texts.
 */
#include "ZRGrid.h"

#include "GridItemDelegate.h"
#include "GridLongWork.h"
#include "GridMasks.h"
#include "GridSort.h"
#include "GridOwner.h"
#include "RowNumberWidth.h"
#include "ZRGridModel.h"
#include "ZRNavigator.h"

#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace pelmora {

namespace {

// Group numbers that SetTranslators passes to the read-group hook for the menu captions, the
// status texts and the messages.
constexpr int kMenuGroup = 2181;
constexpr int kStatusGroup = 2182;
constexpr int kMessageGroup = 2183;
// Pixels; the constructor uses this as both the default and the minimum row height, so rows never
// start lower than this.
constexpr int kDefaultRowHeight = 16;
// The row bar's width when there is no column 1 to take a design width from;
// kUnnumberedRowBarWidth is the fixed width of a bar without numbers.
constexpr int kRowBarWidth = 35;
constexpr int kUnnumberedRowBarWidth = 12;
constexpr qint64 kProgressInterval = 200;  // milliseconds between two showings of the copy or paste progress

// One set of dialog openers is shared by every grid and set through SetDialogs; while one is null,
// its menu item opens nothing.
TZRGrid::TGridDialog gFindDialog = nullptr;
TZRGrid::TGridDialog gBlockChangeDialog = nullptr;
TZRGrid::TGridDialog gFilterDialog = nullptr;

// The form translation hands every grid of a form the two hooks.
void RegisterGridTranslation()
{
    // Every grid constructor calls this, but std::call_once registers the hook once per process,
    // and does so thread-safely.
    static std::once_flag once;
    std::call_once(once, [] {
        // The hook is registered under the grid's class name, and the callback casts the component
        // to TZRGrid on that basis.
        RegisterTranslation(QString::fromLatin1(TZRGrid::staticMetaObject.className()), [](QObject* component, const TFormTexts&) {
            static_cast<TZRGrid*>(component)->SetTranslators(&ChangeWord, &ReadTextGroup);
        });
    });
}

// The status bar's panels are the labels it holds, in the order they were added.
QLabel* StatusPanel(QStatusBar* bar, int panel)
{
    // With no status bar there is no panel, and the callers skip the text.
    if (!bar)
        return nullptr;
    // An index past the last label gives null. For example, a bar holding one label has no panel
    // 1, so the selection text goes only to the event.
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return panel < labels.size() ? labels[panel] : nullptr;
}

QStringList DecodedGroup(TReadTextGroupProc readGroup, int group)
{
    // The count that the hook returns is not used; the decoded list takes its length from the
    // texts themselves.
    std::int32_t count = 0;
    std::vector<std::string> texts;
    readGroup(group, count, texts);
    QStringList decoded;
    for (const std::string& text : texts)
        decoded.append(FromCodePage(text));
    return decoded;
}

}  // namespace

TZRGrid::TZRGrid(QWidget* parent)
    : QTableView(parent), mModel(new TZRGridModel(mCore, this))
{
    RegisterGridTranslation();
    setModel(mModel);
    setItemDelegate(new TGridItemDelegate(mCore, this));
    // The view draws no selection of its own. Row selection is kept by data row in the core and
    // shown through the model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Typing any key on a cell starts an edit, as do a double click and the platform's edit key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Scrolling moves by whole rows, which matches the page size that UpdatePageRows counts in
    // rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kDefaultRowHeight);
    rows->setDefaultSectionSize(kDefaultRowHeight);
    rows->setDefaultAlignment(Qt::AlignCenter);
    // Row selection is the grid's own (by data row), not the view's.
    disconnect(rows, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(rows, SIGNAL(sectionEntered(int)), this, nullptr);
    connect(rows, &QHeaderView::sectionPressed, this, &TZRGrid::OnRowBarPressed);
    connect(rows, &QHeaderView::sectionEntered, this, &TZRGrid::OnRowBarEntered);

    QHeaderView* headings = horizontalHeader();
    headings->setSectionsClickable(true);
    headings->setSectionsMovable(false);
    headings->setHighlightSections(false);
    headings->setDefaultAlignment(Qt::AlignCenter);
    // Without these connections a heading press no longer selects a column; a click only reaches
    // the sort.
    disconnect(headings, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(headings, SIGNAL(sectionEntered(int)), this, nullptr);
    // View sections count from 0 and data columns from 1, so section 0 is data column 1.
    connect(headings, &QHeaderView::sectionClicked, this, [this](int section) { OnHeadingClicked(section + 1); });
    // The model takes the headings' font here and again on every font change in changeEvent.
    mModel->SetMarkFont(headings->font());

    // Each cell the model loads updates the position text and the navigator.
    mModel->OnCellLoaded = [this](int position) {
        UpdatePositionText(position);
        UpdateNavigatorText();
    };
    mModel->OnEditRefused = [] { QApplication::beep(); };
    mModel->OnCurrentMoved = [this] { ShowCurrentFromCore(); };
    mModel->OnSelectionChanged = [this] { AfterSelectionChange(); };
    // A reset can move the current cell and change the number of rows, so the view re-shows the
    // core's current cell and the row bar is fitted again; FitRowBar returns early unless the
    // number of digits changed.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] { ShowCurrentFromCore(); });
    connect(mModel, &QAbstractItemModel::modelReset, this, &TZRGrid::FitRowBar);
    connect(mModel, &QAbstractItemModel::rowsInserted, this, &TZRGrid::FitRowBar);
    connect(mModel, &QAbstractItemModel::rowsRemoved, this, &TZRGrid::FitRowBar);

    // The menu is built before UpdateMenuItems, which enables or disables its actions.
    BuildMenu();
    ApplyRowBar();
    mSortCycle = MakeSortCycle();
    UpdateMenuItems(false);
}

TZRGrid::~TZRGrid()
{
    // The core stops calling back into the grid before the widget is taken apart.
    mCore.SetListener(nullptr);
    setModel(nullptr);  // the model reads the core, which goes first
}

void TZRGrid::SetOwner(TGridOwner* owner)
{
    // Every cell may read differently through the new owner, so the whole grid is redrawn.
    mCore.SetOwner(owner);
    Repaint();
}

// --- Columns ---------------------------------------------------------------------------------------

void TZRGrid::SetColumnCount(int cols)
{
    mCore.SetColumnCount(cols);
    // After the count changes, every column's visibility and width is set on the view again.
    for (int c = 1; c <= Cols(); ++c)
        ApplyColumn(c);
    ApplyRowBar();
}

void TZRGrid::ApplyColumn(int dataCol)
{
    const TGridColumn& column = mCore.Column(dataCol);
    // When the row bar is numbered, data column 1 is shown as the vertical header, so its view
    // column stays hidden.
    const bool hidden = !column.Visible || (dataCol == 1 && RowBarNumbered());
    setColumnHidden(dataCol - 1, hidden);
    setColumnWidth(dataCol - 1, column.Width);
}

void TZRGrid::ApplyRowBar()
{
    mRowBarDigits = 0;  // its width is figured afresh
    FitRowBar();
    if (Cols() > 0)
        ApplyColumn(1);
    ShowCurrentFromCore();
}

// The numbered first column is shown as the frozen row bar at the left, as wide as its design width or
// as its largest number needs. Only a number with one digit more or less changes the width.
void TZRGrid::FitRowBar()
{
    // For example, going from 99 to 100 rows changes the digits from 2 to 3 and refits the bar,
    // while going from 100 to 101 returns here.
    const int digits = DigitCount(Rows());
    if (digits == mRowBarDigits)
        return;
    mRowBarDigits = digits;
    // A bar without numbers keeps one fixed narrow width whatever the row count.
    if (!RowBarNumbered()) {
        verticalHeader()->setFixedWidth(kUnnumberedRowBarWidth);
        return;
    }
    const int design = Cols() > 0 ? mCore.Column(1).Width : kRowBarWidth;
    // The larger of the two widths wins. For example, a design width of 35 with 5 digits that need
    // 48 pixels gives 48.
    verticalHeader()->setFixedWidth(std::max(design, RowHeaderWidthFor(*verticalHeader(), digits)));
}

void TZRGrid::SetColumnHeading(int dataCol, const QString& heading)
{
    // The heading is stored even for a column the view does not have yet; only an existing column
    // gets its heading redrawn.
    mCore.Column(dataCol).Heading = heading;
    if (mCore.IsColumn(dataCol))
        emit mModel->headerDataChanged(Qt::Horizontal, dataCol - 1, dataCol - 1);
}

void TZRGrid::SetColumnWidth(int dataCol, int width)
{
    // A negative width is stored as 0.
    mCore.Column(dataCol).Width = std::max(width, 0);
    // Column 1's width is the row bar's, so it goes through ApplyRowBar, which also makes the
    // bar's width be figured again.
    if (dataCol == 1)
        ApplyRowBar();
    else if (mCore.IsColumn(dataCol))
        ApplyColumn(dataCol);
}

int TZRGrid::ColumnWidth(int dataCol) const
{
    // A shown column reports the view's live width, which user drags and FitColumns may have
    // changed; a hidden or absent column reports the stored width.
    return mCore.IsColumn(dataCol) && !isColumnHidden(dataCol - 1) ? columnWidth(dataCol - 1)
                                                                   : mCore.Column(dataCol).Width;
}

void TZRGrid::SetColumnVisible(int dataCol, bool visible)
{
    mCore.Column(dataCol).Visible = visible;
    if (mCore.IsColumn(dataCol))
        ApplyColumn(dataCol);
}

void TZRGrid::SetColumnAlignment(int dataCol, Qt::Alignment alignment)
{
    // Only the horizontal bits are kept; any vertical alignment given is dropped.
    mCore.Column(dataCol).Alignment = alignment & Qt::AlignHorizontal_Mask;
    Repaint();
}

void TZRGrid::SetColumnMaskName(int dataCol, const QString& maskName)
{
    mCore.Column(dataCol).MaskName = maskName;
}

void TZRGrid::SetColumnMaxLength(int dataCol, int maxLength)
{
    mCore.Column(dataCol).MaxLength = std::max(maxLength, 0);
}

void TZRGrid::SetColumnReadOnly(int dataCol, bool readOnly)
{
    mCore.Column(dataCol).ReadOnly = readOnly;
}

void TZRGrid::SetColumnComboList(int dataCol, bool comboList)
{
    mCore.Column(dataCol).ComboList = comboList;
}

void TZRGrid::SetColumnSortPicture(int dataCol, TSortPicture picture)
{
    mCore.Column(dataCol).SortPicture = picture;
    if (!mCore.IsColumn(dataCol))
        return;
    QHeaderView* headings = horizontalHeader();
    if (picture == TSortPicture::None) {
        // The indicator is hidden only when this column holds it, so another column's arrow stays.
        if (headings->sortIndicatorSection() == dataCol - 1)
            headings->setSortIndicatorShown(false);
        return;
    }
    headings->setSortIndicatorShown(true);
    // The header shows a single indicator, so setting it here moves it off any other column.
    headings->setSortIndicator(dataCol - 1, picture == TSortPicture::Up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TZRGrid::SetRowBarNumbered(bool numbered)
{
    mCore.SetRowBarNumbered(numbered);
    ApplyRowBar();
    Repaint();
}

void TZRGrid::SetRowBarWidth(int width)
{
    SetColumnWidth(1, width);
}

void TZRGrid::SetHeadingHeight(int height)
{
    // The height is at least 1 pixel.
    horizontalHeader()->setFixedHeight(std::max(height, 1));
}

void TZRGrid::SetDefaultRowHeight(int height)
{
    // The minimum follows the default, so a height below the old minimum can take effect; the page
    // size is then counted again.
    verticalHeader()->setMinimumSectionSize(std::max(height, 1));
    verticalHeader()->setDefaultSectionSize(std::max(height, 1));
    UpdatePageRows();
}

// --- Rows ------------------------------------------------------------------------------------------

void TZRGrid::SetRows(int rows)
{
    mCore.SetRows(rows);
    // Filters run again over the new row count, and the navigator and menu then reflect it.
    ReapplyFilters();
    UpdateNavigatorText();
    UpdateMenuItems(IsEditing());
}

void TZRGrid::SetGridMode(TGridMode mode)
{
    mCore.SetGridMode(mode);
    UpdateMenuItems(IsEditing());
    UpdateNavigatorText();
}

void TZRGrid::SetCurrentCell(int dataCol, int dataRow)
{
    // Data row Rows()+1 stands for the append position below the last row; any other data row maps
    // to its position through the display order. A position of 0 or less falls back to 1.
    const int position = dataRow == Rows() + 1 ? mCore.AppendPosition() : mCore.PositionOf(dataRow);
    mCore.SetCurrent(dataCol, position > 0 ? position : 1);
}

void TZRGrid::SetRowVisible(int dataRow, bool visible)
{
    mCore.SetRowVisible(dataRow, visible);
}

void TZRGrid::ShowAllRows()
{
    mCore.ShowAllRows();
}

void TZRGrid::ApplyFilters(bool matchCase)
{
    // The case choice is kept with the filter list, so ReapplyFilters reuses it.
    mFilters.MatchCase = matchCase;
    ApplyRowFilters(mCore, mFilters, matchCase);
    // Every heading is told to redraw after filtering.
    if (Cols() > 0)
        emit mModel->headerDataChanged(Qt::Horizontal, 0, Cols() - 1);
    UpdateNavigatorText();
}

void TZRGrid::ReapplyFilters()
{
    // With no rows the conditions are dropped. A column still marked Filtered then causes one more
    // pass, even though the list is now empty.
    if (Rows() == 0)
        mFilters.Clear();
    bool marked = false;
    // The loop stops at the first marked column.
    for (int dataCol = 1; dataCol <= Cols() && !marked; ++dataCol)
        marked = mCore.Column(dataCol).Filtered;
    if (!mFilters.IsEmpty() || marked)
        ApplyFilters(mFilters.MatchCase);
}

void TZRGrid::RefreshCell(int dataCol, int dataRow)
{
    // The data row goes through the display order to its position.
    mModel->RefreshCell(dataCol, mCore.PositionOf(dataRow));
}

void TZRGrid::RefreshRows()
{
    mModel->RefreshAll();
}

void TZRGrid::Repaint()
{
    // The model refreshes every cell and the viewport is repainted.
    mModel->RefreshAll();
    viewport()->update();
}

QModelIndex TZRGrid::IndexAt(int dataCol, int position) const
{
    return mModel->IndexAt(dataCol, position);
}

// The view follows the core's current cell.
void TZRGrid::ShowCurrentFromCore()
{
    const QModelIndex index = mModel->IndexAt(mCore.CurrentCol(), mCore.CurrentPosition());
    // With no valid cell, for example no rows or columns, or with the view already on the cell,
    // nothing moves.
    if (!index.isValid() || index == currentIndex())
        return;
    // The flag tells currentChanged that the move came from the core, so the move is not written
    // back to it.
    mMovingFromCore = true;
    setCurrentIndex(index);
    mMovingFromCore = false;
    scrollTo(index);
}

void TZRGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && !mMovingFromCore)
        mCore.SetCurrent(mModel->DataColOf(current), mModel->PositionOf(current), false);
    UpdateNavigatorText();
}

// --- Options ---------------------------------------------------------------------------------------

void TZRGrid::SetAllowDeleteRows(bool on)
{
    mCore.AllowDeleteRows = on;
    UpdateMenuItems(IsEditing());
}

void TZRGrid::SetNavigator(TZRNavigator* navigator)
{
    // The early return ends the exchange once SetZRGrid calls back here with the same navigator.
    if (mNavigator == navigator)
        return;
    mNavigator = navigator;
    // The link is kept in both directions: the navigator is pointed at this grid too.
    if (navigator && navigator->ZRGrid() != this)
        navigator->SetZRGrid(this);
    UpdateNavigatorText();
}

void TZRGrid::SetStatusBar(QStatusBar* statusBar)
{
    mStatusBar = statusBar;
}

// --- Selection -------------------------------------------------------------------------------------

void TZRGrid::OnRowBarPressed(int viewRow)
{
    // A press on the append row, or outside the rows, selects nothing.
    const int position = mCore.PositionAtViewRow(viewRow);
    if (position < 1 || position > Rows())
        return;
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    const int dataRow = mCore.DataRowAt(position);
    // Ctrl toggles one row, Shift selects the range from the anchor, and a plain press selects one
    // row. Only a press without Shift moves the anchor. For example, a press on row 3 then Shift
    // on row 7 selects rows 3 to 7, and Shift on row 5 afterwards selects rows 3 to 5.
    if (keys & Qt::ControlModifier) {
        mCore.SetSelected(dataRow, !mCore.IsSelected(dataRow));
    } else if ((keys & Qt::ShiftModifier) && mSelectionAnchor > 0) {
        mCore.DeselectAll();
        mCore.SelectPositions(mSelectionAnchor, position);
    } else {
        mCore.DeselectAll();
        mCore.SetSelected(dataRow, true);
    }
    if (!(keys & Qt::ShiftModifier))
        mSelectionAnchor = position;
    // The current cell moves to the pressed row and stays in the same column.
    mCore.SetCurrent(mCore.CurrentCol(), position);
}

void TZRGrid::OnRowBarEntered(int viewRow)
{
    const int position = mCore.PositionAtViewRow(viewRow);
    // Dragging over the bar extends the range from the anchor. Without Ctrl the range replaces the
    // selection; with Ctrl it is added to it.
    if (mSelectionAnchor < 1 || position < 1 || position > Rows())
        return;
    if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
        mCore.DeselectAll();
    mCore.SelectPositions(mSelectionAnchor, position);
    mCore.SetCurrent(mCore.CurrentCol(), position);
}

void TZRGrid::AfterSelectionChange()
{
    UpdateMenuItems(IsEditing());
    UpdateSelectionText();
    UpdateNavigatorText();
}

void TZRGrid::mousePressEvent(QMouseEvent* event)
{
    // A plain click on a cell ends the row selection; a right click keeps it for the menu.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        mCore.DeselectAll();
    QTableView::mousePressEvent(event);
}

// --- Editing ---------------------------------------------------------------------------------------

bool TZRGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool started = QTableView::edit(index, trigger, event);
    // The menu switches to its editing state only when the view really entered editing.
    if (started && state() == QAbstractItemView::EditingState)
        UpdateMenuItems(true);
    return started;
}

void TZRGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter as Tab: the Enter that closes the editor moves on like Tab.
    if (mEnterAsTab && hint == QAbstractItemDelegate::SubmitModelCache)
        hint = QAbstractItemDelegate::EditNextItem;
    QTableView::closeEditor(editor, hint);
    UpdateMenuItems(IsEditing());
    UpdateNavigatorText();
}

void TZRGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Outside an edit, Enter either moves on as Tab or opens the editor on the current cell. The
    // key is accepted either way, so the view's own Enter handling never runs.
    if (enter && !IsEditing()) {
        if (mEnterAsTab) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QTableView::keyPressEvent(&tab);
        } else if (currentIndex().isValid()) {
            edit(currentIndex(), QAbstractItemView::EditKeyPressed, event);
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// --- Menu ------------------------------------------------------------------------------------------

void TZRGrid::BuildMenu()
{
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("Prova"));
    // Separators keep their slot in mActions, so each index matches its menu item and its
    // translated caption.
    for (int i = 0; i < kGridMenuCount; ++i) {
        const TGridMenuItem& item = GridMenuItems()[i];
        if (IsGridMenuSeparator(i)) {
            mActions[i] = mMenu->addSeparator();  // without text: a style would draw it beside the line
            continue;
        }
        QAction* action = mMenu->addAction(QString::fromUtf8(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        // An empty shortcut text gives no shortcut. An action that has one is added to the grid,
        // so the key works without the menu being open.
        if (item.Shortcut[0] != '\0') {
            action->setShortcut(QKeySequence(QString::fromLatin1(item.Shortcut)));
            // Only while the grid itself has the focus: an open cell editor keeps its own keys.
            action->setShortcutContext(Qt::WidgetShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, i] { PopUpMenuFunctions(i); });
        mActions[i] = action;
    }
}

TGridMenuState TZRGrid::UpdateMenuItems(bool editing)
{
    // The core decides which items are enabled; the widget only applies that state.
    const TGridMenuState state = mCore.UpdateMenuItems(editing);
    ApplyMenuState(state);
    return state;
}

void TZRGrid::ApplyMenuState(const TGridMenuState& state)
{
    for (int i = 0; i < kGridMenuCount; ++i)
        if (mActions[i] && !IsGridMenuSeparator(i))
            mActions[i]->setEnabled(state[i]);
}

void TZRGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // No menu pops up while it is turned off or while a cell is being edited.
    if (!mUsePopupMenu || IsEditing())
        return;
    UpdateMenuItems(false);
    mMenu->popup(event->globalPos());
}

void TZRGrid::ShowLocalMenu()
{
    // An open editor is committed and closed first, so the menu acts on stored values; the menu
    // then pops up at the grid's top-left corner.
    if (QWidget* editor = IsEditing() ? indexWidget(currentIndex()) : nullptr) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    UpdateMenuItems(false);
    mMenu->popup(mapToGlobal(QPoint(0, 0)));
}

void TZRGrid::PopUpMenuFunctions(int index)
{
    switch (index) {
    // Cut copies the selected rows, then falls through to delete them.
    case kMenuCut:
        CopySelectedRows();
        [[fallthrough]];
    case kMenuDelete: {
        const TWaitCursor busy;
        // Updates are off during the deletion, so the view does not repaint for each row removed.
        setUpdatesEnabled(false);
        mCore.DeleteSelectedRows();
        setUpdatesEnabled(true);
        break;
    }
    case kMenuCopy: CopySelectedRows(); break;
    case kMenuPaste:
        // The selection is cleared before the rows come in.
        mCore.DeselectAll();
        PasteClipboardRows();
        break;
    case kMenuSelectAll: mCore.SelectAll(); break;
    case kMenuDeselectAll: mCore.DeselectAll(); break;
    case kMenuFind: ShowFindDialog(); break;
    case kMenuBlockChange: ShowBlockChangeDialog(); break;
    case kMenuFilter: ShowFilterDialog(); break;
    case kMenuInsert: mCore.InsertRowAtCurrent(); break;
    // An unknown index returns at once, without updating the menu or the navigator.
    default: return;
    }
    UpdateMenuItems(IsEditing());
    UpdateNavigatorText();
}

// --- Navigation ------------------------------------------------------------------------------------

void TZRGrid::GoFirstRow() { mCore.GoFirstRow(); }
void TZRGrid::GoPriorPage() { mCore.GoPriorPage(); }
void TZRGrid::GoPriorRow() { mCore.GoPriorRow(); }
void TZRGrid::GoNextRow() { mCore.GoNextRow(); }
void TZRGrid::GoNextPage() { mCore.GoNextPage(); }
void TZRGrid::GoLastRow() { mCore.GoLastRow(); }

void TZRGrid::UpdatePageRows()
{
    // A height of at least 1 keeps the division safe. For example, a 330-pixel viewport with
    // 16-pixel rows makes 20 page rows.
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    mCore.SetPageRows(viewport()->height() / rowHeight);
}

// The fit runs twice, as the grid's own step and as the default resize handling: a remainder of
// pixels that the first run could not place goes out in the second, so the widths settle at once.
void TZRGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    UpdatePageRows();
    // When an OnResize handler exists, it takes the place of the second fit.
    FitColumns();
    if (mCore.Events.OnResize)
        mCore.Events.OnResize();
    else
        FitColumns();
}

void TZRGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The row bar's width depends on how wide the digits are drawn, so a font change refits it.
    if (event->type() == QEvent::FontChange) {
        mModel->SetMarkFont(horizontalHeader()->font());
        ApplyRowBar();
    }
}

void TZRGrid::FitColumns()
{
    // Nothing is fitted when resizing is off or there are no columns.
    if (!mResizeOptions.AllowResize || Cols() == 0)
        return;
    std::vector<TFitColumn> columns;
    columns.reserve(static_cast<std::size_t>(Cols()));
    for (int dataCol = 1; dataCol <= Cols(); ++dataCol) {
        const TGridColumn& column = Column(dataCol);
        // The widths come from ColumnWidth, so shown columns take part with the view's live
        // widths.
        columns.push_back({ColumnWidth(dataCol), column.Visible, column.Is3D});
    }
    // The row bar is the view's vertical header: it is data column 1 and part of the client width.
    const int rowBar = RowBarNumbered() ? verticalHeader()->width() : 0;
    // The client width includes the row bar, and the numbered column counts as one fixed column.
    const TFitLayout layout{viewport()->width() + rowBar, 0, RowBarNumbered() ? 1 : 0};
    const std::vector<int> widths = FitColumnWidths(mResizeOptions, columns, layout);
    // Column 1 is skipped when the row bar is numbered, since its width is the bar's. Only widths
    // that changed are set.
    for (int dataCol = RowBarNumbered() ? 2 : 1; dataCol <= Cols(); ++dataCol)
        if (widths[std::size_t(dataCol - 1)] != columns[std::size_t(dataCol - 1)].Width)
            SetColumnWidth(dataCol, widths[std::size_t(dataCol - 1)]);
}

void TZRGrid::DoHelp()
{
    if (mCore.Events.OnHelp)
        mCore.Events.OnHelp();
}

// --- Dialogs, clipboard, sort ----------------------------------------------------------------------

void TZRGrid::SetDialogs(TGridDialog find, TGridDialog blockChange, TGridDialog filter)
{
    gFindDialog = find;
    gBlockChangeDialog = blockChange;
    gFilterDialog = filter;
}

void TZRGrid::ShowFindDialog()
{
    if (gFindDialog)
        gFindDialog(*this);
}

void TZRGrid::ShowBlockChangeDialog()
{
    // Block change opens only when at least one row is selected.
    if (gBlockChangeDialog && mCore.SelectedCount() > 0)
        gBlockChangeDialog(*this);
}

void TZRGrid::ShowFilterDialog()
{
    if (gFilterDialog)
        gFilterDialog(*this);
}

void TZRGrid::CopySelectedRows()
{
    const TWaitCursor busy;
    mIsBusy = true;
    // Invalidating the timer makes the first progress call show at once.
    mProgressShown.invalidate();
    std::vector<int> dataRows;
    // The selected positions become data rows; each cell's text is then read back through that
    // row's position.
    for (int position : mCore.SelectedPositions())
        dataRows.push_back(mCore.DataRowAt(position));
    const QString text = ComposeClipboardRows(
        dataRows, mCore.VisibleDataCols(),
        [this](int dataCol, int dataRow) { return mCore.CellValueText(dataCol, mCore.PositionOf(dataRow)); },
        [this](int n) { UpdateCopyProgress(n); });
    SetClipboardText(text);
    UpdateSelectionText();
    mIsBusy = false;
}

void TZRGrid::PasteClipboardRows()
{
    mProgressShown.invalidate();
    {
        // The rows come in behind the view, which takes them in one reset at the end: a view told of
        // each new row, and repainted between rows, made a long paste into a long table last minutes.
        const TGridLongWork work(*this, true);
        TPasteTarget target;
        // The start lies between the first row and the append position; a current position of 0
        // starts at 1.
        target.StartPosition = std::clamp(mCore.CurrentPosition(), 1, mCore.AppendPosition());
        target.InsertFirst = mCore.InsertMode();
        target.Columns = mCore.VisibleDataCols();
        // The numbered column takes no pasted field.
        target.MaxFields = Cols() - (RowBarNumbered() ? 1 : 0);
        for (const int dataCol : target.Columns)
            target.MaxLengths.push_back(mCore.Column(dataCol).MaxLength);
        TPasteHooks hooks;
        hooks.OnStart = [this] {
            mIsBusy = true;
            // Events run without user input, so the screen can update without clicks or keys
            // reaching the grid mid-paste.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (mCore.Events.OnStartPasteClipboard)
                mCore.Events.OnStartPasteClipboard();
        };
        hooks.OnEnd = [this] {
            if (mCore.Events.OnEndPasteClipboard)
                mCore.Events.OnEndPasteClipboard();
            mIsBusy = false;
        };
        hooks.Progress = [this](int count) { UpdatePasteProgress(count); };
        hooks.InsertRowAt = [this](int position) { return mCore.InsertRowAt(position); };
        hooks.DataRowAt = [this](int position) { return mCore.DataRowAt(position); };
        // A pasted field goes in as a typed one would, through its column's mask, and reaches the owner
        // as an edit that the user ends.
        hooks.TypedText = [this](int dataCol, const QString& text) {
            return TypedCellText(text, mCore.Column(dataCol).MaskName, 0);
        };
        hooks.WriteCell = [this](int dataCol, int dataRow, const QString& text) {
            return mCore.CommitCellText(dataCol, mCore.PositionOf(dataRow), text);
        };
        hooks.CellText = [this](int dataCol, int dataRow) { return mCore.CellTextOfDataRow(dataCol, dataRow); };
        hooks.ShowsTextAsWritten = [this](int dataCol) { return !MaskReadsValues(mCore.Column(dataCol).MaskName); };
        hooks.RowComplete = [this](int, const std::vector<int>& taken) { return PastedRowComplete(taken); };
        hooks.RemoveRow = [this](int) { mCore.RemoveNewestRow(); };
        mLastPaste = PasteClipboardText(ClipboardText(), target, hooks);
        // After the paste, the current cell goes to the first editable column of the last data
        // row.
        mCore.SetCurrent(mCore.FirstEditableCol(), mCore.PositionOf(Rows()));
    }
    UpdateSelectionText();
    UpdatePositionText(Rows());
    UpdateNavigatorText();
    // The message names each field that was not taken by its column's heading; an empty message
    // means no warning.
    const QString notTaken =
        mMessages.PasteNotTaken(mLastPaste, [this](int dataCol) { return mCore.Column(dataCol).Heading; });
    if (!notTaken.isEmpty())
        NotifyWarning(notTaken);
}

// Every column that the owner needs in a new row got a value.
bool TZRGrid::PastedRowComplete(const std::vector<int>& takenCols) const
{
    const TGridOwner* owner = mCore.Owner();
    // With no owner, the loop never runs and every pasted row counts as complete.
    for (int dataCol = 1; owner && dataCol <= Cols(); ++dataCol)
        if (owner->NeededInNewRow(dataCol) && std::ranges::find(takenCols, dataCol) == takenCols.end())
            return false;
    return true;
}

void TZRGrid::OnHeadingClicked(int dataCol)
{
    // A heading click sorts only while auto sort is on.
    if (mAutoSort && mSortCycle)
        mSortCycle->HeadingClick(dataCol);
}

std::unique_ptr<TSortCycle> TZRGrid::MakeSortCycle()
{
    TSortCycleHooks hooks;
    hooks.Cols = [this] { return Cols(); };
    // A numbered row bar counts as one fixed column for the sort cycle.
    hooks.FixedColCount = [this] { return RowBarNumbered() ? 1 : 0; };
    hooks.IsColumn3D = [this](int dataCol) { return mCore.Column(dataCol).Is3D; };
    hooks.Picture = [this](int dataCol) { return mCore.Column(dataCol).SortPicture; };
    hooks.SetPicture = [this](int dataCol, TSortPicture picture) { SetColumnSortPicture(dataCol, picture); };
    hooks.ResetDisplayOrder = [this] {
        mCore.ResetDisplayOrder();
        Repaint();
    };
    hooks.CurrentPosition = [this] { return mCore.CurrentPosition(); };
    hooks.SetCurrentPosition = [this](int position) {
        mSortAnchor = position;
        mCore.SetCurrent(mCore.CurrentCol(), position);
    };
    hooks.SortByColumn = [this](int dataCol, bool ascending) { SortByColumn(dataCol, ascending); };
    hooks.ScrollCurrentToTop = [this] { scrollTo(currentIndex(), QAbstractItemView::PositionAtTop); };
    hooks.OnStartSort = [this](int dataCol) {
        // The position at the start of a sort is kept in mSortAnchor, which SetCurrentPosition
        // also records.
        mSortAnchor = mCore.CurrentPosition();
        if (mCore.Events.OnStartSort)
            mCore.Events.OnStartSort(dataCol);
    };
    hooks.OnEndSort = [this](int dataCol) {
        if (mCore.Events.OnEndSort)
            mCore.Events.OnEndSort(dataCol);
    };
    return std::make_unique<TSortCycle>(std::move(hooks));
}

// The current row keeps its record: it moves with it to where the sort puts it.
void TZRGrid::SortByColumn(int dataCol, bool ascending)
{
    const TWaitCursor busy;
    setUpdatesEnabled(false);
    // The guard turns updates back on when the method leaves, even by an exception from the sort.
    struct TRepaintAgain
    {
        TZRGrid* Grid;
        ~TRepaintAgain() { Grid->setUpdatesEnabled(true); }
    } repaintAgain{this};
    // The current record is noted by data row. For example, if record 42 moves from position 3 to
    // position 10, the current cell follows it to 10.
    const int currentData = mCore.CurrentDataRow();
    std::vector<int> order = mCore.DisplayOrder();
    // Positions 1 to Rows() of the display order are sorted, comparing the column's texts by the
    // kind its mask gives.
    SortRows(order, 1, Rows(), ascending, SortKindOfMask(mCore.Column(dataCol).MaskName),
             [this, dataCol](int dataRow) { return mCore.CellTextOfDataRow(dataCol, dataRow); });
    mCore.SetDisplayOrder(order);
    if (currentData > 0)
        mCore.SetCurrent(mCore.CurrentCol(), mCore.PositionOf(currentData));
}

// --- Translation and status ------------------------------------------------------------------------

void TZRGrid::SetTranslators(TTranslateFormProc translateForm, TReadTextGroupProc readGroup)
{
    mTranslate = translateForm;
    mReadGroup = readGroup;
    // Without a read-group hook, the captions and texts stay as they are.
    if (!readGroup)
        return;
    // The group gives "-" at the separators' places: they keep their place and stay plain lines.
    const QStringList captions = DecodedGroup(readGroup, kMenuGroup);
    // Captions beyond the menu's length are ignored, and a shorter group leaves the rest of the
    // items as they were.
    for (int i = 0; i < captions.size() && i < kGridMenuCount; ++i)
        if (mActions[i] && !mActions[i]->isSeparator())
            mActions[i]->setText(captions[i]);
    mCore.StatusTexts.Set(DecodedGroup(readGroup, kStatusGroup));
    mMessages.Set(DecodedGroup(readGroup, kMessageGroup));
    UpdateNavigatorText();
}

void TZRGrid::UpdateNavigatorText()
{
    // The navigator event fires only once at least two status texts are known.
    if (mCore.Events.OnUpdateNavigator && mCore.StatusTexts.Texts().size() >= 2)
        mCore.Events.OnUpdateNavigator(mCore.NavigatorText());
    if (mNavigator)
        mNavigator->RefreshNavState();
}

void TZRGrid::UpdatePositionText(int position)
{
    const QString text = mCore.PositionText(position);
    // The status bar event gets the position only when no navigator event handler is set.
    if (!mCore.Events.OnUpdateNavigator && mCore.Events.OnUpdateStatusBar)
        mCore.Events.OnUpdateStatusBar(text);
    // Panel 0 shows the position only when no navigator is linked.
    if (!mNavigator)
        if (QLabel* panel = StatusPanel(mStatusBar, 0))
            panel->setText(text);
}

void TZRGrid::UpdateSelectionText()
{
    const QString text = mCore.SelectionText();
    if (mCore.Events.OnUpdateStatusBar)
        mCore.Events.OnUpdateStatusBar(text);
    if (QLabel* panel = StatusPanel(mStatusBar, 1))
        panel->setText(text);
}

void TZRGrid::UpdateCopyProgress(int n)
{
    // Copy progress counts n against the number of selected rows.
    ShowProgress(mCore.StatusTexts.CopyProgress(n, mCore.SelectedCount()));
}

void TZRGrid::UpdatePasteProgress(int n)
{
    ShowProgress(mCore.StatusTexts.PasteProgress(n));
}

// The text goes out for every row; the event loop runs, and the screen shows it, on the first row and
// then at most every kProgressInterval: a pass per row repainted the whole grid for each row pasted.
void TZRGrid::ShowProgress(const QString& text)
{
    if (mCore.Events.OnUpdateStatusBar)
        mCore.Events.OnUpdateStatusBar(text);
    if (QLabel* panel = StatusPanel(mStatusBar, 1))
        panel->setText(text);
    // For example, calls at 0, 50 and 210 ms run the event loop at 0 and 210 ms only.
    if (mProgressShown.isValid() && !mProgressShown.hasExpired(kProgressInterval))
        return;
    mProgressShown.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace pelmora
