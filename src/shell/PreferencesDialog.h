#pragma once

// The preferences dialog: decimals, axis letters and order, length and angle units, drawing sizes and
// the Pregeo folder of App().ProgPref. OK changes the preferences in memory; they reach "settings.ini"
// when the program shuts down.

#include "shell/FolderDialog.h"
#include "shell/PreferenceValues.h"

#include <QDialog>

#include <span>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace pelmora {

class TzrPanel;

class TfrmPreference final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8511;
    static constexpr char kHelpTopic[] = "Preferenze.htm";

    explicit TfrmPreference(QWidget* parent = nullptr);

    // The controls from the preferences; the Pregeo page only for the Italian message file.
    void SetForm();

    // The values the controls hold now.
    TPreferenceValues FormValues() const;

private:
    void BuildControls();
    QWidget* BuildGeneralPage();
    QWidget* BuildFormatPage();
    QWidget* BuildUnitsPage();
    QWidget* BuildGraphicsPage();
    void FormCreate();
    void FillList(QComboBox* list, std::span<const TPreferenceListEntry> entries);
    void SelectValue(QComboBox* list, int value);

    void btnConfermaClick();
    void btnHelpClick();
    void cxButtonEdit1PropertiesButtonClick();
    void rbUMAngClick();
    void txtSymbAscPropertiesChange();
    void txtSymbOrdPropertiesValidate(QLineEdit* box);

    QTabWidget* pcPreferences = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* tabFormat = nullptr;
    QWidget* tabUMis = nullptr;
    QWidget* tabGrafica = nullptr;
    QLineEdit* edtPathPregeo = nullptr;
    QToolButton* btnPathPregeo = nullptr;
    QSpinBox* edtDecimali = nullptr;
    QSpinBox* edtDecQt = nullptr;
    QSpinBox* edtdecAng = nullptr;
    QSpinBox* edtDecDist = nullptr;
    QLineEdit* txtSymbOrd = nullptr;
    QLineEdit* txtSymbAsc = nullptr;
    QLabel* lblSymbOrd = nullptr;
    QLabel* lblSymbAsc = nullptr;
    QRadioButton* rbEN = nullptr;
    QRadioButton* rbNE = nullptr;
    QComboBox* cbUMDist = nullptr;
    QRadioButton* rbGC = nullptr;
    QRadioButton* rbGD = nullptr;
    QRadioButton* rbGMS = nullptr;
    QButtonGroup* rgAngUM = nullptr;
    QComboBox* cbUMAngGMS = nullptr;
    QComboBox* cbAzimutType = nullptr;
    QSpinBox* edtDimSimb = nullptr;
    QSpinBox* edtDimText = nullptr;
    QCheckBox* cbViewTxt = nullptr;
    QPushButton* btnConferma = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnHelp = nullptr;
    TFolderDialog dlgSelDir;
};

// Shows the dialog modally; true when the user confirmed new preferences with OK.
bool ExecutePreferences(QWidget* parent = nullptr);

}  // namespace pelmora
