#pragma once

#include "companion/MovrelSettings.h"

#include <QString>
#include <QStringList>

namespace movrel {

// Movrel's one document: the serial ports that opened at start and the settings of the settings file.
// The port list is fixed for the run; the settings change through the Settings command and the
// remembered choices of the Convert command, and are saved when they change.
class CMovrelDoc
{
public:
    // Reads the settings file at `settingsPath`; the port list is taken as found (see OpenablePorts).
    CMovrelDoc(QString settingsPath, QStringList ports);

    const QStringList& Ports() const { return mPorts; }
    const QString& SettingsPath() const { return mSettingsPath; }
    CMovrelSettings& Settings() { return mSettings; }
    const CMovrelSettings& Settings() const { return mSettings; }

    // Why the settings file was not read whole (it could not be read, is damaged, or holds values that
    // do not read); empty when it was.
    const QString& LoadProblem() const { return mLoadProblem; }

    // Which link class serves the configured device (TDeviceClass).
    int DeviceClass() const { return mDeviceClass; }

    // Takes the port, device and serial settings chosen in the settings dialog.
    void SetComm(const TCommSettings& comm);

    // Writes the settings file; false with `error` when it could not be written.
    bool SaveSettings(QString* error = nullptr) const;

    // "9600 8N1, flowcontrol: None" for the serial settings in force.
    QString StatusText() const;

private:
    void TakeDeviceType();

    QString mSettingsPath;
    QStringList mPorts;
    CMovrelSettings mSettings;
    QString mLoadProblem;
    int mDeviceClass = 0;
};

// The serial ports of this machine that open now, in order.
QStringList OpenablePorts();

}  // namespace movrel
