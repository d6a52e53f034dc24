/*
 * Maps each device type text in the settings to its link class and sub-type through one fixed
 * table; a text the table does not hold gets the row that serves it.
 */
#include "companion/DeviceType.h"

#include <algorithm>
#include <array>

namespace movrel {

int gDeviceSubType = 1;

namespace {

struct TDeviceTypeRow
{
    const char* Text;
    int Class;
    int SubType;
};

constexpr std::array kDeviceTypes{
    TDeviceTypeRow{"ZEM", kZemLink, 0},
    TDeviceTypeRow{"JVQ-520/K-180(JVQ)/K-580(WQN)", kJvqLink, 1},
    TDeviceTypeRow{"K-180(ZUW)/K-580(ZUW)", kJvqLink, 2},
};
// The fallback is the third row, so reordering the table changes what unknown texts get.
constexpr const TDeviceTypeRow& kUnknownDevice = kDeviceTypes[2];

const TDeviceTypeRow& RowOf(const QString& deviceType)
{
    const auto row = std::find_if(kDeviceTypes.begin(), kDeviceTypes.end(), [&](const TDeviceTypeRow& r) {
        // Exact and case-sensitive: "zem" finds no row and gets the fallback, class 1 and sub-type
        // 2.
        return deviceType == QLatin1String(r.Text);
    });
    return row != kDeviceTypes.end() ? *row : kUnknownDevice;
}

}  // namespace

QStringList DeviceTypeTexts()
{
    QStringList texts;
    for (const TDeviceTypeRow& row : kDeviceTypes)
        texts.append(QString::fromLatin1(row.Text));
    return texts;
}

int DeviceClassOf(const QString& deviceType) { return RowOf(deviceType).Class; }
int DeviceSubTypeOf(const QString& deviceType) { return RowOf(deviceType).SubType; }

}  // namespace movrel
