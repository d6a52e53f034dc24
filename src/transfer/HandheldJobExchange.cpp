// The job exchange with the handheld field software (protocol 46): a wake word and a job list, and a
// binary job file carried as lines of six-bit armour, each line acknowledged with "?".

#include "model/ZRUtils.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/SystemReasonText.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/PortScope.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <QFile>

#include <algorithm>
#include <charconv>

namespace pelmora {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kWakeWord = "KORVAIN\r\n";
constexpr std::string_view kSeparator = "**";
constexpr std::string_view kAccepted = "?";
constexpr std::string_view kAcceptedLine = "?\r\n";
constexpr std::int64_t kChunk = 256;  // file bytes in one armoured line

// Receives the bytes above 31 into `line` up to a byte of `ends` or Stopped; the byte that ended it.
std::uint8_t CollectLine(TzrReg& reg, std::string& line, std::string_view ends)
{
    line.clear();
    for (;;) {
        const std::uint8_t byte = reg.ReceiveByte();
        if (reg.Stopped)
            return 0;
        if (ends.find(static_cast<char>(byte)) != std::string_view::npos)
            return byte;
        if (byte > 31)
            reg.AppendToLine(line, static_cast<char>(byte));
    }
}

std::string DecimalText64(std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// A size field; 0 when it is not a whole number of bytes.
int SizeField(std::string_view field)
{
    field = TrimmedText(field);
    int size = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), size);
    return error == std::errc() && end == field.data() + field.size() && size > 0 ? size : 0;
}

// A line of the job list: "NAME", "NAME**TEXT**SIZE" or "NAME**..." as an entry.
TJobEntry HandheldEntry(std::string_view line)
{
    const std::size_t first = line.find(kSeparator);
    if (first == std::string_view::npos)
        return {std::string(line), 0};
    const std::size_t second = line.find(kSeparator, first + kSeparator.size());
    if (second == std::string_view::npos)
        return {std::string(line.substr(0, first)), 0};
    const std::string_view text = line.substr(first + kSeparator.size(), second - first - kSeparator.size());
    return {std::string(line.substr(0, first)) + " ** (" + std::string(text) + ")",
            SizeField(line.substr(second + kSeparator.size()))};
}

// The name that goes on the line: it may not hold control characters or the size separator.
bool IsSendableJobName(std::string_view name)
{
    return !name.empty() && name.find(kSeparator) == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// Sends a request and takes the handheld's reply up to CR, then gives it time; a reply other than "?"
// stops the exchange.
void Request(TzrReg& reg, std::string_view request, milliseconds pause)
{
    std::string reply;
    reg.SendText(request);
    reg.ReadReplyLine(reply);
    reg.Pause(pause);
    if (!reg.Stopped && reply != kAccepted)
        reg.Fail(QStringLiteral("Il palmare ha risposto \"%1\" invece di \"?\"").arg(FromCodePage(reply)));
}

// Ends an exchange: the line is closed, an interruption is shown and cleared.
bool Finish(TzrReg& reg)
{
    reg.ClosePort();
    reg.Progress(0, 0);
    if (!reg.Stopped)
        return true;
    reg.NotifyInterrupted(kTextInterrupted);
    reg.Stopped = false;
    return false;
}

}  // namespace

bool TzrReg::ListHandheldJobs(const TRecorderRec& recorder, TJobList& list)
{
    Stopped = false;
    const TPortScope port(*this);
    if (OpenPort(recorder)) {
        std::string line;
        SendText(kWakeWord);
        CollectLine(*this, line, "\n");
        Pause(milliseconds(500));
        SendText("JOBS.LIST\r\n");
        // SUB ends the list; a last entry in front of it, without its line end, is listed.
        for (std::uint8_t end = '\n'; !Stopped && end == '\n';) {
            end = CollectLine(*this, line, "\n\x1a");
            if (Stopped || line.empty())
                continue;
            if (!AddListEntry(list, HandheldEntry(line)))
                break;
            if (end == '\n')
                SendAnswer(kAcceptedLine);
        }
    }
    const bool listed = !Stopped;
    Stopped = false;
    return listed;
}

bool TzrReg::ReceiveHandheldJob(const TRecorderRec& recorder, const QString& fileName, int size,
                                const std::string& jobName)
{
    Progress(0, 0);
    const std::string_view name = JobNameOf(jobName);
    if (!IsSendableJobName(name)) {
        NotifyError(QStringLiteral("Il nome del lavoro \"%1\" non è valido").arg(FromCodePage(name)));
        return false;
    }
    if (!CreateTarget(fileName)) {
        NotifyError(TransferText(kTextBadTarget));
        return false;
    }
    Stopped = false;
    std::int64_t received = 0;
    if (OpenPort(recorder))
        Request(*this, "JOBS.RCV\r\n", milliseconds(500));
    if (!Stopped)
        SendText(std::string(name) + std::string(kCrLf));
    std::string line;
    std::string bytes;
    // SUB ends the job; a last line in front of it, without its line end, is part of it.
    for (std::uint8_t end = 13; !Stopped && end == 13;) {
        end = ReadReplyLine(line, "\x1a");
        if (Stopped)
            break;
        if (!line.empty()) {
            if (!Unpack6(line, bytes)) {
                Fail(QStringLiteral("Il palmare ha inviato una riga non valida: \"%1\"").arg(FromCodePage(line)));
                break;
            }
            if (!DataFile.Write(bytes))
                Fail(QStringLiteral("Errore durante la scrittura del file \"%1\": %2")
                         .arg(DataFile.FileName(), SystemReasonText(DataFile.ErrorString())));
            received += static_cast<std::int64_t>(bytes.size());
            Progress(received, size);
            if (received > kMaxHandheldJobSize) {
                Fail(QStringLiteral("Il lavoro \"%1\" supera %2 MB: il palmare non smette di inviare")
                         .arg(FromCodePage(name))
                         .arg(kMaxHandheldJobSize >> 20));
                break;
            }
        }
        if (end == 13)
            SendAnswer(kAcceptedLine);
    }
    if (!Stopped && received == 0)
        Fail(QStringLiteral("Il palmare non ha inviato alcun dato del lavoro \"%1\"").arg(FromCodePage(name)));
    ClosePort();
    FinishTarget(false);
    return Finish(*this);
}

bool TzrReg::SendHandheldJob(const TRecorderRec& recorder, const QString& fileName, const std::string& jobName)
{
    Progress(0, 0);
    const std::string_view name = JobNameOf(jobName);
    QFile file(fileName);
    if (!IsSendableJobName(name)) {
        NotifyError(QStringLiteral("Il nome del lavoro \"%1\" non è valido").arg(FromCodePage(name)));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        NotifyError(QStringLiteral("Il file \"%1\" non si può leggere o è vuoto").arg(fileName));
        return false;
    }
    Stopped = false;
    const std::int64_t size = file.size();
    if (OpenPort(recorder))
        Request(*this, "JOBS.SND\r\n", milliseconds(500));
    if (!Stopped)
        Request(*this, std::string(name) + std::string(kSeparator) + DecimalText64(size) + std::string(kCrLf),
                milliseconds(0));
    while (!Stopped && !file.atEnd()) {
        Progress(file.pos(), size);
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            Fail(QStringLiteral("Errore durante la lettura del file \"%1\"").arg(fileName));
            break;
        }
        Request(*this, Pack6(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size()))) +
                           std::string(kCrLf),
                milliseconds(0));
    }
    if (!Stopped) {
        Pause(milliseconds(2000));
        SendText("\x1a\r\n");
    }
    return Finish(*this);
}

}  // namespace pelmora
