#pragma once

// The device types Movrel serves: which link class talks to each and which sub-type the CSV writer
// follows.

#include <QString>
#include <QStringList>

namespace movrel {

// The link class of a device: 0 the ZEM link, 1 the JVQ link.
enum TDeviceClass : int { kZemLink = 0, kJvqLink = 1 };

// The device sub-type of the chosen device type: 0 "ZEM", 1 the JVQ family (the default), 2 any other.
// Set whenever the device type is loaded or chosen; the CSV writer reads it.
extern int gDeviceSubType;

// The device types offered in the settings, in the order of the table.
QStringList DeviceTypeTexts();

// The comparison is exact; a text the table does not know is served like "K-180(ZUW)/K-580(ZUW)".
int DeviceClassOf(const QString& deviceType);
int DeviceSubTypeOf(const QString& deviceType);

}  // namespace movrel
