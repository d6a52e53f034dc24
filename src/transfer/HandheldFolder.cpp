/*
 * Finds jobs on the handheld by trying the data folders in a fixed order through the device
 * folder's Resolve. The first relative path whose resolved entry is of the wanted kind is
 * returned. HandheldCopyObstacle is meant to run before any search, so that an unusable folder or
 * a job name that is not a plain file name stops the copy early.
 */
#include "transfer/HandheldFolder.h"

#include "platform/Notifier.h"
#include "platform/SystemReasonText.h"
#include "transfer/TransferMessages.h"

#include <QFileInfo>

namespace pelmora {
namespace {

// The data folders in the order they are searched.
constexpr const char* kDataFolders[] = {"TRIMBLE DATA", "DISK/TRIMBLE DATA"};

// The first path, a data folder followed by `entry`, that names what `wanted` accepts.
template <typename Wanted>
std::optional<QString> FindInDataFolders(const TDeviceFolder& device, const QString& entry, Wanted wanted)
{
    for (const char* folder : kDataFolders) {
        // An empty entry asks for the data folder itself, such as "TRIMBLE DATA"; a job gives
        // "TRIMBLE DATA/JOB".
        const QString path = entry.isEmpty() ? QLatin1String(folder) : QLatin1String(folder) + QLatin1Char('/') + entry;
        const std::optional<QString> found = device.Resolve(path);
        // The path returned is the relative one that was tried, not the resolved one, and an entry
        // of the wrong kind moves the search on to the next folder.
        if (found && wanted(QFileInfo(*found)))
            return path;
    }
    return std::nullopt;
}

}  // namespace

QString HandheldCopyObstacle(const TDeviceFolder& device, const QString& job)
{
    // Checked first, so the name check and the search only ever run on a usable folder.
    if (!device.IsUsable())
        return QStringLiteral("la cartella del palmare non è impostata o non esiste: \"%1\"").arg(device.Root());
    // Requiring a plain file name keeps the job from pointing into any other folder.
    if (!TDeviceFolder::IsPlainFileName(job))
        return QStringLiteral("il nome del lavoro \"%1\" non è un nome di file").arg(job);
    return {};
}

std::optional<QString> FindHandheldDataFolder(const TDeviceFolder& device)
{
    // Only a directory counts as a data folder.
    return FindInDataFolders(device, {}, [](const QFileInfo& info) { return info.isDir(); });
}

std::optional<QString> FindHandheldJob(const TDeviceFolder& device, const QString& job)
{
    // Only a regular file counts as a job.
    return FindInDataFolders(device, job, [](const QFileInfo& info) { return info.isFile(); });
}

void NotifyHandheldCopyFailed(const QString& reason)
{
    // The system reason text is appended in parentheses after the generic failure message.
    NotifyError(TransferText(kTextHandheldCopyFailed) + QStringLiteral(" (") + SystemReasonText(reason) +
                QLatin1Char(')'));
}

}  // namespace pelmora
