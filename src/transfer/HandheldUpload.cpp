// Protocol 1, sub-option 4: the file is copied into the handheld's data folder under the job's name.
// A job already there is replaced only when the user agrees.

#include "platform/CodePage.h"
#include "platform/Question.h"
#include "transfer/HandheldFolder.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <optional>

namespace pelmora {

bool TzrReg::UploadCE(const QString& fileName, const std::string& jobName)
{
    const TDeviceFolder device(HandheldFolder);
    const QString job = FromCodePage(jobName).trimmed();
    QString reason = HandheldCopyObstacle(device, job);
    if (reason.isEmpty()) {
        if (const std::optional<QString> folder = FindHandheldDataFolder(device)) {
            const QString path = *folder + QLatin1Char('/') + job;
            if (device.Resolve(path) &&
                !AskYesNo(TransferText(kTextConfirm), TransferText(kTextOverwrite) + QStringLiteral("\n") + path))
                return false;
            if (device.CopyTo(fileName, *folder, job, &reason))
                return true;
        } else {
            reason = QStringLiteral("la cartella \"TRIMBLE DATA\" non esiste nel palmare");
        }
    }
    NotifyHandheldCopyFailed(reason);
    return false;
}

}  // namespace pelmora
