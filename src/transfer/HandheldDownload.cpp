// Protocol 1, sub-option 4: a job of the handheld field software is copied from the handheld's
// folder ("TRIMBLE DATA", on the handheld itself or on its storage card "DISK").

#include "model/ZRUtils.h"
#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"
#include "platform/Notifier.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <QFileInfo>

#include <optional>

namespace pelmora {
namespace {

// Where the job lies: on the handheld itself first, then on its storage card.
std::optional<QString> FindJob(const TDeviceFolder& device, const QString& job)
{
    for (const char* folder : {"TRIMBLE DATA/", "DISK/TRIMBLE DATA/"}) {
        const QString path = QLatin1String(folder) + job;
        const std::optional<QString> found = device.Resolve(path);
        if (found && QFileInfo(*found).isFile())
            return path;
    }
    return std::nullopt;
}

}  // namespace

bool TzrReg::DownloadCE(const QString& fileName, const std::string& jobName)
{
    if (!NoWildcards(fileName.toStdString())) {
        NotifyError(TransferText(kTextBadTarget));
        return false;
    }
    const TDeviceFolder device(HandheldFolder);
    const QString job = FromCodePage(jobName).trimmed();
    QString reason;
    if (!device.IsUsable()) {
        reason = QStringLiteral("la cartella del palmare non è impostata o non esiste: \"%1\"").arg(HandheldFolder);
    } else if (!TDeviceFolder::IsPlainFileName(job)) {
        reason = QStringLiteral("il nome del lavoro \"%1\" non è un nome di file").arg(job);
    } else if (const std::optional<QString> path = FindJob(device, job)) {
        if (device.CopyFrom(*path, fileName, &reason))
            return true;
    } else {
        reason = QStringLiteral("il lavoro \"%1\" non esiste nel palmare").arg(job);
    }
    NotifyError(TransferText(kTextHandheldCopyFailed) + QStringLiteral(" (") + reason + QLatin1Char(')'));
    return false;
}

}  // namespace pelmora
