/*
 * Implements the serial engine and the frame of a download. Download admits one operation at a
 * time, resets the per-job state and lets RunDownload pick the dialogue from the table codes.
 * Afterwards it turns a silence or Stop of a protocol without an end mark into a normal end.
 * RunDownload opens the target through TAtomicFile, runs the table entry's Prepare and Run over
 * the open line, then commits or discards the target in FinishTarget. Every receive goes through
 * ReceiveByteWithin, which pumps events, keeps the time limit and counts bytes without data.
 * Stopped, Failed and TimedOut are shared flags that the primitives read and that Fail and
 * ReceiveByte set.
 */
#include "transfer/TransferEngine.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Notifier.h"
#include "platform/SystemReasonText.h"
#include "transfer/DownloadProtocols.h"
#include "transfer/InstrumentFormat.h"
#include "transfer/OperationScope.h"
#include "transfer/TransferMessages.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace pelmora {
namespace {

// How long one wait for a byte lasts before events are pumped and the limits looked at again.
constexpr std::chrono::milliseconds kReceiveSlice{100};

// Paces the event pumping of a receive that finds its byte waiting.
TPacedEventPump& StreamingEvents()
{
    // A single static pump serves every engine, so its pacing carries over from one receive to the
    // next.
    static TPacedEventPump pump;
    return pump;
}

// Closes the line and the target file however the dialogue ends.
class TDownloadScope
{
public:
    explicit TDownloadScope(TzrReg& reg) : mReg(reg) {}
    // Runs when RunDownload returns or unwinds. Calling ClosePort again after RunDownload has
    // closed the line does nothing, because ClosePort checks IsOpen first.
    ~TDownloadScope()
    {
        mReg.ClosePort();
        mReg.DataFile.Discard();  // only a target that FinishTarget did not put in place
    }
    TDownloadScope(const TDownloadScope&) = delete;
    TDownloadScope& operator=(const TDownloadScope&) = delete;

private:
    TzrReg& mReg;
};

}  // namespace

TzrReg::TzrReg(TSerialLink& link, TClock& clock)
    : mLink(link)
    , mClock(clock)
{
}

TzrReg::~TzrReg()
{
    if (FormatUploaded)
        EraseInstrumentFormat(*this, FormatRecorder, FormatProtocol, FormatSlot);
    ClosePort();
}

void TzrReg::Stop(bool value)
{
    Stopped = value;
    PumpEvents();
}

bool TzrReg::Download(const TRecorderRec& recorder, const TDownloadJob& job, TLineReadEvent onLine)
{
    // The scope begins the operation and ends it on leaving; a refused start returns false without
    // touching the running operation's flags.
    const TOperationScope operation(*this);
    if (!operation.Started())
        return false;
    // A stop or time-out of an earlier operation must not end this one at once.
    Stopped = false;
    Failed = false;
    mDataLinesWritten = 0;
    OnLine = std::move(onLine);
    // No record format has been chosen yet for this download.
    FormatIndex = -1;
    bool endsBySilence = false;
    const bool finished = RunDownload(recorder, job, endsBySilence);
    // Only a finished, fault-free run of a protocol without an end mark qualifies. After data, the
    // silence that set TimedOut and Stopped is cleared and the download succeeds. With zero data
    // lines, Fail sets Stopped again, so the result is false.
    if (finished && Stopped && !Failed && endsBySilence) {
        // Without an end mark, silence or Stop after data is the end of the job.
        Stopped = false;
        TimedOut = false;
        if (mDataLinesWritten == 0)
            Fail(QStringLiteral("Lo strumento non ha inviato alcun dato: "
                                "verificare che abbia iniziato la trasmissione"));
    }
    if (Stopped)
        NotifyInterrupted(kTextInterrupted);
    // A run that finished but was stopped, by the user, by silence or by a fault, still counts as
    // failed.
    const bool succeeded = finished && !Stopped;
    Stopped = false;
    return succeeded;
}

