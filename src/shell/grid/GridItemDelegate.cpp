#include "GridItemDelegate.h"

#include "GridComboEditor.h"
#include "GridMaskValidator.h"
#include "GridOwner.h"
#include "ZRGridCore.h"

#include <QLineEdit>

namespace pelmora {

TGridItemDelegate::TGridItemDelegate(TZRGridCore& core, QObject* parent)
    : QStyledItemDelegate(parent), mCore(core)
{
}

QWidget* TGridItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    const int dataCol = index.column() + 1;
    const TGridColumn& column = mCore.Column(dataCol);
    if (column.ComboList && mCore.Owner())
        return new TGridComboEditor(*mCore.Owner(), dataCol, column.MaxLength, parent);
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // A right-aligned number is typed from the left.
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (column.MaxLength > 0)
        edit->setMaxLength(column.MaxLength);
    if (const TGridMask* mask = FindGridMask(column.MaskName))
        edit->setValidator(new TGridMaskValidator(*mask, edit));
    return edit;
}

void TGridItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The view selects the whole text of a plain line editor, so that a typed key replaces it;
        // it does not reach the line inside a list, which gets the same here.
        combo->setEditText(text);
        if (QLineEdit* line = combo->lineEdit())
            line->selectAll();
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        edit->setCursorPosition(static_cast<int>(text.size()));
        edit->deselect();
    }
}

void TGridItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    else
        return;
    // A cell opened and left without a change stores nothing: the text shown is rounded to the
    // decimals of the preferences, and storing it back would cut the value; a code stored again
    // would overwrite the row's description from the code table.
    if (text == index.data(Qt::EditRole).toString())
        return;
    model->setData(index, text, Qt::EditRole);
}

}  // namespace pelmora
