// Protocol 1, sub-option 4: a job of the handheld field software is copied from the handheld's data
// folder.

#include "model/ZRUtils.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "transfer/HandheldFolder.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <optional>

namespace pelmora {

bool TzrReg::DownloadCE(const QString& fileName, const std::string& jobName)
{
    // A target name holding wildcards is refused before the handheld folder is touched.
    if (!NoWildcards(fileName.toStdString())) {
        NotifyError(TransferText(kTextBadTarget));
        return false;
    }
    const TDeviceFolder device(HandheldFolder);
    // The job name is converted from the code page and trimmed before it is checked and searched
    // for.
    const QString job = FromCodePage(jobName).trimmed();
    QString reason = HandheldCopyObstacle(device, job);
    if (reason.isEmpty()) {
        if (const std::optional<QString> path = FindHandheldJob(device, job)) {
            if (device.CopyFrom(*path, fileName, &reason))
                return true;
        } else {
            // A job missing from both data folders gets this reason, while a failing CopyFrom
            // fills reason itself; every failure ends in the single notice below.
            reason = QStringLiteral("il lavoro \"%1\" non esiste nel palmare").arg(job);
        }
    }
    NotifyHandheldCopyFailed(reason);
    return false;
}

}  // namespace pelmora
