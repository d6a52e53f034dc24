#pragma once

// The engine that talks to total stations and data recorders over a serial line: its state, the
// primitives every dialogue is built from (send a text, receive a byte with a time limit, read a reply
// line, check characters, pauses) and the common frame of a download. The dialogues of the protocols
// live one family per file (DownloadProtocols*.cpp) and are found through the table of
// DownloadProtocols.h. Everything runs on the user-interface thread: waits pump events so that Stop works.

#include "model/RecorderRec.h"
#include "platform/AtomicSave.h"
#include "platform/Clock.h"
#include "platform/SerialLink.h"
#include "transfer/JobList.h"
#include "transfer/TransferMessages.h"
#include "transfer/UploadSource.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// Called with each line received (or sent); the dialogs show it.
using TLineReadEvent = std::function<void(const std::string& line)>;
// Called with the share of a job transferred so far, 0 to 100; the dialogs move their progress bar.
using TProgressEvent = std::function<void(int percent)>;

// What the recorder and data-format tables say about the active configuration.
struct TProtocolSelection
{
    int Protocol = 0;       // recorder line, columns 41-42: chooses the dialogue
    int SubOption = 0;      // recorder line, columns 44-45
    int FormatType = 0;     // data-format line, columns 41-42
    int FormatSubtype = 0;  // data-format line, columns 44-45
};

// What the download dialog asks for.
struct TDownloadJob
{
    QString FileName;    // the target file
    int Value1 = 0;      // the three numbers of the dialog
    int Value2 = 0;
    int Value3 = 0;
    std::string JobName; // the text of the dialog's job list (8-bit)
    int JobObject = 0;   // the job object of the chosen entry, 0 when none
};

// What the upload dialog asks for.
struct TUploadJob
{
    QString FileName;     // the file to send
    int Value = 0;        // the job number of the dialog
    std::string JobName;  // the job or area text of the dialog (8-bit)
};

class TzrReg
{
public:
    static constexpr std::chrono::milliseconds kDefaultReceiveLimit{30000};
    // How often a refused line or request is asked for again before the transfer gives up.
    static constexpr int kMaxResends = 10;
    // The longest line taken from an instrument: no record comes near it, so a longer one is a
    // peer that never ends its line, and the transfer ends before it fills the memory.
    static constexpr std::size_t kMaxLineLength = 16384;
    // The most bytes the wait for one framed block takes, kept or not (a block has 136): beyond them
    // the line is sending without end. Above the line length, so a long run of data is a long line.
    static constexpr std::size_t kMaxBlockBytes = 2 * kMaxLineLength;
    // The most bytes a wait takes without any data among them (control bytes, empty lines): beyond
    // them the line brings nothing and the transfer ends. Above the block's bound, so a framed block
    // that never completes is told as such.
    static constexpr std::size_t kMaxBytesWithoutData = 2 * kMaxBlockBytes;
    // The most entries a job list takes, and the largest job a handheld may send: beyond them the
    // peer is sending without end, and the operation fails before it fills the memory or the disk.
    static constexpr std::size_t kMaxListEntries = 10000;
    static constexpr std::int64_t kMaxHandheldJobSize = std::int64_t(256) << 20;

    TzrReg(TSerialLink& link, TClock& clock);
    // Erases a record format sent to the instrument by this engine, then closes the line.
    ~TzrReg();
    TzrReg(const TzrReg&) = delete;
    TzrReg& operator=(const TzrReg&) = delete;

    // The dialogs' Stop and Exit buttons: sets or clears Stopped, then lets pending events run.
    void Stop(bool value = true);

    // Receives a job into job.FileName. True when the transfer ended normally; false when it was
    // refused, stopped, timed out or failed (the user has been told why). An instrument without an end
    // mark (protocol 41) ends normally by silence or Stop once it has sent a line; one that sent
    // nothing fails, saying so.
    bool Download(const TRecorderRec& recorder, const TDownloadJob& job, TLineReadEvent onLine = {});

    // Sends job.FileName to the instrument (UploadFrame.cpp). True when the whole file went out and
    // the instrument took it; false when it was refused, stopped, timed out or failed (the user has
    // been told why).
    bool Upload(const TRecorderRec& recorder, const TUploadJob& job, TLineReadEvent onLine = {});

    // --- Job lists and deletion (JobListing.cpp, InstrumentJobs.cpp, JobDeletion.cpp) ---