bool TzrReg::RunDownload(const TRecorderRec& recorder, const TDownloadJob& job, bool& endsBySilence)
{
    const std::optional<TProtocolSelection> selection = SelectProtocol(recorder);
    if (!selection)
        return false;
    // These two paths have frames of their own and skip the target creation and the scope below.
    if (selection->Protocol == 1 && selection->SubOption == 4)
        return DownloadCE(job.FileName, job.JobName);
    if (selection->Protocol == 46)
        return ReceiveHandheldJob(recorder, job.FileName, job.JobObject, job.JobName);
    const TDownloadProtocolEntry* entry = FindDownloadProtocol(selection->Protocol);
    if (!entry) {
        NotifyWarning(TransferText(kTextNoDownload));
        return false;
    }
    // A name containing '*' or '?' is a mask, not a file, so it is refused before anything is
    // sent.
    if (!CreateTarget(job.FileName)) {
        NotifyError(TransferText(kTextBadTarget));
        return false;
    }
    TDownloadScope scope(*this);
    endsBySilence = entry->EndsBySilence;
    const TDownloadContext context{recorder, *selection, job};
    // Prepare runs before the line opens and may stop the job; Run goes ahead only when nothing
    // stopped it and the port opened.
    if (entry->Prepare)
        entry->Prepare(*this, context);
    if (!Stopped && OpenPort(recorder))
        entry->Run(*this, context);
    ClosePort();
    // True keeps the lines received before a stop or a fault. The result below means only that the
    // dialogue ran; Download judges success by Stopped.
    FinishTarget(true);
    return true;
}

bool TzrReg::CreateTarget(const QString& fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('*')) || fileName.contains(QLatin1Char('?')))
        return false;
    DataFile.SetFileName(fileName);
    return DataFile.Open();
}

void TzrReg::FinishTarget(bool keepPartial)
{
    if (!DataFile.IsOpen())
        return;
    // A write that failed was reported when it failed.
    if (DataFile.Failed() || (Stopped && (!keepPartial || mDataLinesWritten == 0))) {
        DataFile.Discard();
        return;
    }
    if (!DataFile.Commit()) {
        // Shown even after a stop: the surveyor must know that what came is not in the file.
        NotifyError(QStringLiteral("Impossibile salvare il file \"%1\": %2")
                        .arg(DataFile.FileName(), SystemReasonText(DataFile.ErrorString())));
        // Setting Stopped makes Download report failure even when the dialogue itself ended
        // normally.
        Stopped = true;
        return;
    }
    TargetSaved = true;
}

std::optional<TProtocolSelection> TzrReg::SelectProtocol(const TRecorderRec& recorder)
{
    if (!App().OvxFiles) {
        NotifyError(QStringLiteral("Il file dei messaggi non è aperto: la tabella dei registratori non si può leggere"));
        return std::nullopt;
    }
    const std::vector<std::string> recorders = App().OvxFiles->ReadGroup(kGroupRecorders);
    const std::vector<std::string> formats = App().OvxFiles->ReadGroup(kGroupDataFormats);
    const std::string* recorderLine = FindTableLine(recorders, recorder.RecorderId);
    const std::string* formatLine = FindTableLine(formats, recorder.FormatId);
    if (!recorderLine || !formatLine) {
        NotifyError(QStringLiteral("Il registratore %1 o il formato dati %2 non è nelle tabelle del file dei messaggi")
                        .arg(recorder.RecorderId)
                        .arg(recorder.FormatId));
        return std::nullopt;
    }
    // Each code spans two columns, counted from 1. If any of the four is not a number, the
    // configuration is rejected rather than guessed.
    const std::optional<int> protocol = ColumnNumber(*recorderLine, 41, 42);
    const std::optional<int> subOption = ColumnNumber(*recorderLine, 44, 45);
    const std::optional<int> formatType = ColumnNumber(*formatLine, 41, 42);
    const std::optional<int> subtype = ColumnNumber(*formatLine, 44, 45);
    if (!protocol || !subOption || !formatType || !subtype) {
        NotifyError(QStringLiteral("Il protocollo del registratore %1 o il tipo del formato dati %2 non è un numero")
                        .arg(recorder.RecorderId)
                        .arg(recorder.FormatId));
        return std::nullopt;
    }
    return TProtocolSelection{*protocol, *subOption, *formatType, *subtype};
}

