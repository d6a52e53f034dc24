#pragma once

#include "ZRGridCore.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

#include <functional>

namespace pelmora {

// The Qt model of a grid: model row = view row of the core (rows hidden by a filter are left out, the
// append row is last), model column = data column - 1. It copies nothing: each cell that Qt paints is
// asked of the core, which asks the owner. Edits go through the column's mask, then to the owner.
class TZRGridModel : public QAbstractTableModel, public TGridCoreListener
{
    Q_OBJECT

public:
    explicit TZRGridModel(TZRGridCore& core, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int DataColOf(const QModelIndex& index) const { return index.column() + 1; }
    int PositionOf(const QModelIndex& index) const { return mCore.PositionAtViewRow(index.row()); }
    QModelIndex IndexAt(int dataCol, int position) const;

    // Everything shown may have changed.
    void RefreshAll();
    void RefreshCell(int dataCol, int position);

    // Called with the display position of each cell the owner is asked for (the grid's status refresh).
    std::function<void(int position)> OnCellLoaded;
    // A finished edit was refused (by the mask or the owner).
    std::function<void()> OnEditRefused;
    // The core moved the current cell, or changed the row selection.
    std::function<void()> OnCurrentMoved;
    std::function<void()> OnSelectionChanged;

    static const QColor kSelectionColor;
    // What a filter marks, the heading of a filtered column and the number of a row that passes: blue
    // and bold.
    static const QColor kFilterMarkColor;
    void SetMarkFont(const QFont& headingFont);
    QFont MarkFont() const { return mMarkFont; }

    // TGridCoreListener
    void RowsAboutToReset() override;
    void RowsReset() override;
    void RowAboutToBeInserted(int viewRow) override;
    void RowInserted(int viewRow) override;
    void RowAboutToBeRemoved(int viewRow) override;
    void RowRemoved(int viewRow) override;
    void CellsChanged() override { RefreshAll(); }
    void ColumnsChanged() override;
    void SelectionChanged() override;
    void CurrentMoved() override;

private:
    bool HeaderMarked(int section, Qt::Orientation orientation) const;

    TZRGridCore& mCore;
    QFont mMarkFont;
};

}  // namespace pelmora
