#pragma once

#include <QTreeWidget>

#include <initializer_list>

namespace movrel {

// One column of a list: its heading and its width in pixels.
struct TListColumn
{
    const char* Heading;
    int Width;
};

// A list of rows of texts, selected and highlighted as whole rows. A double click anywhere in the
// list, or Enter, asks to edit the first selected row; the dialog that owns the list decides what
// that means (and what to say when no row is selected).
class CFullRowListCtrl final : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CFullRowListCtrl(QWidget* parent = nullptr);

    // Sets the columns, all left-aligned.
    void SetColumns(std::initializer_list<TListColumn> columns);
    void AddRow(const QStringList& texts);

    // The first selected row, or -1 when none is selected.
    int FirstSelectedRow() const;
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);

signals:
    void EditRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace movrel
