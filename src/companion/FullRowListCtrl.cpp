/*
 * A QTreeWidget set up as a flat, read-only list with single whole-row selection. SetColumns gives
 * the headings and widths, and AddRow appends a row of texts. Double click and Enter do not edit
 * cells; they emit EditRequested for the owning dialog.
 */
#include "companion/FullRowListCtrl.h"

#include "companion/MovrelTexts.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace movrel {

CFullRowListCtrl::CFullRowListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    // No expand decoration, so the tree looks like a plain list.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cell editing is off, so a double click reaches mouseDoubleClickEvent instead of opening an
    // editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    // The last column keeps the width given to it instead of filling the rest.
    header()->setStretchLastSection(false);
}

void CFullRowListCtrl::SetColumns(std::initializer_list<TListColumn> columns)
{
    setColumnCount(int(columns.size()));
    QStringList headings;
    // Headings are looked up through texts::Text.
    for (const TListColumn& column : columns)
        headings.append(texts::Text(column.Heading));
    setHeaderLabels(headings);
    int index = 0;
    // Widths are applied in the same order as the headings.
    for (const TListColumn& column : columns)
        setColumnWidth(index++, column.Width);
}

void CFullRowListCtrl::AddRow(const QStringList& texts)
{
    // The tree takes ownership of the new item.
    addTopLevelItem(new QTreeWidgetItem(texts));
}

int CFullRowListCtrl::FirstSelectedRow() const
{
    int first = -1;
    for (const QTreeWidgetItem* item : selectedItems()) {
        const int row = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
        // Takes the lowest index among the selected items; items that are not top level (-1) are
        // skipped.
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

QString CFullRowListCtrl::CellText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row out of range gives an empty text; SetCellText ignores it.
    return item ? item->text(column) : QString();
}

void CFullRowListCtrl::SetCellText(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(column, text);
}

void CFullRowListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first so the selection follows the click before the signal. A click on
    // empty space also emits.
    QTreeWidget::mouseDoubleClickEvent(event);
    emit EditRequested();
}

void CFullRowListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are consumed here and never reach the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit EditRequested();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace movrel
