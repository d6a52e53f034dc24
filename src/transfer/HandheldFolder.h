#pragma once

// Where jobs lie on the handheld: its folder ("TRIMBLE DATA", on the handheld itself or on its storage
// card "DISK"), and what makes a copy to or from it impossible.

#include "platform/DeviceFolder.h"

#include <QString>

#include <optional>

namespace pelmora {

// Why a copy of `job` with the handheld folder `device` cannot even start; empty when it can.
QString HandheldCopyObstacle(const TDeviceFolder& device, const QString& job);

// The first of the handheld's data folders (its own, then its storage card's) that exists, relative to
// the handheld folder; with `job`, the path of the job in the first data folder that holds it.
std::optional<QString> FindHandheldDataFolder(const TDeviceFolder& device);
std::optional<QString> FindHandheldJob(const TDeviceFolder& device, const QString& job);

// Tells the user that the copy failed, and why.
void NotifyHandheldCopyFailed(const QString& reason);

}  // namespace pelmora
