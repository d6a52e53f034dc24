/*
 * Lists serial devices by scanning a folder for ttyS, ttyUSB and ttyACM entries and merging in
 * Qt's list of ports, then puts them in natural order. CanOpenSerialPort probes a device by
 * opening it and closing it again at once.
 */
#include "companion/SerialPorts.h"

#include <QDir>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <utility>

namespace movrel {

namespace {

// "/dev/ttyS2" before "/dev/ttyS10": the name without its trailing digits, then their number.
void SortNaturally(QStringList& paths)
{
    // Splits off the trailing run of digits: "/dev/ttyS10" becomes ("/dev/ttyS", 10) and
    // "/dev/ttyS2" becomes ("/dev/ttyS", 2), so ttyS2 sorts first.
    const auto split = [](const QString& path) {
        qsizetype digits = path.size();
        while (digits > 0 && path[digits - 1].isDigit())
            --digits;
        return std::pair{path.left(digits), path.mid(digits).toULongLong()};
    };
    std::sort(paths.begin(), paths.end(),
              [&split](const QString& a, const QString& b) { return split(a) < split(b); });
}

}  // namespace

QStringList SerialDevicesInFolder(const QString& folder)
{
    const QDir dir(folder);
    // Device nodes are not regular files, so QDir::System is needed for them to be listed.
    const QStringList names = dir.entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"),
                                             QStringLiteral("ttyACM*")},
                                            QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    QStringList paths;
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    SortNaturally(paths);
    return paths;
}

QStringList AvailableSerialPorts()
{
    QStringList paths = SerialDevicesInFolder(QStringLiteral("/dev"));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.append(info.systemLocation());
    // A port found both in /dev and by Qt is kept once. The sort runs again because Qt's ports
    // were appended unsorted.
    paths.removeDuplicates();
    SortNaturally(paths);
    return paths;
}

bool CanOpenSerialPort(const QString& device, QString* error)
{
    QSerialPort port;
    port.setPortName(device);
    // On success the port is closed at once, so the probe does not keep the device open.
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return true;
    }
    // The error text is written only on failure and is left untouched on success.
    if (error)
        *error = port.errorString();
    return false;
}

}  // namespace movrel
