#pragma once

#include "transfer/RecorderConfigForm.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace pelmora {

class TCaddArea;

// The recorder configuration dialog: which recorder and data format the program works with, and the
// serial settings of the link. Its tag is 8501: its captions come from that message group. It edits
// the active recorder configuration of the settings area through TRecorderConfigForm.
class TfrmConfig final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8501;

    explicit TfrmConfig(QWidget* parent = nullptr);

    // Fills the controls from the settings area and the recorder and data-format tables of the
    // message file in use.
    void SetForm(const TCaddArea& caddArea);
    // Writes the controls into the settings area's active recorder configuration; false when nothing
    // was written.
    bool SaveForm(TCaddArea& caddArea);

private:
    void BuildControls();
    QWidget* BuildSerialPanels();
    QWidget* BuildPortPanel();
    QWidget* BuildFlowPanel();
    QWidget* BuildButtons();
    void FormCreate();

    void cbRegistratoreClick(int index);
    void cbFormatoClick(int index);
    void cbCOMSClick(int index);
    void btnHelpClick();

    void ShowSerialSettings();
    void ReadSerialSettings();
    void UpdateEnabling();
    void FillDeviceList();

    TRecorderConfigForm mForm;

    QComboBox* cbRegistratore = nullptr;
    QComboBox* cbFormato = nullptr;
    QWidget* pnlSerial = nullptr;
    QComboBox* cbCOMS = nullptr;
    QComboBox* cbDevice = nullptr;
    QButtonGroup* rgBaud = nullptr;
    QButtonGroup* rgParity = nullptr;
    QButtonGroup* rgDataBits = nullptr;
    QButtonGroup* rgStopBits = nullptr;
    QCheckBox* chkDtrDsr = nullptr;
    QCheckBox* chkRtsCts = nullptr;
    QCheckBox* chkXonXoffTransmit = nullptr;
    QCheckBox* chkXonXoffReceive = nullptr;
    QSpinBox* edtXonReg = nullptr;
    QSpinBox* edtXoffReg = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};

// Shows the dialog modally over `parent` and, on OK, stores the choices in App().CaddArea.
// Returns whether they were stored.
bool ExecuteRecorderConfig(QWidget* parent = nullptr);

}  // namespace pelmora
