/*
 * Keeps the document's derived state in step with its settings. The constructor loads the file,
 * takes the first openable port when none is saved, and derives the device class; SetComm derives
 * it again.
 */
#include "companion/MovrelDoc.h"

#include "companion/DeviceType.h"
#include "companion/SerialPorts.h"
#include "companion/SerialSettingsMapping.h"

#include <utility>

namespace movrel {

CMovrelDoc::CMovrelDoc(QString settingsPath, QStringList ports)
    : mSettingsPath(std::move(settingsPath)), mPorts(std::move(ports))
{
    // A load problem does not stop construction; it is kept so that LoadProblem can report it.
    mSettings.Load(mSettingsPath, &mLoadProblem);
    if (mSettings.Comm.PortName.isEmpty() && !mPorts.isEmpty())
        mSettings.Comm.PortName = mPorts.front();
    TakeDeviceType();
}

void CMovrelDoc::SetComm(const TCommSettings& comm)
{
    mSettings.Comm = comm;
    TakeDeviceType();
}

bool CMovrelDoc::SaveSettings(QString* error) const
{
    return mSettings.Save(mSettingsPath, error);
}

QString CMovrelDoc::StatusText() const
{
    return SettingsText(mSettings.Comm.Block);
}

void CMovrelDoc::TakeDeviceType()
{
    mDeviceClass = DeviceClassOf(mSettings.Comm.DeviceType);
    gDeviceSubType = DeviceSubTypeOf(mSettings.Comm.DeviceType);
}

QStringList OpenablePorts()
{
    QStringList openable;
    // Only ports that open now are kept, in the order AvailableSerialPorts gives them.
    for (const QString& port : AvailableSerialPorts())
        if (CanOpenSerialPort(port))
            openable.append(port);
    return openable;
}

}  // namespace movrel
