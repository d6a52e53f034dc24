#pragma once

#include <QAbstractTableModel>
#include <QComboBox>

namespace pelmora {

class TGridOwner;

// The owner's two-column list (value, description) of a code column, asked cell by cell. The row
// count is taken when the list drops down (Reload).
class TGridComboModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TGridComboModel(TGridOwner& owner, int dataCol, QObject* parent = nullptr);

    void Reload();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TGridOwner& mOwner;
    int mDataCol;
    int mRows = 0;
};

// The cell editor of a code column: free text, or a code picked from the owner's list, shown as a
// small table of code and description.
class TGridComboEditor : public QComboBox
{
    Q_OBJECT

public:
    TGridComboEditor(TGridOwner& owner, int dataCol, int maxLength, QWidget* parent = nullptr);

    void showPopup() override;

private:
    TGridComboModel* mList;
};

}  // namespace pelmora