    // Fills `list` with the jobs and areas (`withJobs`) or the areas only of the instrument; `listAll`
    // keeps the empty job slots of protocol 10. False when the listing was stopped or timed out (the
    // list keeps what came before) or could not start.
    bool ListJobs(const TRecorderRec& recorder, bool withJobs, TJobList& list, bool listAll = false);
    // Deletes an entry of the list from the instrument; true when it was deleted.
    bool DeleteJob(const TRecorderRec& recorder, const std::string& jobName, int jobObject);

    // Download, Upload, ListJobs and DeleteJob run one at a time: one started while another runs (from
    // an event let through by its waits) is refused, saying so, and leaves the running one alone.
    bool Busy() const { return mBusy; }

    bool ListInstrumentJobs(const TRecorderRec& recorder, TJobList& list, bool listAll);  // protocol 10
    bool EraseInstrumentJob(const TRecorderRec& recorder, int jobObject);                // protocols 9, 10
    bool ListJobsCE(TJobList& list);                      // protocol 1, sub-option 4: the handheld's folder
    bool DeleteJobCE(const std::string& jobName);
    bool DeleteRecorderJob(const TRecorderRec& recorder, const std::string& jobName);  // protocol 1 family

    // --- The handheld field software, protocol 46 (HandheldJobExchange.cpp) ---

    bool ListHandheldJobs(const TRecorderRec& recorder, TJobList& list);
    // Receives the job `jobName` (an entry of its list) of `size` bytes (0 when unknown) into a binary file.
    bool ReceiveHandheldJob(const TRecorderRec& recorder, const QString& fileName, int size, const std::string& jobName);
    // Sends a binary job file as the job `jobName`.
    bool SendHandheldJob(const TRecorderRec& recorder, const QString& fileName, const std::string& jobName);

    // --- The primitives of the dialogues ---

    // The protocol of the recorder and the type of its data format; nullopt (with an error shown)
    // when either id is not in its table or a column is not a number.
    static std::optional<TProtocolSelection> SelectProtocol(const TRecorderRec& recorder);

    // Maps the recorder configuration onto the line settings (Settings()); parity and stop bits that
    // the configuration does not name keep their previous values.
    void SetupPort(const TRecorderRec& recorder);
    const TSerialSettings& Settings() const { return mSettings; }
    // SetupPort, then opens the line; false (Stopped set, error shown) when it cannot be opened.
    bool OpenPort(const TRecorderRec& recorder);
    void ClosePort();

    // Sends the bytes as they are; nothing when Stopped. A line that cannot write stops the transfer.
    // What comes next answers what was sent: the bytes without data are counted afresh.
    void SendText(std::string_view text);
    // Answers a line the instrument sent (ACK, NAK, "?", "#", the ENQ that asks for the next line), as
    // SendText, but the bytes without data go on counting: empty lines, each answered, still end.
    void SendAnswer(std::string_view text);
    // Waits for one byte; 0 when Stopped, when nothing came within ReceiveLimit (Stopped is then set)
    // or when the line failed (Stopped set, error shown).
    std::uint8_t ReceiveByte();
    // Waits at most `limit` for one byte; nothing when none came (Stopped stays as it was), when
    // Stopped, or when the line failed or brings no data (Stopped set, error shown).
    std::optional<std::uint8_t> ReceiveByteWithin(std::chrono::milliseconds limit);
    // Whether a byte is waiting, without waiting.
    bool CharReady();
    // Hands a line to OnLine.
    void LineOut(const std::string& line);
    // Hands the share done, `done` of `total` in percent (rounded, at most 100), to OnProgress; a
    // total of 0 or less shows 0.
    void Progress(std::int64_t done, std::int64_t total);

    // XOR of the first 129 bytes, as three decimal digits ("000" to "255").
    static std::string BlockCheck(std::string_view block);
    // Sum of the bytes modulo 64, plus 32; with `variant`, plus 12 (mode 0) or plus 76 (mode 1).
    static char CheckChar(std::string_view line, int mode, bool variant);

    // --- Reply readers ---

