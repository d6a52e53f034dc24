/*
 * Builds the settings dialog as a form of combo boxes filled from the given communication
 * settings, and on OK accepts only a port that can be opened. The constructor creates each box
 * through AddChoice, and OnOK reads them back. Only after that check does OnOK copy every choice
 * into mComm and derive the device-control block from the texts, so Comm() reflects the dialog
 * only after it has been accepted.
 */
#include "companion/SettingsDlg.h"

#include "companion/DeviceType.h"
#include "companion/MovrelTexts.h"
#include "companion/SerialPorts.h"
#include "companion/SerialSettingsMapping.h"
#include "platform/Notifier.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace movrel {

CSettingsDlg::CSettingsDlg(const TCommSettings& comm, const QStringList& ports, QWidget* parent)
    : QDialog(parent), mComm(comm)
{
    setWindowTitle(texts::Text(texts::kSettingsCaption));
    auto* form = new QFormLayout;
    QStringList portChoices = ports;
    // A stored port that the scan did not find is still offered, so reopening the dialog keeps
    // showing it.
    if (!comm.PortName.isEmpty() && !portChoices.contains(comm.PortName))
        portChoices.append(comm.PortName);
    // Editable, so any device path can be typed (a USB adapter, a pseudo-terminal).
    mPort = AddChoice(*form, texts::kPortLabel, portChoices, true, comm.PortName);
    mDeviceType = AddChoice(*form, texts::kDeviceTypeLabel, DeviceTypeTexts(), false, comm.DeviceType);
    mBaud = AddChoice(*form, texts::kBaudLabel, {"1200", "2400", "4800", "9600"}, false, comm.BaudText);
    mDataBit = AddChoice(*form, texts::kDataBitLabel, {"7", "8"}, false, comm.DataBitText);
    // Parity and stop bits are editable, so a text outside the list can be kept. ApplyChoice then
    // maps it by the rules of SerialSettingsMapping.h: an unknown parity gives even, and unknown
    // stop bits give two.
    mParity = AddChoice(*form, texts::kParityLabel, {"None", "Odd", "Even"}, true, comm.ParityText);
    mStopBit = AddChoice(*form, texts::kStopBitLabel, {"1", "2"}, true, comm.StopBitText);
    mPort->setMinimumContentsLength(16);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    mFieldNames = buttons->addButton(texts::Text(texts::kFieldNamesButton), QDialogButtonBox::ActionRole);
    connect(mFieldNames, &QPushButton::clicked, this, &CSettingsDlg::FieldNamesRequested);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QComboBox* CSettingsDlg::AddChoice(QFormLayout& form, const char* label, QStringList items, bool editable,
                                   const QString& current)
{
    auto* box = new QComboBox;
    // Sorting is by text, so the given order is lost: the parity list shows "Even", "None", "Odd".
    items.sort();
    box->addItems(items);
    box->setEditable(editable);
    // An editable box shows the stored text even when it is not among the items. A fixed box
    // selects the item's index, and a text that is not found (findText gives -1) falls back to the
    // first sorted item.
    if (editable)
        box->setCurrentText(current);
    else
        box->setCurrentIndex(std::max(0, box->findText(current)));
    form.addRow(texts::Text(label), box);
    return box;
}

void CSettingsDlg::OnOK()
{
    // Trimming keeps typed surrounding spaces out of the path, and a text that is only spaces
    // counts as empty.
    const QString port = mPort->currentText().trimmed();
    // Returning without accept() leaves the dialog open, and mComm unchanged, after the warning.
    if (port.isEmpty() || !CanOpenSerialPort(port)) {
        pelmora::NotifyWarning(texts::Text(texts::kPortUnavailable));
        return;
    }
    mComm.PortName = port;
    mComm.DeviceType = mDeviceType->currentText();
    mComm.BaudText = mBaud->currentText();
    mComm.DataBitText = mDataBit->currentText();
    mComm.ParityText = mParity->currentText();
    mComm.StopBitText = mStopBit->currentText();
    // The block is derived from the texts just stored, so the block and the texts agree.
    ApplyChoice({mComm.BaudText, mComm.DataBitText, mComm.ParityText, mComm.StopBitText}, mComm.Block);
    accept();
}

}  // namespace movrel
