// Protocol 1, sub-option 4: the file is copied into the handheld's folder ("TRIMBLE DATA", on the
// handheld itself or on its storage card "DISK") under the job's name. A job already there is replaced
// only when the user agrees.

#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"
#include "platform/Notifier.h"
#include "platform/Question.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <QFileInfo>

#include <optional>

namespace pelmora {
namespace {

// The data folder the job goes into: the handheld's own first, then its storage card's.
std::optional<QString> FindDataFolder(const TDeviceFolder& device)
{
    for (const char* folder : {"TRIMBLE DATA", "DISK/TRIMBLE DATA"}) {
        const std::optional<QString> found = device.Resolve(QLatin1String(folder));
        if (found && QFileInfo(*found).isDir())
            return QLatin1String(folder);
    }
    return std::nullopt;
}

}  // namespace

bool TzrReg::UploadCE(const QString& fileName, const std::string& jobName)
{
    const TDeviceFolder device(HandheldFolder);
    const QString job = FromCodePage(jobName).trimmed();
    QString reason;
    if (!device.IsUsable()) {
        reason = QStringLiteral("la cartella del palmare non è impostata o non esiste: \"%1\"").arg(HandheldFolder);
    } else if (!TDeviceFolder::IsPlainFileName(job)) {
        reason = QStringLiteral("il nome del lavoro \"%1\" non è un nome di file").arg(job);
    } else if (const std::optional<QString> folder = FindDataFolder(device)) {
        const QString path = *folder + QLatin1Char('/') + job;
        if (device.Resolve(path) &&
            !AskYesNo(TransferText(kTextConfirm), TransferText(kTextOverwrite) + QStringLiteral("\n") + path))
            return false;
        if (device.CopyTo(fileName, *folder, job, &reason))
            return true;
    } else {
        reason = QStringLiteral("la cartella \"TRIMBLE DATA\" non esiste nel palmare");
    }
    NotifyError(TransferText(kTextHandheldCopyFailed) + QStringLiteral(" (") + reason + QLatin1Char(')'));
    return false;
}

}  // namespace pelmora