void TzrReg::SetupPort(const TRecorderRec& recorder)
{
    if (App().CaddArea)
        mSettings.Device = App().CaddArea->SerialDevicePath(recorder.ComPort);
    mSettings.Baud = recorder.Baud;
    switch (recorder.Parity) {
    case kParityNone: mSettings.Parity = TSerialParity::None; break;
    case kParityOdd: mSettings.Parity = TSerialParity::Odd; break;
    case kParityEven: mSettings.Parity = TSerialParity::Even; break;
    default: break;  // not a parity: the line keeps its own
    }
    mSettings.DataBits = recorder.DataBits;
    // Stop bits outside 1 and 2 keep the previous setting, as an unknown parity does.
    if (recorder.StopBits == 1 || recorder.StopBits == 2)
        mSettings.StopBits = recorder.StopBits;
    mSettings.XonXoffTransmit = recorder.XonXoffTransmit != 0;
    mSettings.XonXoffReceive = recorder.XonXoffReceive != 0;
    // Only the low byte is kept: a stored 273 gives 17.
    mSettings.XonChar = static_cast<std::uint8_t>(recorder.XonChar & 0xFF);
    mSettings.XoffChar = static_cast<std::uint8_t>(recorder.XoffChar & 0xFF);
    mSettings.Dtr = recorder.DtrDsr != 0;
    mSettings.Rts = recorder.RtsCts != 0;
}

bool TzrReg::OpenPort(const TRecorderRec& recorder)
{
    // Closing first lets a second OpenPort reopen the line with new settings.
    ClosePort();
    SetupPort(recorder);
    if (mLink.Open(mSettings))
        return true;
    Fail(QStringLiteral("Impossibile aprire la linea seriale \"%1\": %2").arg(mSettings.Device, LineErrorReason()));
    return false;
}

void TzrReg::ClosePort()
{
    if (mLink.IsOpen())
        mLink.Close();
}

void TzrReg::SendText(std::string_view text)
{
    if (Transmit(text))
        ResetBytesWithoutData();  // what comes next answers what was sent
}

void TzrReg::SendAnswer(std::string_view text)
{
    // The count is not reset here, so an instrument whose empty lines are each answered still runs
    // up the count and ends.
    Transmit(text);
}

bool TzrReg::Transmit(std::string_view text)
{
    PumpEvents();
    if (Stopped || text.empty())
        return false;
    if (!mLink.Write(text, WriteLimit)) {
        Fail(QStringLiteral("Errore di scrittura sulla linea seriale \"%1\": %2")
                 .arg(mSettings.Device, LineErrorReason()));
        return false;
    }
    return true;
}

std::uint8_t TzrReg::ReceiveByte()
{
    const std::optional<std::uint8_t> byte = ReceiveByteWithin(ReceiveLimit);
    if (byte)
        return *byte;
    // A fault or Stop has already set Stopped, so only a true silence marks TimedOut;
    // NotifyInterrupted then blames the instrument.
    if (!Stopped)
        TimedOut = true;  // the instrument fell silent
    Stopped = true;
    return 0;
}

std::optional<std::uint8_t> TzrReg::ReceiveByteWithin(std::chrono::milliseconds limit)
{
    // A previous byte that might have been data, but was not appended by the dialogue, is judged
    // now against the limits.
    if (!CheckUnjudgedByte())
        return std::nullopt;
    const TClock::TimePoint start = mClock.Now();
    for (bool waited = false;; waited = true) {
        // Pumping events costs far more than taking a byte: while bytes stream in they are pumped now
        // and then; a wait that found no byte pumps every time, so Stop works at once.
        if (waited)
            PumpEvents();
        else
            StreamingEvents().Tick();
        // The limit is checked before each wait of at most one slice: with a 30 s limit the loop
        // waits in 100 ms steps and gives up just after 30 s.
        if (Stopped || mClock.Now() - start > limit)
            return std::nullopt;
        const TLinkWait wait = mLink.WaitForByte(std::min(kReceiveSlice, limit));
        if (wait == TLinkWait::TimedOut)
            continue;
        std::uint8_t byte = 0;
        // A wait that neither timed out nor found a byte, or a read that failed, means the line is
        // broken.
        if (wait == TLinkWait::ByteReady && mLink.ReadByte(byte)) {
            NoteLineBreak(byte);
            if (!CountByteWithoutData(byte))
                return std::nullopt;
            return byte;
        }
        // A failing line does not heal by waiting again: the transfer ends here.
        Fail(QStringLiteral("Errore di lettura sulla linea seriale \"%1\": %2")
                 .arg(mSettings.Device, LineErrorReason()));
        return std::nullopt;
    }
}

bool TzrReg::CharReady()
{
    PumpEvents();
    return mLink.ByteReady();
}

void TzrReg::LineOut(const std::string& line)
{
    if (OnLine)
        OnLine(line);
}

