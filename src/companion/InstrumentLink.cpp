/*
 * Carries the serial exchange that protocol subclasses build on. NextByte is the single read path:
 * it first hands out a byte put back by HoldByte, then waits in slices that check the stop token.
 * On top of it, SendAndAwaitReply writes a checked line and handles ACK, NAK and CAN.
 * ReceiveCheckedLine reads lines, checks their last character and answers bad ones with NAK until
 * SUB, a valid line or the deadline. A file being sent is read through QFile. A received file goes
 * into an atomic file, whose line count is kept across writes by CountLines.
 */
#include "companion/InstrumentLink.h"

#include "companion/FileError.h"
#include "companion/SerialSettingsMapping.h"
#include "platform/QtSerialLink.h"

#include <algorithm>

namespace movrel {
namespace {

using std::chrono::milliseconds;

// No line of an instrument comes near this; longer runs are cut (files) or rejected (checked lines).
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// Bytes left over from an earlier session that opening the port discards, at most.
constexpr int kMaxStaleBytes = 64 * 1024;

// Settings the line cannot be set up with.
bool Refused(const TDeviceControl& block)
{
    // A baud rate must be positive and a byte must have 5 to 8 bits.
    return block.BaudRate <= 0 || block.ByteSize < 5 || block.ByteSize > 8;
}

}  // namespace

CInstrumentLink::CInstrumentLink(QString dataFilePath, QString portName, TDeviceControl settings,
                                 std::uint8_t checkBase)
    : mDataFilePath(std::move(dataFilePath)),
      mPortName(std::move(portName)),
      mSettings(settings),
      mCheckBase(checkBase),
      mClock(&pelmora::SystemClock())
{
}

CInstrumentLink::~CInstrumentLink() = default;

int CInstrumentLink::OpenPort()
{
    // Opening again first closes any port left open.
    ClosePort();
    if (Refused(mSettings)) {
        mPortErrorText = QStringLiteral("%1: settings refused").arg(mPortName);
        return kLinkPortNotSetUp;
    }
    // Without a factory the Qt serial line is used.
    mPort = mFactory ? mFactory() : std::make_unique<pelmora::TQtSerialLink>();
    if (!mPort->Open(LineSettingsOf(mSettings, mPortName))) {
        mPortErrorText = mPort->ErrorString();
        mPort.reset();
        return kLinkPortNotOpened;
    }
    // Whatever an earlier session left in the line is not part of this transfer.
    std::uint8_t stale = 0;
    // Draining is bounded, so a line that never falls silent cannot hold up opening; it also stops
    // at the first failed read.
    for (int i = 0; i < kMaxStaleBytes && mPort->ByteReady() && mPort->ReadByte(stale); ++i) {
    }
    // A byte held back in an earlier session must not reach this one.
    mHeldByte.reset();
    return kLinkDone;
}

int CInstrumentLink::ClosePort()
{
    if (mPort) {
        mPort->Close();
        mPort.reset();
    }
    return kLinkDone;
}

int CInstrumentLink::OpenDataFileForReading()
{
    mDataFile.setFileName(mDataFilePath);
    return mDataFile.open(QIODevice::ReadOnly) ? kLinkDone : FileFailure(kLinkFileNotOpened);
}

int CInstrumentLink::OpenDataFileForWriting()
{
    // Line counts restart for each received file.
    mLineEnds = 0;
    mInsideLine = mAfterCr = mLeftIncomplete = false;
    mReceivedFile.SetFileName(mDataFilePath);
    mReceivedFile.SetWriteInPlaceWhenFolderIsLocked(true);
    return mReceivedFile.Open() ? kLinkDone : ReceivedFileFailure(kLinkFileNotOpened);
}

int CInstrumentLink::CloseDataFile(bool complete)
{
    if (mDataFile.isOpen())
        mDataFile.close();
    if (!mReceivedFile.IsOpen())
        return kLinkDone;
    // A stopped transfer with no bytes keeps the old file. A complete one commits even when empty.
    if (!complete && mReceivedFile.Written() == 0) {
        mReceivedFile.Discard();
        return kLinkDone;
    }
    if (!mReceivedFile.Commit())
        return ReceivedFileFailure(kLinkFileError);
    // Set only once the commit succeeded.
    mLeftIncomplete = !complete;
    return kLinkDone;
}

int CInstrumentLink::FileFailure(int result)
{
    // The reason is attached only when QFile reports an error; an empty readLine without one gets
    // only the cause.
    const QString reason = mDataFile.error() == QFileDevice::NoError ? QString() : mDataFile.errorString();
    const int cause = FileErrorCause(mDataFile.error(), mDataFilePath, TFileAccess::Reading);
    mFileErrorText = ReportFileException({cause, mDataFilePath}, reason);
    return result;
}

int CInstrumentLink::ReceivedFileFailure(int result)
{
    mFileErrorText = WrittenFileFailure(mReceivedFile, mDataFilePath);
    return result;
}

void CInstrumentLink::CountLines(std::string_view bytes)
{
    for (const char byte : bytes) {
        // CR always ends a line, and LF does unless it follows CR. Example: "a\r\nb\n" counts 2
        // ends, and "a\rb" counts 1 end plus the open line "b". The state persists between calls,
        // so a CR LF split across two writes still counts once.
        const bool lineEnd = byte == kCr || (byte == kLf && !mAfterCr);
        mLineEnds += lineEnd ? 1 : 0;
        mInsideLine = byte != kCr && byte != kLf;
        mAfterCr = byte == kCr;
    }
}

int CInstrumentLink::ByteWithin(milliseconds wait, int onSilence, char& byte)
{
    switch (NextByte(After(wait), byte)) {
    case TRead::Failed:
        return kLinkLineFailed;
    case TRead::Silence:
        return onSilence;
    case TRead::Byte:
        break;
    }
    return kLinkDone;
}

CInstrumentLink::TRead CInstrumentLink::NextByte(TimePoint deadline, char& byte)
{
    // A held byte is returned at once, whatever the deadline.
    if (mHeldByte) {
        byte = *mHeldByte;
        mHeldByte.reset();
        return TRead::Byte;
    }
    if (!mPort)
        return TRead::Failed;
    for (;;) {
        if (Stopped())
            return TRead::Silence;
        // The wait is at most one Slice, so the stop token is checked that often. A deadline
        // already past gives a zero wait, a single poll.
        const auto left = std::chrono::ceil<milliseconds>(deadline - Now());
        const auto wait = std::clamp(left, milliseconds::zero(), mTimings.Slice);
        std::uint8_t received = 0;
        switch (mPort->WaitForByte(wait)) {
        case pelmora::TLinkWait::ByteReady:
            // A failed read after ByteReady leaves the switch and is reported as a line failure.
            if (!mPort->ReadByte(received))
                break;
            byte = static_cast<char>(received);
            return TRead::Byte;
        case pelmora::TLinkWait::TimedOut:
            // A slice that timed out before the deadline just waits again.
            if (Now() >= deadline)
                return TRead::Silence;
            continue;
        case pelmora::TLinkWait::Failed:
            break;
        }
        mPortErrorText = mPort->ErrorString();
        return TRead::Failed;
    }
}

CInstrumentLink::TRead CInstrumentLink::ByteNow(char& byte)
{
    // With a held byte NextByte returns before using the deadline.
    if (mHeldByte)
        return NextByte(TimePoint{}, byte);
    std::uint8_t received = 0;
    // No port reads as silence here, while NextByte reports it as a failure.
    if (!mPort || !mPort->ByteReady() || !mPort->ReadByte(received))
        return TRead::Silence;
    byte = static_cast<char>(received);
    return TRead::Byte;
}

bool CInstrumentLink::Write(std::string_view bytes)
{
    if (mPort && mPort->Write(bytes, mTimings.WriteLimit))
        return true;
    mPortErrorText = mPort ? mPort->ErrorString() : QStringLiteral("%1: not open").arg(mPortName);
    return false;
}

std::string CInstrumentLink::CheckedLine(std::string_view text) const
{
    std::string line(text);
    // The check character covers only the text, not the line end.
    line += CheckCharacter(text, mCheckBase);
    line += kCr;
    line += kLf;
    return line;
}

int CInstrumentLink::SendAndAwaitReply(const std::string& checkedLine, milliseconds window, milliseconds limit,
                                       int acked, int timedOut)
{
    if (!Write(checkedLine))
        return kLinkLineFailed;
    // The overall limit runs from the first write; resending after NAK does not reset it.
    const auto giveUp = After(limit);
    for (;;) {
        char reply = 0;
        switch (NextByte(After(window), reply)) {
        case TRead::Failed:
            return kLinkLineFailed;
        case TRead::Silence:
            // Silence within the limit waits another window unless a stop was asked for.
            if (Now() >= giveUp || Stopped())
                return timedOut;
            continue;
        case TRead::Byte:
            break;
        }
        if (reply == kAck)
            return acked;
        if (reply == kCan)
            return kLinkCancelled;
        // Before the limit, bytes other than ACK, CAN and NAK are ignored.
        if (Now() >= giveUp)  // a peer that only chatters gives up like a silent one
            return timedOut;
        if (reply == kNak && !Write(checkedLine))
            return kLinkLineFailed;
    }
}

CInstrumentLink::TAttempt CInstrumentLink::ReceiveAttempt(TimePoint deadline, std::string& text)
{
    std::string line;
    bool tooLong = false;
    for (;;) {
        char byte = 0;
        switch (NextByte(deadline, byte)) {
        case TRead::Failed:
            return TAttempt::Failed;
        case TRead::Silence:
            return TAttempt::Rejected;
        case TRead::Byte:
            break;
        }
        // SUB ends the data even in the middle of a line, whose bytes are dropped.
        if (byte == kSub)
            return TAttempt::EndOfData;
        if (byte == kLf)
            break;
        // Bytes past the limit are dropped but reading goes on to the LF, so the next line starts
        // in step; the line is then rejected.
        if (line.size() < kMaxLineBytes)
            line += byte;
        else
            tooLong = true;
    }
    // Both LF and CR LF line ends are accepted.
    if (!line.empty() && line.back() == kCr)
        line.pop_back();
    if (line.empty() || tooLong)
        return TAttempt::Rejected;
    // Example: "ABCx" is split into the text "ABC" and the check 'x', which must equal
    // CheckCharacter("ABC").
    const char check = line.back();
    line.pop_back();
    if (check != CheckCharacter(line, mCheckBase))
        return TAttempt::Rejected;
    text = std::move(line);
    return TAttempt::Accepted;
}

int CInstrumentLink::ReceiveCheckedLine(TimePoint deadline, int timedOut, std::string& text)
{
    for (;;) {
        // Each attempt has its own window, so the overall deadline is checked only between
        // attempts and can be passed by up to one window.
        switch (ReceiveAttempt(After(mTimings.AttemptWindow), text)) {
        case TAttempt::Accepted:
            return kLinkDone;
        case TAttempt::EndOfData:
            return kLinkEndOfData;
        case TAttempt::Failed:
            return kLinkLineFailed;
        case TAttempt::Rejected:
            break;
        }
        if (Stopped())
            return timedOut;
        // The NAK goes out before the deadline check, so even the last bad line is answered.
        if (!Write(std::string_view(&kNak, 1)))
            return kLinkLineFailed;
        if (Now() >= deadline)
            return timedOut;
    }
}

int CInstrumentLink::SendEndOfData()
{
    return Write(std::string_view(&kSub, 1)) ? kLinkFileSent : kLinkLineFailed;
}

int CInstrumentLink::ReceiveLineIntoFile()
{
    // ACK confirms the previous line or the handshake and asks for the next.
    if (!Write(std::string_view(&kAck, 1)))
        return kLinkLineFailed;
    std::string text;
    const int result = ReceiveCheckedLine(After(mTimings.ReceiveLimit), kLinkReceiveTimeOut, text);
    if (result != kLinkDone)
        return result;
    // Stored with CR LF whatever line end the instrument used.
    text += "\r\n";
    const int stored = WriteData(text);
    return stored == kLinkDone ? kLinkLineReceived : stored;
}

int CInstrumentLink::ReceiveFirstLine(std::string& text)
{
    // ENQ goes out only once; later bad lines get NAK from ReceiveCheckedLine.
    if (!Write(std::string_view(&kEnq, 1)))
        return kLinkLineFailed;
    return ReceiveCheckedLine(After(mTimings.HandshakeLimit), kLinkNoRequest, text);
}

int CInstrumentLink::ReadDataLine(std::string& text)
{
    text.clear();
    if (mDataFile.atEnd())
        return kLinkFileSent;
    // At most kMaxLineBytes bytes per read, so a longer line is sent in pieces.
    QByteArray line = mDataFile.readLine(kMaxLineBytes);
    // An empty read when not at the end means a read error.
    if (line.isEmpty())
        return FileFailure(kLinkFileError);
    // Only LF or CR LF is stripped; a CR alone stays in the text.
    if (line.endsWith(kLf)) {
        line.chop(1);
        if (line.endsWith(kCr))
            line.chop(1);
    }
    text.assign(line.constData(), std::size_t(line.size()));
    return kLinkDone;
}

int CInstrumentLink::WriteData(std::string_view bytes)
{
    if (!mReceivedFile.Write(bytes))
        return ReceivedFileFailure(kLinkFileError);
    // Lines are counted only after the bytes were written.
    CountLines(bytes);
    return kLinkDone;
}

}  // namespace movrel
