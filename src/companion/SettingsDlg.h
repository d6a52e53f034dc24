#pragma once

#include "companion/MovrelSettings.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFormLayout;
class QPushButton;

namespace movrel {

// The "Settings" dialog: port, device type and serial settings. OK first opens the chosen port to
// test it; a port that does not open keeps the dialog open. "Field Names" asks for the dialog of
// the names the user-defined formats show for the fields.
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

    QPushButton* FieldNamesButton() const { return mFieldNames; }

signals:
    // The "Field Names" button: whoever keeps the settings opens the field names dialog.
    void FieldNamesRequested();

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
    QPushButton* mFieldNames = nullptr;
};

}  // namespace movrel
