/*
 * Drives the grid's in-place editor from code. It finds the editor widget at the current index and
 * reaches its line edit. It ends or cancels edits by emitting the item delegate's own signals, so
 * the view treats them as user actions.
 */
#include "GridViewEditor.h"

#include "ZRGrid.h"

#include <QLineEdit>

namespace pelmora {

QWidget* TGridViewEditor::EditorWidget() const
{
    // There is an index widget to return only while the grid reports an edit; otherwise the result
    // is null.
    return mGrid.IsEditing() ? mGrid.indexWidget(mGrid.currentIndex()) : nullptr;
}

QLineEdit* TGridViewEditor::LineEdit() const
{
    QWidget* editor = EditorWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit;
    // An editable drop-down list holds its line edit as a child, hence the search.
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

bool TGridViewEditor::IsOpen() const
{
    return LineEdit() != nullptr;
}

QString TGridViewEditor::Text() const
{
    const QLineEdit* edit = LineEdit();
    return edit ? edit->text() : QString();
}

void TGridViewEditor::SetText(const QString& text)
{
    if (QLineEdit* edit = LineEdit())
        edit->setText(text);
}

// The delegate's own signals end the edit, so the text goes the way of a typed one.
void TGridViewEditor::EndEdit()
{
    if (QWidget* editor = EditorWidget()) {
        // commitData goes first so that the text reaches the model before closeEditor takes the
        // editor away.
        emit mGrid.itemDelegate()->commitData(editor);
        emit mGrid.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TGridViewEditor::Cancel()
{
    if (QWidget* editor = EditorWidget())
        emit mGrid.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TGridViewEditor::OpenAt(int dataCol, int position, int start, int length)
{
    const bool sameCell = dataCol == mGrid.CurrentDataCol() && position == mGrid.CurrentPosition();
    // An editor already open on the same cell is kept; only its selection changes.
    if (!(sameCell && IsOpen())) {
        EndEdit();
        mGrid.Core().SetCurrent(dataCol, position);
        const QModelIndex index = mGrid.IndexAt(dataCol, position);
        // An invalid index leaves the current cell moved but no editor open.
        if (!index.isValid())
            return;
        // The qualified call runs the base view's edit, not any override in the grid.
        mGrid.QAbstractItemView::edit(index);
    }
    if (QLineEdit* edit = LineEdit())
        edit->setSelection(start, length);
}

}  // namespace pelmora
