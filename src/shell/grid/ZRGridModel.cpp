/*
 * Adapts a TZRGridCore to Qt's table model: model rows are the core's view rows and model columns
 * are data columns shifted down by one. Cell texts, colours and header marks are read from the
 * core on every request, so nothing is cached here. The core calls back through the listener
 * overrides, which turn its reset, insert and remove notices into the matching Qt begin/end pairs
 * and repaint the rows whose numbers moved. Edits pass the column mask, then go to the core's
 * CommitCellText, and refusals are reported through OnEditRefused.
 */
#include "ZRGridModel.h"

#include "GridMasks.h"

#include <QApplication>
#include <QPalette>

namespace pelmora {

const QColor TZRGridModel::kSelectionColor = QColor(169, 178, 202);
const QColor TZRGridModel::kFilterMarkColor = QColor(0, 0, 255);

TZRGridModel::TZRGridModel(TZRGridCore& core, QObject* parent)
    : QAbstractTableModel(parent), mCore(core)
{
    // The core keeps this pointer, so from here on every row change in the core reaches the view
    // as Qt model signals.
    mCore.SetListener(this);
    SetMarkFont(QApplication::font());
}

void TZRGridModel::SetMarkFont(const QFont& headingFont)
{
    mMarkFont = headingFont;
    mMarkFont.setBold(true);
}

int TZRGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children, and the count already includes the
    // append row in insert mode.
    return parent.isValid() ? 0 : mCore.ViewRowCount();
}

int TZRGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mCore.Cols();
}

QVariant TZRGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int dataCol = DataColOf(index);
    const int position = PositionOf(index);
    const TGridColumn& column = mCore.Column(dataCol);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // The numbered row bar and the append row (data row 0) are answered by the core itself, so
        // OnCellLoaded fires only for cells the owner is asked for.
        const bool asksOwner = !(mCore.RowBarNumbered() && dataCol == 1) && mCore.DataRowAt(position) != 0;
        QString text = mCore.CellText(dataCol, position);
        if (asksOwner && OnCellLoaded)
            OnCellLoaded(position);
        return text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.Alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A 3D column keeps the button colour even on a selected row.
        if (column.Is3D)
            return QApplication::palette().button();
        if (mCore.IsSelected(mCore.DataRowAt(position)))
            return kSelectionColor;
        return {};
    case Qt::ForegroundRole:
        if (mCore.IsSelected(mCore.DataRowAt(position)))
            return QApplication::palette().windowText();
        return {};
    default:
        return {};
    }
}

bool TZRGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int dataCol = DataColOf(index);
    const int position = PositionOf(index);
    const TGridColumn& column = mCore.Column(dataCol);
    const QString text = value.toString();
    // Leaving the append row without typing anything adds no record.
    if (mCore.IsAppendPosition(position) && text.isEmpty())
        return false;
    // An empty result means the mask refused the text, and the core is not called.
    const std::optional<QString> typed = TypedCellText(text, column.MaskName, column.MaxLength);
    if (!typed) {
        if (OnEditRefused)
            OnEditRefused();
        return false;
    }
    const bool stored = mCore.CommitCellText(dataCol, position, *typed);
    // The owner may have changed other cells of the row (a code fills the description).
    const int row = index.row();
    // The whole model row is repainted whether or not the owner accepted the edit.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    if (!stored && OnEditRefused)
        OnEditRefused();
    return stored;
}

Qt::ItemFlags TZRGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!mCore.Column(DataColOf(index)).ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TZRGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        // Section 0 is data column 1.
        if (orientation == Qt::Horizontal)
            return mCore.Column(section + 1).Heading;
        const int position = mCore.PositionAtViewRow(section);
        // The append row stands at Rows + 1 and so gets an empty number: with 5 rows, view row 5
        // maps to position 6 and shows "".
        if (mCore.RowBarNumbered() && position <= mCore.Rows())
            return QString::number(position);
        return QString();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // A marked heading or row number gets both the bold font and the blue colour.
    if ((role == Qt::FontRole || role == Qt::ForegroundRole) && HeaderMarked(section, orientation))
        return role == Qt::FontRole ? QVariant(mMarkFont) : QVariant(kFilterMarkColor);
    return {};
}

bool TZRGridModel::HeaderMarked(int section, Qt::Orientation orientation) const
{
    if (orientation == Qt::Horizontal)
        return mCore.Column(section + 1).Filtered;
    // Here the section is a view row; it goes through position to data row before the core is
    // asked for the filter mark.
    return mCore.RowMarked(mCore.DataRowAt(mCore.PositionAtViewRow(section)));
}

QModelIndex TZRGridModel::IndexAt(int dataCol, int position) const
{
    const int row = mCore.ViewRowOf(position);
    // A position hidden by the filter gives view row -1 and so an invalid index.
    if (row < 0 || !mCore.IsColumn(dataCol))
        return {};
    return index(row, dataCol - 1);
}

void TZRGridModel::RefreshAll()
{
    const int rows = rowCount();
    const int cols = columnCount();
    // Stops index(-1, ...) being built on an empty grid.
    if (rows == 0 || cols == 0)
        return;
    emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void TZRGridModel::RefreshCell(int dataCol, int position)
{
    const QModelIndex cell = IndexAt(dataCol, position);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void TZRGridModel::RowsAboutToReset()
{
    beginResetModel();
}

void TZRGridModel::RowsReset()
{
    endResetModel();
}

void TZRGridModel::RowAboutToBeInserted(int viewRow)
{
    beginInsertRows({}, viewRow, viewRow);
}

// The rows from just above the new one on show other positions or other records now.
void TZRGridModel::RowInserted(int viewRow)
{
    endInsertRows();
    const int rows = rowCount();
    // Inserting at view row 0 refreshes from row 0; at view row 3, rows 2 to the last are
    // refreshed.
    const int from = std::max(0, viewRow - 1);
    if (columnCount() > 0)
        emit dataChanged(index(from, 0), index(rows - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, from, rows - 1);
}

void TZRGridModel::RowAboutToBeRemoved(int viewRow)
{
    beginRemoveRows({}, viewRow, viewRow);
}

// The rows from just above the removed one on show other positions or other records now.
void TZRGridModel::RowRemoved(int viewRow)
{
    endRemoveRows();
    const int rows = rowCount();
    const int from = std::max(0, viewRow - 1);
    // Nothing is left to refresh when the removed row was the last one shown.
    if (rows == 0 || from >= rows)
        return;
    if (columnCount() > 0)
        emit dataChanged(index(from, 0), index(rows - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, from, rows - 1);
}

void TZRGridModel::ColumnsChanged()
{
    // The core has already changed its columns, so the reset pair runs back to back to make the
    // view re-read everything.
    beginResetModel();
    endResetModel();
}

void TZRGridModel::SelectionChanged()
{
    // Any row's selection colour may have changed, so all cells and row headers are repainted
    // before the callback.
    RefreshAll();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TZRGridModel::CurrentMoved()
{
    if (OnCurrentMoved)
        OnCurrentMoved();
}

}  // namespace pelmora
