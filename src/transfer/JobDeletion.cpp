// The deletion of an entry of the job list: by its slot on the instruments of protocols 9 and 10, as a
// file in the handheld's folder (protocol 1, sub-option 4), and by name, after the user agreed, on
// the recorders of the protocol 1 family. A slot erased on protocols 9 and 10 counts only when the
// instrument answered; the recorders of protocol 1 never answer a deletion, so it counts once sent.

#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"
#include "platform/Notifier.h"
#include "platform/Question.h"
#include "platform/SystemReasonText.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/OperationScope.h"
#include "transfer/PortScope.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

namespace pelmora {
namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 16;

struct TDeletedKind
{
    std::string_view Suffix;   // marks the kind in the list
    std::string_view Command;  // deletes it on the recorder
    TTransferText Word;        // names it in the confirmation
};

constexpr TDeletedKind kDeletedKinds[] = {
    {" (Job)", "KM=", kTextTheJob},
    {" (Area)", "KI=", kTextTheArea},
};

// Ends the erasing of a slot: true when the instrument answered; Stopped is cleared for the next operation.
bool Answered(TzrReg& reg, const QString& what)
{
    const bool answered = !reg.Stopped;
    if (!answered)
        NotifyError(QStringLiteral("Lo strumento non ha risposto alla cancellazione (%1)").arg(what));
    reg.Stopped = false;
    return answered;
}

}  // namespace

bool TzrReg::DeleteJob(const TRecorderRec& recorder, const std::string& jobName, int jobObject)
{
    const TOperationScope operation(*this);
    if (!operation.Started())
        return false;
    Stopped = false;
    const std::optional<TProtocolSelection> selection = SelectProtocol(recorder);
    if (!selection)
        return false;
    if (selection->Protocol == 9 || selection->Protocol == 10)
        return EraseInstrumentJob(recorder, jobObject);
    if (selection->Protocol == 1 && selection->SubOption == 4)
        return DeleteJobCE(jobName);
    return DeleteRecorderJob(recorder, jobName);
}

bool TzrReg::EraseInstrumentJob(const TRecorderRec& recorder, int jobObject)
{
    if (jobObject < kFirstSlot || jobObject > kLastSlot)
        return false;
    Stopped = false;
    const TPortScope port(*this);
    if (OpenPort(recorder)) {
        EnterCommandMode();
        SendText("JOB/ERASE/" + DecimalText(jobObject) + std::string(kCrLf));
        SkipToCR();
    }
    return Answered(*this, QStringLiteral("il lavoro %1").arg(jobObject));
}

bool TzrReg::DeleteJobCE(const std::string& jobName)
{
    const TDeviceFolder device(HandheldFolder);
    const QString name = FromCodePage(TrimmedText(jobName));
    QString reason;
    if (!device.IsUsable()) {
        reason = QStringLiteral("la cartella del palmare non è impostata o non esiste: \"%1\"").arg(HandheldFolder);
    } else if (!TDeviceFolder::IsPlainFileName(name)) {
        reason = QStringLiteral("\"%1\" non è un nome di file").arg(name);
    } else {
        for (const char* folder : {"TRIMBLE DATA/", "DISK/TRIMBLE DATA/"})
            if (device.Remove(QLatin1String(folder) + name, &reason))
                return true;
    }
    NotifyError(TransferText(kTextHandheldDeleteFailed) + QStringLiteral(" (") + SystemReasonText(reason) +
                QLatin1Char(')'));
    return false;
}

bool TzrReg::DeleteRecorderJob(const TRecorderRec& recorder, const std::string& jobName)
{
    std::string_view name = TrimmedText(jobName);
    const TDeletedKind* kind = nullptr;
    for (const TDeletedKind& candidate : kDeletedKinds)
        if (name.ends_with(candidate.Suffix))
            kind = &candidate;
    if (name.empty() || !kind)
        return false;
    name.remove_suffix(kind->Suffix.size());
    if (name.empty() || !IsSafeCommandText(name)) {
        NotifyError(QStringLiteral("Il nome \"%1\" contiene caratteri non ammessi (\"/\" o caratteri di controllo)")
                        .arg(FromCodePage(name)));
        return false;
    }
    // "Eliminare il lavoro ALFA dallo strumento?": the question says what Yes does.
    const QString object = TransferText(kind->Word) + QLatin1Char(' ') + FromCodePage(name);
    if (!AskYesNo(TransferText(kTextConfirm), TransferText(kTextDeleteQuestion).arg(object)))
        return false;
    Stopped = false;
    const TPortScope port(*this);
    if (OpenPort(recorder))
        SendText(std::string(kind->Command) + std::string(name) + std::string(kCrLf));
    // A line that could not be opened or written has been reported; nothing was deleted then.
    const bool sent = !Stopped;
    Stopped = false;
    return sent;
}

}  // namespace pelmora
