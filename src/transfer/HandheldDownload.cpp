// Protocol 1, sub-option 4: a job of the handheld field software is copied from the handheld's
// folder ("TRIMBLE DATA", on the handheld itself or on its storage card "DISK").

#include "model/ZRUtils.h"
#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"
#include "platform/Notifier.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

namespace pelmora {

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
    } else {
        for (const char* folder : {"TRIMBLE DATA/", "DISK/TRIMBLE DATA/"})
            if (device.CopyFrom(QLatin1String(folder) + job, fileName, &reason))
                return true;
    }
    NotifyError(TransferText(kTextHandheldCopyFailed) + QStringLiteral(" (") + reason + QLatin1Char(')'));
    return false;
}

}  // namespace pelmora