void TzrReg::Progress(std::int64_t done, std::int64_t total)
{
    if (!OnProgress)
        return;
    if (total <= 0 || done <= 0) {
        OnProgress(0);
        return;
    }
    // Rounds to the nearest percent. Done 1 of 3 gives (200+3)/6 = 33, done 2 of 3 gives (400+3)/6
    // = 67, and a done above total is capped at 100.
    OnProgress(static_cast<int>((std::min(done, total) * 200 + total) / (2 * total)));
}

std::string TzrReg::BlockCheck(std::string_view block)
{
    std::uint8_t check = 0;
    // At most 129 bytes are checked; a shorter block XORs what it has. A check of 7 gives "0007",
    // cut to "007".
    for (const char c : block.substr(0, 129))
        check ^= static_cast<std::uint8_t>(c);
    const std::string digits = "000" + std::to_string(check);
    return digits.substr(digits.size() - 3);
}

char TzrReg::CheckChar(std::string_view line, int mode, bool variant)
{
    unsigned sum = 0;
    for (const char c : line)
        sum += static_cast<std::uint8_t>(c);
    int offset = 32;
    if (variant && mode == 0)
        offset = 12;
    else if (variant && mode == 1)
        offset = 76;
    // For example, bytes summing to 200 give 200 % 64 = 8, plus 32 = 40, without the variant.
    return static_cast<char>(static_cast<std::uint8_t>(sum % 64 + offset));
}

std::uint8_t TzrReg::ReadReplyLine(std::string& line, std::string_view extraEnds, std::string_view kept)
{
    line.clear();
    for (;;) {
        const std::uint8_t byte = ReceiveByte();
        if (Stopped)
            return 0;
        const char c = static_cast<char>(byte);
        // Returns 13 whether the break was CR or LF, so callers test one value.
        if (EndsLine(byte))
            return 13;
        if (extraEnds.find(c) != std::string_view::npos)
            return byte;
        // AppendToLine's result is not checked: a fault sets Stopped, and the next pass returns 0
        // on it.
        if (IsLineByte(byte) || kept.find(c) != std::string_view::npos)
            AppendToLine(line, c);
    }
}

void TzrReg::NoteLineBreak(std::uint8_t byte)
{
    // With CR LF, the CR sets mLineBreak to 13; the LF differs from it, so it is the second byte,
    // ends no line and clears mLineBreak. CR CR gives two breaks, because equal bytes never pair.
    mSecondOfLineBreak = IsLineBreak(byte) && mLineBreak != 0 && byte != mLineBreak;
    mLineBreak = IsLineBreak(byte) && !mSecondOfLineBreak ? byte : 0;
}

bool TzrReg::HoldsData(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return IsDataByte(static_cast<std::uint8_t>(c)); });
}

bool TzrReg::AppendToLine(std::string& line, char byte)
{
    // The size is checked before appending, so a line never grows past kMaxLineLength.
    if (line.size() >= kMaxLineLength) {
        Fail(QStringLiteral("Lo strumento ha inviato una riga più lunga di %1 caratteri").arg(kMaxLineLength));
        return false;
    }
    line += byte;
    if (IsDataByte(static_cast<std::uint8_t>(byte)))
        DataArrived();
    return true;
}

bool TzrReg::AddListEntry(TJobList& list, TJobEntry entry)
{
    if (list.size() >= kMaxListEntries) {
        Fail(QStringLiteral("Lo strumento ha inviato più di %1 lavori").arg(kMaxListEntries));
        return false;
    }
    list.push_back(std::move(entry));
    return true;
}

void TzrReg::SkipToCR()
{
    // The loop also ends on Stopped, because ReceiveByte then returns 0, which is not a line
    // break.
    while (!EndsLine(ReceiveByte()) && !Stopped) {
    }
}

std::uint8_t TzrReg::Drain()
{
    std::uint8_t last = 0;
    // CharReady pumps events each time, so a Stop ends the drain.
    while (!Stopped && CharReady())
        last = ReceiveByte();
    return last;
}

void TzrReg::WriteLine(const std::string& line)
{
    WriteToFile(line);
    LineOut(line);
}

void TzrReg::WriteCutLine(const std::string& line)
{
    // After a fault nothing of the cut line is kept, and a line of only blanks is never written.
    if (!Failed && HoldsData(line))
        WriteLine(line);
}

void TzrReg::EndAtMarkLine(const std::string& line)
{
    LineOut(line);
    EndAtMark();
}

