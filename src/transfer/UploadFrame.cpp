// The common frame of an upload: the job name cut from its list entry, the protocol chosen by the
// recorder table, the file read, the line opened for the dialogue and closed after it, and an
// interruption told as such.

#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/SystemReasonText.h"
#include "transfer/OperationScope.h"
#include "transfer/PortScope.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"
#include "transfer/UploadProtocols.h"

#include <algorithm>

namespace pelmora {
namespace {

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
}

// Empties the file's lines however the upload ends.
class TSourceScope
{
public:
    explicit TSourceScope(TUploadSource& source) : mSource(source) {}
    ~TSourceScope() { mSource.Clear(); }
    TSourceScope(const TSourceScope&) = delete;
    TSourceScope& operator=(const TSourceScope&) = delete;

private:
    TUploadSource& mSource;
};

}  // namespace

bool TzrReg::Upload(const TRecorderRec& recorder, const TUploadJob& job, TLineReadEvent onLine)
{
    const TOperationScope operation(*this);
    if (!operation.Started())
        return false;
    // A stop or time-out of an earlier operation must not end this one at once.
    Stopped = false;
    OnLine = std::move(onLine);
    TUploadJob named = job;
    named.JobName = std::string(JobNameOf(job.JobName));
    if (HasControlCharacter(named.JobName)) {
        NotifyError(QStringLiteral("Il nome del lavoro \"%1\" contiene caratteri di controllo o a capo: nulla è stato inviato")
                        .arg(FromCodePage(named.JobName)));
        return false;
    }
    const bool finished = RunUpload(recorder, named);
    const bool interrupted = Stopped;
    Stopped = false;
    if (interrupted)
        NotifyInterrupted(kTextUploadInterrupted);
    return finished && !interrupted;
}

bool TzrReg::RunUpload(const TRecorderRec& recorder, const TUploadJob& job)
{
    const std::optional<TProtocolSelection> selection = SelectProtocol(recorder);
    if (!selection)
        return false;
    if (selection->Protocol == 1 && selection->SubOption == 4)
        return UploadCE(job.FileName, job.JobName);
    if (selection->Protocol == 46)
        return SendHandheldJob(recorder, job.FileName, job.JobName);
    const TUploadProtocolEntry* entry = FindUploadProtocol(selection->Protocol);
    if (!entry || (entry->Supports && !entry->Supports(*selection))) {
        NotifyWarning(TransferText(kTextNoUpload));
        return false;
    }
    const TSourceScope sourceScope(mSource);
    QString reason;
    if (!mSource.Load(job.FileName, reason)) {
        NotifyError(QStringLiteral("Impossibile leggere il file da inviare \"%1\": %2")
                        .arg(job.FileName, SystemReasonText(reason)));
        return false;
    }
    TUploadContext context{recorder, *selection, job, -1, {}};
    if (entry->Prepare)
        entry->Prepare(*this, context);
    const TPortScope port(*this);
    if (!Stopped && OpenPort(recorder))
        entry->Run(*this, context);
    return true;
}

}  // namespace pelmora
