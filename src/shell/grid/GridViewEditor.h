#pragma once

#include "GridCellEditor.h"

class QLineEdit;
class QWidget;

namespace pelmora {

class TZRGrid;

// The find's cell editor in the program: the grid's own editor, opened and ended as the user would.
class TGridViewEditor final : public TGridCellEditor
{
public:
    explicit TGridViewEditor(TZRGrid& grid) : mGrid(grid) {}

    bool IsOpen() const override;
    QString Text() const override;
    void SetText(const QString& text) override;
    void OpenAt(int dataCol, int position, int start, int length) override;
    void Cancel() override;

    // Ends an open edit as the user would: the owner hears of the text.
    void EndEdit();

private:
    QWidget* EditorWidget() const;
    QLineEdit* LineEdit() const;  // of a line editor or an editable drop-down list

    TZRGrid& mGrid;
};

}  // namespace pelmora