void TzrReg::EndAtMark()
{
    // Only a time-out is forgiven; a user's Stop or a fault still interrupts the job.
    if (TimedOut && !Failed) {
        Stopped = false;
        TimedOut = false;
    }
}

void TzrReg::WriteToFile(std::string_view line)
{
    std::string record(line);
    record += "\r\n";
    // Only lines holding data are counted; the count decides whether a stopped download keeps its
    // file.
    if (!DataFile.Write(record))
        Fail(QStringLiteral("Errore durante la scrittura del file \"%1\": %2")
                 .arg(DataFile.FileName(), SystemReasonText(DataFile.ErrorString())));
    else if (HoldsData(line))
        ++mDataLinesWritten;
}

void TzrReg::SendLine(const std::string& line)
{
    SendText(line + "\r\n");
    // A line not sent because of a stop is not shown.
    if (!Stopped)
        LineOut(line);
}

void TzrReg::EnterCommandMode()
{
    SendText("c\r\n");
    SkipToCR();
    Pause(std::chrono::milliseconds(2000));
}

void TzrReg::Pause(std::chrono::milliseconds duration)
{
    // Once stopped nothing more is sent, so there is nothing left to wait for.
    if (!Stopped)
        mClock.Sleep(duration);
}

void TzrReg::Fail(const QString& message)
{
    // Once Stopped is set, later messages are not shown, so the first fault or stop is the one
    // reported.
    if (!Stopped)
        NotifyError(message);
    Stopped = true;
    Failed = true;
}

void TzrReg::NotifyInterrupted(TTransferText text) const
{
    QString message = TransferText(text);
    if (TimedOut)
        message += QLatin1Char('\n') + TransferText(kTextNoAnswer).arg(SecondsText(ReceiveLimit));
    if (TargetSaved)
        message += QLatin1Char('\n') + TransferText(kTextPartialKept).arg(DataFile.FileName());
    NotifyError(message);
}

QString TzrReg::LineErrorReason() const
{
    QString reason = mLink.ErrorString();
    // The line names its device; the messages name it already.
    const QString device = mSettings.Device + QStringLiteral(": ");
    // A reason that begins with the device name and ": " loses that prefix, which the caller's
    // message already names.
    if (!mSettings.Device.isEmpty() && reason.startsWith(device))
        reason.remove(0, device.size());
    return SystemReasonText(reason);
}

bool TzrReg::BeginOperation()
{
    if (mBusy) {
        NotifyWarning(TransferText(kTextOperationRunning));
        return false;
    }
    // Stopped and Failed are not cleared here; Download clears them itself.
    mBusy = true;
    TimedOut = false;
    TargetSaved = false;
    ResetBytesWithoutData();
    mLineBreak = 0;
    mSecondOfLineBreak = false;
    return true;
}

bool TzrReg::CountByteWithoutData(std::uint8_t byte)
{
    const TClock::TimePoint now = mClock.Now();
    // The first byte of a run without data starts the time measured by NoDataLimit.
    if (mBytesWithoutData++ == 0)
        mNoDataSince = now;
    if (IsDataByte(byte)) {  // judged once the dialogue has passed it over: it may begin a data line
        mUnjudgedByte = true;
        mUnjudgedAt = now;
        return true;
    }
    // A byte that is not data is judged at once against both limits.
    if (!CheckBytesWithoutData(now))
        return false;
    // A line ended: an empty line now and then is a slow instrument, not noise; the count bounds them.
    if (IsLineBreak(byte))
        mNoDataSince = now;
    return true;
}

bool TzrReg::CheckUnjudgedByte()
{
    if (!mUnjudgedByte)
        return true;
    mUnjudgedByte = false;
    return CheckBytesWithoutData(mUnjudgedAt);
}

bool TzrReg::CheckBytesWithoutData(TClock::TimePoint at)
{
    // With the defaults, the limit is 2 × 2 × 16384 = 65536, so the 65537th byte without data
    // fails. The time check fails once 60 s pass since the first such byte or the last line break.
    if (mBytesWithoutData > kMaxBytesWithoutData) {
        Fail(TransferText(kTextNoDataBytes).arg(kMaxBytesWithoutData));
        return false;
    }
    if (at - mNoDataSince > NoDataLimit) {
        Fail(TransferText(kTextNoDataTime).arg(SecondsText(NoDataLimit)));
        return false;
    }
    return true;
}

}  // namespace pelmora