    // Receives into `line` (cleared first) the bytes of a line (IsLineByte) until the line ends
    // (EndsLine), a byte of `extraEnds` comes or Stopped; bytes of `kept` are kept although they are
    // control bytes. Returns the byte that ended the line, 13 for every line break, 0 when Stopped.
    std::uint8_t ReadReplyLine(std::string& line, std::string_view extraEnds = {}, std::string_view kept = {});
    // A byte a received line keeps: above 31, and the tab, which separates the fields of many lists.
    static bool IsLineByte(std::uint8_t byte) { return byte > 31 || byte == '\t'; }
    static bool IsLineBreak(std::uint8_t byte) { return byte == 13 || byte == 10; }
    // Whether `byte`, the byte just received, ends a line: CR, LF, CR LF and LF CR each end one, so the
    // second byte of such a pair ends none (it is not kept either).
    bool EndsLine(std::uint8_t byte) const { return IsLineBreak(byte) && !mSecondOfLineBreak; }
    // Appends a received byte to `line` (DataArrived when it is a data byte); false (Stopped set,
    // error shown) when the line would grow past kMaxLineLength.
    bool AppendToLine(std::string& line, char byte);
    // Data is what lies above the blank: blanks and control bytes, kept in a line or not, are none.
    static bool IsDataByte(std::uint8_t byte) { return byte > 32; }
    static bool HoldsData(std::string_view line);
    // A received byte was kept as data: the bytes without data counted so far start again. Every
    // receive counts its byte; sending a request (not an answer) starts the count again too.
    void DataArrived() { ResetBytesWithoutData(); }
    // Appends an entry to a job list; false (Stopped set, error shown) when the list is full.
    bool AddListEntry(TJobList& list, TJobEntry entry);
    // Receives and drops bytes up to the end of the line (EndsLine).
    void SkipToCR();
    // Takes every byte already waiting; the last one, 0 when none was.
    std::uint8_t Drain();

    // Writes a received line and CR LF into DataFile, then hands it to OnLine.
    void WriteLine(const std::string& line);
    // Writes the line the instrument left without its end when it fell silent or Stop was pressed,
    // when it holds data: what came is kept. A fault keeps nothing of the line it cut.
    void WriteCutLine(const std::string& line);
    // The line that ends the job: shown, not stored. When the instrument fell silent right after it,
    // without the line end, the job still ended with its mark and is whole.
    void EndAtMarkLine(const std::string& line);
    // The job's end mark came (a line, or a byte such as ETX): a silence that cut what followed it
    // interrupts nothing.
    void EndAtMark();
    // Only the file part of WriteLine.
    void WriteToFile(std::string_view line);

    // Sends a line of the file being uploaded and CR LF, then hands the line to OnLine.
    void SendLine(const std::string& line);
    // The next line of the file being uploaded; false at its end.
    bool ReadSourceLine(std::string& line) { return mSource.Next(line); }
    const TUploadSource& Source() const { return mSource; }

    // Instruments with slash commands (protocol 10): "c" puts them into command mode; they answer
    // with a line and need two seconds before the next command.
    void EnterCommandMode();
    // Blocks for a fixed time; no events are processed. Returns at once when Stopped.
    void Pause(std::chrono::milliseconds duration);

    // The line and the clock, for dialogues that run a protocol of their own on them (Kermit).
    TSerialLink& Link() { return mLink; }
    TClock& Clock() { return mClock; }

    // A fault of the line, the file or the protocol: shows the message as an error (unless the
    // transfer was already stopped) and sets Stopped and Failed.
    void Fail(const QString& message);
    // Shows that the operation was interrupted (`text`: text 16 or 19), and why when the instrument
    // fell silent, and where what came before is kept when the target was saved.
    void NotifyInterrupted(TTransferText text) const;
    // The reason of the line's last failure, without the device it names, in the program's language.
    QString LineErrorReason() const;

    // --- State ---

    bool Stopped = false;
    // Stopped by a fault (Fail), not by silence or Stop; cleared when a download starts.
    bool Failed = false;
    // Stopped because the instrument said nothing within ReceiveLimit; cleared when an operation starts.
    bool TimedOut = false;
    // The target file of the last download was put in place: all of the job, or what came before an
    // interruption. Cleared when an operation starts.
    bool TargetSaved = false;
    TLineReadEvent OnLine;
    TProgressEvent OnProgress;
    bool FormatUploaded = false;  // a record format was sent to the instrument; erased at destruction
    int FormatIndex = -1;         // record format chosen on the instrument for this download, -1 none
    int FormatSlot = -1;          // the instrument's slot the sent format went into: the one erased
    int FormatProtocol = 0;       // protocol (9 or 10) under which the format was sent
    TRecorderRec FormatRecorder;  // recorder configuration under which the format was sent
    TAtomicFile DataFile;         // the target file of a download, in place once it ends

