#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora {

class TZRGrid;

// The block change dialog: one column of every selected row of a grid changed at once. The value and
// the operation are remembered for the whole run, for every grid.
class TfrmChGrid2 final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 1183;

    explicit TfrmChGrid2(TZRGrid& grid, QWidget* parent = nullptr);

    // Applies the change to the selected rows, closes the dialog and tells how many cells changed and how
    // many were left as they were; an addition or increment by a value that is no number is refused
    // and the dialog stays open.
    void btnOKClick();

protected:
    void done(int result) override;

private:
    void BuildControls();
    void FormCreate();
    int Operation() const;

    TZRGrid& mGrid;
    QComboBox* cbColonna = nullptr;
    std::array<QRadioButton*, 6> rgOperazione{};
    QLineEdit* edtValore = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace pelmora
