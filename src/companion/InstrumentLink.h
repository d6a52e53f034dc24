#pragma once

// One transfer of a data file between the computer and a total station over a serial line, line by
// line. The view creates a link on the user-interface thread; one worker thread then opens the data
// file and the port, runs the exchange and closes both. The serial line itself is made, opened and
// destroyed on that worker (OpenPort/ClosePort). Every wait looks at the stop token in short slices,
// so an abort ends it at once.

#include "companion/DeviceControl.h"
#include "companion/LinkResult.h"
#include "platform/AtomicSave.h"
#include "platform/Clock.h"
#include "platform/SerialLink.h"

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace movrel {

// Makes the serial line a link talks through; called on the worker thread.
using TSerialLinkFactory = std::function<std::unique_ptr<pelmora::TSerialLink>()>;

class CInstrumentLink
{
public:
    CInstrumentLink(QString dataFilePath, QString portName, TDeviceControl settings, std::uint8_t checkBase);
    virtual ~CInstrumentLink();
    CInstrumentLink(const CInstrumentLink&) = delete;
    CInstrumentLink& operator=(const CInstrumentLink&) = delete;

    // Each returns a TLinkResult.
    virtual int OpenPort();
    virtual int SendLine() = 0;
    virtual int ReceiveLine() = 0;
    virtual int AwaitRequest() = 0;
    virtual int ReceiveHandshake() = 0;
    virtual int ReadReply() { return kLinkDone; }
    virtual int ClosePort();

    int OpenDataFileForReading();
    // Receives into a temporary file beside the data file, which takes the data file's place at
    // CloseDataFile. An existing data file in a folder where no file can be made is written over in
    // place at CloseDataFile instead.
    int OpenDataFileForWriting();
    // A received file takes the old one's place when the transfer came to its end (`complete`: the
    // instrument's end of data) or brought data; one that stopped before any data leaves the old file
    // as it was. kLinkFileError (with the reason in FileErrorText) when the file could not be put in
    // place whole.
    int CloseDataFile(bool complete);
    // After CloseDataFile: true when a received file was put in place although the transfer stopped
    // before its end (aborted, broken off, timed out), so that it holds only ReceivedLines().
    bool LeftIncompleteFile() const { return mLeftIncomplete; }
    // The lines written into the received file so far (a line end is CR LF, LF or CR; a last line
    // without one counts too).
    unsigned ReceivedLines() const { return mLineEnds + (mInsideLine ? 1 : 0); }

    // 0 the DC1-Z protocol, 1 non-protocol (raw lines, no check characters, no replies).
    int NonProtocol = 0;

    // Set before the worker starts; the defaults are the real serial line and the machine's clock.
    void SetSerialLinkFactory(TSerialLinkFactory factory) { mFactory = std::move(factory); }
    void SetClock(pelmora::TClock& clock) { mClock = &clock; }
    void SetTimings(const TLinkTimings& timings) { mTimings = timings; }
    const TLinkTimings& Timings() const { return mTimings; }
    // Set by the worker: a stop request ends every wait as if the time had run out.
    void SetStopToken(std::stop_token stop) { mStop = std::move(stop); }

    const QString& DataFilePath() const { return mDataFilePath; }
    // The text of the last data-file error (for the dialog to show); empty when there was none.
    const QString& FileErrorText() const { return mFileErrorText; }
    // Why the port failed (open, set-up, read or write), for diagnostics.
    const QString& PortErrorText() const { return mPortErrorText; }

protected:
    enum class TRead { Byte, Silence, Failed };
    using TimePoint = pelmora::TClock::TimePoint;

    TimePoint Now() const { return mClock->Now(); }
    TimePoint After(std::chrono::milliseconds span) const { return Now() + span; }
    bool Stopped() const { return mStop.stop_requested(); }

    // The next byte, waiting until `deadline` at most (in slices, ending early on a stop).
    TRead NextByte(TimePoint deadline, char& byte);
    // The next byte within `wait`: kLinkDone with it, `onSilence` when none came, kLinkLineFailed when
    // the line failed.
    int ByteWithin(std::chrono::milliseconds wait, int onSilence, char& byte);
    // A byte that has already arrived, without waiting.
    TRead ByteNow(char& byte);
    // A byte read too far, handed out first by the next read.
    void HoldByte(char byte) { mHeldByte = byte; }
    // False (with the reason kept) when the bytes could not be written.
    bool Write(std::string_view bytes);

    // The text followed by its check character and CR LF.
    std::string CheckedLine(std::string_view text) const;

    // Writes `checkedLine`, then waits for the reply: ACK gives `acked`, CAN kLinkCancelled, NAK sends
    // the line again; every wait lasts `window`, and once `limit` has passed since the first write,
    // `timedOut`. A failed write or read: kLinkLineFailed.
    int SendAndAwaitReply(const std::string& checkedLine, std::chrono::milliseconds window,
                          std::chrono::milliseconds limit, int acked, int timedOut);

    // Receives one checked line in attempts of the attempt window until `deadline`; a bad line is
    // answered with NAK. kLinkDone with the text, kLinkEndOfData on SUB, `timedOut`, kLinkLineFailed.
    int ReceiveCheckedLine(TimePoint deadline, int timedOut, std::string& text);

    // Writes SUB: kLinkFileSent, or kLinkLineFailed.
    int SendEndOfData();
    // Acknowledges what came before, receives one checked line and stores its text with CR LF.
    int ReceiveLineIntoFile();
    // Writes ENQ once and receives the first checked line within the handshake limit (kLinkNoRequest).
    int ReceiveFirstLine(std::string& text);

    // The next line of the data file without its line end (LF or CR LF; a last line without one is
    // whole). kLinkDone, kLinkFileSent at the end of the file (nothing read), or kLinkFileError.
    int ReadDataLine(std::string& text);
    int WriteData(std::string_view bytes);  // kLinkDone or kLinkFileError

private:
    enum class TAttempt { Accepted, Rejected, EndOfData, Failed };
    TAttempt ReceiveAttempt(TimePoint deadline, std::string& text);
    int FileFailure(int result);
    int ReceivedFileFailure(int result);
    void CountLines(std::string_view bytes);

    QString mDataFilePath;
    QString mPortName;
    TDeviceControl mSettings;
    std::uint8_t mCheckBase;
    QFile mDataFile;                      // a file being sent
    pelmora::TAtomicFile mReceivedFile;   // a file being received
    std::unique_ptr<pelmora::TSerialLink> mPort;
    TSerialLinkFactory mFactory;
    pelmora::TClock* mClock;
    TLinkTimings mTimings;
    std::stop_token mStop;
    std::optional<char> mHeldByte;
    QString mFileErrorText;
    QString mPortErrorText;
    unsigned mLineEnds = 0;     // of the received file
    bool mInsideLine = false;   // bytes received after its last line end
    bool mAfterCr = false;      // its last byte was CR (an LF next ends no further line)
    bool mLeftIncomplete = false;
};

}  // namespace movrel
