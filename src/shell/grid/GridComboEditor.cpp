/*
 * A combo box cell editor for a code column, whose drop-down is a two-column table (value,
 * description) read from the owner cell by cell. The model keeps only a row count, refreshed by
 * Reload each time the popup opens. The typed text survives the reload, and a matching value's row
 * becomes current.
 */
#include "GridComboEditor.h"

#include "GridOwner.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace pelmora {

namespace {

constexpr int kMaxListRows = 1'000'000;
constexpr int kVisibleListRows = 6;
constexpr int kMinValueWidth = 60;
constexpr int kMinDescriptionWidth = 120;
constexpr int kListRowHeight = 18;

}  // namespace

TGridComboModel::TGridComboModel(TGridOwner& owner, int dataCol, QObject* parent)
    : QAbstractTableModel(parent), mOwner(owner), mDataCol(dataCol)
{
}

void TGridComboModel::Reload()
{
    beginResetModel();
    // The owner's count is clamped to 0..kMaxListRows, so a negative count gives an empty list;
    // the reset makes the view drop its old rows.
    mRows = std::clamp(mOwner.ComboRowCount(mDataCol), 0, kMaxListRows);
    endResetModel();
}

int TGridComboModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : mRows;
}

int TGridComboModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TGridComboModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The owner counts from 1: model row 0, column 1 asks the owner for row 1, column 2 (the
    // description).
    return mOwner.ComboCellText(mDataCol, index.row() + 1, index.column() + 1);
}

QVariant TGridComboModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return mOwner.ComboHeading(mDataCol, section + 1);
}

TGridComboEditor::TGridComboEditor(TGridOwner& owner, int dataCol, int maxLength, QWidget* parent)
    : QComboBox(parent), mList(new TGridComboModel(owner, dataCol, this))
{
    setEditable(true);
    // Typed text never adds a row, so the list stays the owner's.
    setInsertPolicy(QComboBox::NoInsert);
    setModel(mList);
    setModelColumn(0);
    if (maxLength > 0)
        lineEdit()->setMaxLength(maxLength);
    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(kListRowHeight);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setView(view);
    setMaxVisibleItems(kVisibleListRows);
}

// The list is read afresh each time it opens; the typed text stays.
void TGridComboEditor::showPopup()
{
    // Resetting the model can clear the edit text, so it is saved first and put back after.
    const QString typed = currentText();
    mList->Reload();
    setEditText(typed);
    auto* table = static_cast<QTableView*>(view());
    // Example: a 50-pixel editor gets a 60-pixel value column and a popup at least 60 + 120 + 4 =
    // 184 wide.
    const int valueWidth = std::max(kMinValueWidth, width());
    table->setColumnWidth(0, valueWidth);
    table->setColumnWidth(1, kMinDescriptionWidth);
    table->setMinimumWidth(valueWidth + kMinDescriptionWidth + 4);
    // The match is searched in the model column set above (the value).
    const int match = findText(typed);
    if (match >= 0)
        table->setCurrentIndex(mList->index(match, 0));
    QComboBox::showPopup();
}

}  // namespace pelmora
