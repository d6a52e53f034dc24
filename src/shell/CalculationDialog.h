#pragma once

// The calculation dialog: the user names the start station with its coordinates and how it is
// oriented, and the field book is turned into the coordinate table (model/Calculation.h). The
// station and point lists offer the names of the field book in the fixed name order.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora {

class TzrPanel;

class TfrmCalculation final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8514;
    static constexpr char kHelpTopic[] = "mis/Calcolo_del_rilievo.htm";

    explicit TfrmCalculation(QWidget* parent = nullptr);

    // Orientation none, the number formats and axis letters of the preferences, the name lists.
    void SetForm();

private:
    void BuildControls();
    void FormCreate();
    void btnCalcolaClick();
    void btnHelpClick();
    void cbAzimutChange();

    TzrPanel* pnlStation = nullptr;
    QComboBox* edtNomeStaz = nullptr;
    QLabel* lblXStaz = nullptr;
    QLineEdit* edtXStaz = nullptr;
    QLabel* lblYStaz = nullptr;
    QLineEdit* edtYStaz = nullptr;
    QLineEdit* edtQtStaz = nullptr;
    TzrPanel* pnlAzimuth = nullptr;
    QComboBox* cbAzimut = nullptr;
    QLabel* lblName = nullptr;
    QComboBox* edtName = nullptr;
    QLabel* lblXAzim = nullptr;
    QLineEdit* edtXAzim = nullptr;
    QLabel* lblYAzim = nullptr;
    QLineEdit* edtYAzim = nullptr;
    QPushButton* btnCalcola = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnHelp = nullptr;
};

// Shows the dialog modally; the caller looks at the coordinate table afterwards.
void ExecuteCalculation(QWidget* parent = nullptr);

// After a download or import: when the field book has rows, asks whether to compute it now and, on
// Yes, computes it from its first station as StartOfReadJob (model/ReadJobStart.h) places and orients
// it, keeping the points of the file that the calculation does not reach; the end message says where
// the start came from. A field book without any station is told.
void AskComputeSurvey();

}  // namespace pelmora
