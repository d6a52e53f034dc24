#pragma once

#include <QStyledItemDelegate>

namespace pelmora {

class TZRGridCore;

// The cell editors of a grid: a line edit that accepts what the column's mask allows (forcing its
// letter case) and is always left-aligned, or, in a code column, the owner's drop-down list. Only
// an edit that changed the cell's text reaches the owner.
class TGridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TGridItemDelegate(TZRGridCore& core, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TZRGridCore& mCore;
};

}  // namespace pelmora