    // The longest silence a receive waits for; tests shorten or lengthen it.
    std::chrono::milliseconds ReceiveLimit = kDefaultReceiveLimit;
    // How long a write may take to leave the machine.
    std::chrono::milliseconds WriteLimit = kDefaultReceiveLimit;
    // The longest time one framed block may take once its first byte has come (protocols 28-31).
    std::chrono::milliseconds BlockLimit = kDefaultReceiveLimit;
    // The longest time bytes may keep coming without data and without ending a line, once the first
    // of them has come (each is within ReceiveLimit of the last, so silence alone never reaches it).
    // A line break starts it again: empty lines at a slow instrument's pace are bounded only in number.
    std::chrono::milliseconds NoDataLimit = 2 * kDefaultReceiveLimit;

    // The folder through which the handheld's files are reached (protocol 1, sub-option 4): the
    // device mounted on this machine or a folder the user chose. Empty when none is set.
    QString HandheldFolder;

    // Marks an operation of the four public ones as running; false (the user told) when one already
    // runs. Each started one is ended with EndOperation (TOperationScope, OperationScope.h).
    bool BeginOperation();
    void EndOperation() { mBusy = false; }

private:
    // Sends the bytes; false (Stopped set, error shown) when the line cannot write.
    bool Transmit(std::string_view text);
    // Counts a received byte as one without data until DataArrived says otherwise; false (Failed,
    // the user told that the instrument sends no data) when too many came or for too long. A byte
    // that may be data is judged only once the dialogue has passed it over (CheckUnjudgedByte), so
    // the first byte of a data line never ends the transfer.
    bool CountByteWithoutData(std::uint8_t byte);
    // Judges the byte that may have been data, when the dialogue asks for the next one without having
    // taken it as data.
    bool CheckUnjudgedByte();
    bool CheckBytesWithoutData(TClock::TimePoint at);
    // Follows the line breaks of the bytes received (EndsLine).
    void NoteLineBreak(std::uint8_t byte);
    void ResetBytesWithoutData()
    {
        mBytesWithoutData = 0;
        mUnjudgedByte = false;
    }
    // Runs the download; `endsBySilence` tells whether the protocol has no end mark.
    bool RunDownload(const TRecorderRec& recorder, const TDownloadJob& job, bool& endsBySilence);
    // Protocol 1, sub-option 4: copies the job from the handheld's folder; opens no serial line.
    bool DownloadCE(const QString& fileName, const std::string& jobName);
    bool CreateTarget(const QString& fileName);
    bool RunUpload(const TRecorderRec& recorder, const TUploadJob& job);
    // Protocol 1, sub-option 4: copies the file into the handheld's folder; opens no serial line.
    bool UploadCE(const QString& fileName, const std::string& jobName);
    // Puts the target file in place once the dialogue is over: always after a transfer that ended
    // normally; after a failed or stopped one only when a line of data came and `keepPartial` (lines
    // received before a failure are the surveyor's; empty lines and half a binary job are nothing).
    // Otherwise the old file stays.
    // A file that cannot be saved is shown with the system's reason and stops the transfer.
    void FinishTarget(bool keepPartial);
    // The job and area listing of the protocol 1 family and of every code without a listing of its own.
    bool ListRecorderJobs(const TRecorderRec& recorder, int subOption, bool withJobs, TJobList& list);

    TSerialLink& mLink;
    TClock& mClock;
    TSerialSettings mSettings;
    TUploadSource mSource;          // the file being uploaded
    std::size_t mDataLinesWritten = 0;  // lines holding more than blanks written by the current download
    std::size_t mBytesWithoutData = 0;  // received since data last came or something was sent
    TClock::TimePoint mNoDataSince;     // when the first of them came, or the last line break among them
    bool mUnjudgedByte = false;         // the last byte counted may be data: judged at the next receive
    TClock::TimePoint mUnjudgedAt;      // when it came
    std::uint8_t mLineBreak = 0;        // the CR or LF just received that ended a line, else 0
    bool mSecondOfLineBreak = false;    // the byte just received completes the pair mLineBreak began
    bool mBusy = false;             // one of the four operations runs
};

}  // namespace pelmora
