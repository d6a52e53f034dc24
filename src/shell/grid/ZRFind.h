#pragma once

#include "GridFind.h"
#include "GridViewEditor.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora {

class TZRGrid;

// The find and replace dialog of a grid. Its settings are remembered for the whole run, for every grid.
class TfrmFind2 final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 1184;

    explicit TfrmFind2(TZRGrid& grid, QWidget* parent = nullptr);

    // One of the four action buttons; a search that finds nothing tells the user so, and a replace all
    // how many cells it changed and left as they were.
    void btnFindClick(TFindAction action);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    void FormShow();
    void FormClose();
    TGridFindSettings ControlSettings() const;

    TZRGrid& mGrid;
    TGridViewEditor mEditor;
    TGridFind mFind;

    QLineEdit* edtFind = nullptr;
    QLineEdit* edtReplace = nullptr;
    QComboBox* cbFind = nullptr;
    QComboBox* cbCompare = nullptr;
    QCheckBox* cbMaiuscole = nullptr;
    QCheckBox* cbCurrField = nullptr;
    QPushButton* btnFindFirst = nullptr;
    QPushButton* btnFindNext = nullptr;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnReplaceAll = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblNotFound = nullptr;
};

}  // namespace pelmora
