#pragma once

// The serial ports of this machine, and whether one of them can be opened now.

#include <QString>
#include <QStringList>

namespace movrel {

// The serial devices of the folder: ttyS*, ttyUSB* and ttyACM* that exist, as full paths, sorted.
QStringList SerialDevicesInFolder(const QString& folder);

// The ports Qt knows of and the serial devices of /dev, without repeats, sorted.
QStringList AvailableSerialPorts();

// Whether the device opens for reading and writing, exclusively; false with `error` when it does not.
// The device is closed again at once.
bool CanOpenSerialPort(const QString& device, QString* error = nullptr);

}  // namespace movrel
