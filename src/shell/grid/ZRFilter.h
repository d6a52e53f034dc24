#pragma once

#include "GridRowFilter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStringListModel;

namespace pelmora {

class TZRGrid;

// The row filter dialog: conditions on the grid's columns (the grid's own filter list); the rows that
// fail one are hidden. Match case is remembered for the whole run, for every grid.
class TfrmFilter final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 1031;

    explicit TfrmFilter(TZRGrid& grid, QWidget* parent = nullptr);

    // Sets (or, with the first kind, removes) the chosen column's condition and filters the rows again.
    void btnOkClick();
    // Removes every condition: all rows show again.
    void btnCancFilterClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void cbFilterColsChange();
    void cbFilterTypeChange();
    int FilterCol() const;
    void ApplyFilters();

    TGridFilterList& mFilters;
    TZRGrid& mGrid;
    QComboBox* cbFilterCols = nullptr;
    QComboBox* cbFilterType = nullptr;
    QComboBox* edtValue = nullptr;
    QStringListModel* mValues = nullptr;  // the values edtValue offers
    QCheckBox* cbUppercase = nullptr;
    QPushButton* btnApplyFilter = nullptr;
    QPushButton* btnCancFilter = nullptr;
    QPushButton* btnExit = nullptr;
};

}  // namespace pelmora
