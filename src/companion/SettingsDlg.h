#pragma once

#include "companion/MovrelSettings.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFormLayout;

namespace movrel {

// The "Settings" dialog: port, device type and serial settings. OK first opens the chosen port to
// test it; a port that does not open keeps the dialog open.
class CSettingsDlg final : public QDialog
{
    Q_OBJECT

public:
    // `ports` are offered in the port list; the current port is offered too when it is not among them.
    CSettingsDlg(const TCommSettings& comm, const QStringList& ports, QWidget* parent = nullptr);

    // The settings as chosen; valid once the dialog was accepted.
    const TCommSettings& Comm() const { return mComm; }

    QComboBox* PortBox() const { return mPort; }
    QComboBox* DeviceTypeBox() const { return mDeviceType; }
    QComboBox* BaudBox() const { return mBaud; }
    QComboBox* DataBitBox() const { return mDataBit; }
    QComboBox* ParityBox() const { return mParity; }
    QComboBox* StopBitBox() const { return mStopBit; }

public slots:
    // Tests the port and accepts the choice.
    void OnOK();

private:
    QComboBox* AddChoice(QFormLayout& form, const char* label, QStringList items, bool editable,
                         const QString& current);

    TCommSettings mComm;
    QComboBox* mPort = nullptr;
    QComboBox* mDeviceType = nullptr;
    QComboBox* mBaud = nullptr;
    QComboBox* mDataBit = nullptr;
    QComboBox* mParity = nullptr;
    QComboBox* mStopBit = nullptr;
};

}  // namespace movrel
