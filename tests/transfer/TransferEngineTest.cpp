#include "TransferFixture.h"

#include "model/AppContext.h"
#include "platform/AtomicSave.h"
#include "platform/EventPump.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>

#include <chrono>

namespace pelmora::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(BlockCheckTest, XorOfTheFirst129BytesAsThreeDigits)
{
    struct Row
    {
        const char* name;
        std::string block;
        std::string check;
    };
    const Row rows[] = {
        {"empty", "", "000"},
        {"one byte 7", "\x07", "007"},
        {"one byte 123", "{", "123"},
        {"one byte 255", "\xff", "255"},
        {"pair cancels", "AA", "000"},
        {"A and B", "AB", "003"},
        {"129 counted", Repeat('A', 128) + "1", "049"},
        {"200 bytes, only 129 count", Repeat('A', 128) + "1" + Repeat('Z', 71), "049"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TzrReg::BlockCheck(row.block), row.check) << row.name;
}

TEST(CheckCharTest, SumModulo64PlusTheOffsetOfTheMode)
{
    struct Row
    {
        const char* name;
        std::string line;
        int mode;
        bool variant;
        int code;
    };
    const Row rows[] = {
        {"A plain", "A", 0, false, 33},
        {"A variant mode 0", "A", 0, true, 13},
        {"A variant mode 1", "A", 1, true, 77},
        {"A plain ignores mode", "A", 1, false, 33},
        {"empty", "", 0, false, 32},
        {"high bytes count unsigned", "\xff\xff", 0, false, (255 + 255) % 64 + 32},
        {"variant mode 1 reaches 139", "?", 1, true, 63 + 76},
    };
    for (const Row& row : rows)
        EXPECT_EQ(static_cast<std::uint8_t>(TzrReg::CheckChar(row.line, row.mode, row.variant)), row.code) << row.name;
}

using TransferEngineTest = TransferFixture;

TEST_F(TransferEngineTest, SetupPortMapsTheConfigurationAndKeepsWhatItDoesNotName)
{
    mArea->SetSerialDevicePath(3, QStringLiteral("/dev/ttyUSB7"));
    TRecorderRec recorder = Recorder(3);
    recorder.ComPort = 3;
    recorder.Baud = 19200;
    recorder.Parity = kParityOdd;
    recorder.DataBits = 8;
    recorder.StopBits = 2;
    recorder.DtrDsr = 0;
    recorder.RtsCts = 1;
    recorder.XonXoffTransmit = 1;
    recorder.XonXoffReceive = 0;
    recorder.XonChar = 0x111;
    recorder.XoffChar = 0x13;
    mReg->SetupPort(recorder);
    const TSerialSettings& settings = mReg->Settings();
    EXPECT_EQ(settings.Device, QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(settings.Baud, 19200);
    EXPECT_EQ(settings.Parity, TSerialParity::Odd);
    EXPECT_EQ(settings.DataBits, 8);
    EXPECT_EQ(settings.StopBits, 2);
    EXPECT_FALSE(settings.Dtr);
    EXPECT_TRUE(settings.Rts);
    EXPECT_TRUE(settings.XonXoffTransmit);
    EXPECT_FALSE(settings.XonXoffReceive);
    EXPECT_EQ(settings.XonChar, 0x11);
    EXPECT_EQ(settings.XoffChar, 0x13);

    struct Row
    {
        const char* name;
        int parity;
        int stopBits;
        TSerialParity expectedParity;
        int expectedStopBits;
    };
    const Row rows[] = {
        {"none, one", kParityNone, 1, TSerialParity::None, 1},
        {"parity 3 and stop bits 0 keep the previous", 3, 0, TSerialParity::None, 1},
        {"even, two", kParityEven, 2, TSerialParity::Even, 2},
        {"parity 9 and stop bits 3 keep the previous", 9, 3, TSerialParity::Even, 2},
        {"odd", kParityOdd, 1, TSerialParity::Odd, 1},
    };
    for (const Row& row : rows) {
        recorder.Parity = static_cast<std::uint8_t>(row.parity);
        recorder.StopBits = static_cast<std::uint8_t>(row.stopBits);
        mReg->SetupPort(recorder);
        EXPECT_EQ(mReg->Settings().Parity, row.expectedParity) << row.name;
        EXPECT_EQ(mReg->Settings().StopBits, row.expectedStopBits) << row.name;
    }
}

TEST_F(TransferEngineTest, DownloadOpensTheLineWithDtrAndRtsOfTheConfiguration)
{
    mArea->SetSerialDevicePath(2, QStringLiteral("/dev/ttyUSB1"));
    for (const bool raised : {true, false}) {
        TRecorderRec recorder = Recorder(3);
        recorder.ComPort = 2;
        recorder.DtrDsr = raised;
        recorder.RtsCts = raised;
        mLink.PeerSends("END\r\n");
        ASSERT_TRUE(mReg->Download(recorder, TargetJob()));
        EXPECT_EQ(mLink.Settings().Device, QStringLiteral("/dev/ttyUSB1"));
        EXPECT_EQ(mLink.Settings().Dtr, raised);
        EXPECT_EQ(mLink.Settings().Rts, raised);
        EXPECT_FALSE(mLink.IsOpen()) << "the line is closed after the download";
    }
}

TEST_F(TransferEngineTest, SilenceOfMoreThanTheLimitInALineEndsWithInterruption)
{
    mLink.PeerSends("AB");
    mLink.PeerSends("C\r\nEND\r\n", seconds(31));
    EXPECT_FALSE(Download(3));
    EXPECT_TRUE(Shown(16));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_FALSE(mReg->Stopped) << "cleared for the next operation";
}

// An instrument that sends nothing leaves the earlier download as it was.
TEST_F(TransferEngineTest, ADownloadWithoutDataKeepsTheOldFile)
{
    mFolder.Write(QStringLiteral("scarico.txt"), "OLD");
    EXPECT_FALSE(Download(3));
    EXPECT_TRUE(Shown(16));
    EXPECT_EQ(TargetBytes(), "OLD");
}

// The lines that came cannot be kept on a full disk: the download says so with the system's reason
// and the earlier file stays whole.
TEST_F(TransferEngineTest, AFullDiskFailsTheDownloadWithTheSystemsReason)
{
    TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    TDownloadJob job;
    job.FileName = disk.FilePath(QStringLiteral("scarico.txt"));
    ASSERT_TRUE(SaveFileAtomically(job.FileName, "OLD"));
    disk.Fill();
    // A few lines stay in the write buffer to the end; many meet the full disk half-way.
    for (const int lines : {2, 2000}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        mNotices.Clear();
        std::string data;
        for (int i = 0; i < lines; ++i)
            data += "P" + std::to_string(i) + " 1500123.456 5012345.678 12.5\r\n";
        mLink.PeerSends(data + "END\r\n");
        EXPECT_FALSE(mReg->Download(Recorder(3), job));
        int reasons = 0;
        for (const auto& notice : mNotices.Notices())
            reasons += notice.text.contains(QStringLiteral("spazio esaurito sul dispositivo")) ? 1 : 0;
        EXPECT_EQ(reasons, 1) << "the reason, once, in Italian: " << mNotices.AllTexts();
        QFile file(job.FileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("OLD"));
    }
}

// Control bytes that trickle in, each well within the receive limit, end the transfer once they have
// come for longer than the limit of bytes without data; data lines in between start it again.
TEST_F(TransferEngineTest, ControlBytesThatTrickleInEndTheTransferByTime)
{
    struct TRow
    {
        const char* Name;
        int Protocol;
        std::string Before;  // what comes ahead of the trickle
    };
    const TRow rows[] = {{"plain lines", 3, "A\r\n"}, {"acknowledged lines", 2, ""}, {"lines to EOT", 27, "B\r\n"}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        mNotices.Clear();
        mReg = std::make_unique<TzrReg>(mLink, mClock);
        mReg->NoDataLimit = seconds(60);
        mLink.PeerSends(row.Before);
        for (int i = 0; i < 10; ++i)
            mLink.PeerSends(std::string(1, i % 2 == 0 ? '\0' : '\x01'), seconds(20));
        EXPECT_FALSE(Download(row.Protocol));
        // Ended by the time without data (its own message), with bytes still unread: not by silence.
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati: per 60 secondi")))
            << mNotices.AllTexts();
        EXPECT_TRUE(Shown(16));
        EXPECT_GE(mLink.Unread(), 5u);
        // What is left is not the next row's.
        mClock.SetNow(mClock.Now() + seconds(300));
        ASSERT_TRUE(mLink.Open({}));
        for (std::uint8_t rest = 0; mLink.ReadByte(rest);) {
        }
        mLink.Close();
    }
    // Data between the control bytes: the job comes whole.
    mNotices.Clear();
    for (int i = 0; i < 6; ++i) {
        mLink.PeerSends("\x01", seconds(20));
        mLink.PeerSends("L" + std::to_string(i) + "\r", seconds(20));
    }
    mLink.PeerSends("END\r\n");
    EXPECT_TRUE(Download(3)) << mNotices.AllTexts();
    EXPECT_EQ(TargetBytes(), "L0\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\n");
}

// A slow instrument is waited for as long as it keeps within the receive limit: empty lines at its
// pace between its data lines never end the transfer, however long they run, and the first byte of a
// data line never ends it, whatever came before. Noise that ends no line still ends it by time.
TEST_F(TransferEngineTest, ASlowInstrumentIsWaitedForAndATrickleOfNoiseEnds)
{
    struct TStep
    {
        int After;  // seconds after the bytes before
        std::string Bytes;
    };
    struct TRow
    {
        const char* Name;
        std::vector<TStep> Steps;
        bool Succeeds;
        std::string File;  // the target afterwards: the whole job, or the lines kept before the end
    };
    const std::string nul(1, '\0');
    std::vector<TStep> tenMinutesOfEmptyLines{{0, "A\r\n"}};
    std::string thirtyEmptyLines;
    for (int i = 0; i < 30; ++i) {
        tenMinutesOfEmptyLines.push_back({20, "\r\n"});
        thirtyEmptyLines += "\r\n";
    }
    tenMinutesOfEmptyLines.push_back({20, "B\r\nEND\r\n"});
    std::vector<TStep> nulEvery20s{{0, "A\r\n"}};
    std::vector<TStep> blankEvery20s{{0, "A\r\n"}};
    for (int i = 0; i < 6; ++i) {
        nulEvery20s.push_back({20, nul});
        blankEvery20s.push_back({20, " "});
    }
    const TRow rows[] = {
        {"an empty line every 20 s three times, then data",
         {{0, "A\r\n"}, {20, "\r\n"}, {20, "\r\n"}, {20, "\r\n"}, {7, "B\r\nEND\r\n"}}, true, "A\r\n\r\n\r\n\r\nB\r\n"},
        {"empty lines every 20 s for ten minutes", tenMinutesOfEmptyLines, true, "A\r\n" + thirtyEmptyLines + "B\r\n"},
        {"a data line after a minute of noise since the last line break",
         {{0, "A\r\n"}, {20, nul}, {20, nul}, {25, "B\r\nEND\r\n"}}, true, "A\r\nB\r\n"},
        {"a data line after as many bytes without data as are let through",
         {{0, "A\r\n"}, {0, std::string(TzrReg::kMaxBytesWithoutData - 2, '\0')}, {0, "B\r\nEND\r\n"}}, true, "A\r\nB\r\n"},
        {"a NUL every 20 s", nulEvery20s, false, "A\r\n"},
        {"a blank every 20 s", blankEvery20s, false, "A\r\n"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        mNotices.Clear();
        mReg = std::make_unique<TzrReg>(mLink, mClock);
        for (const TStep& step : row.Steps)
            mLink.PeerSends(step.Bytes, seconds(step.After));
        EXPECT_EQ(Download(3), row.Succeeds) << mNotices.AllTexts();
        EXPECT_EQ(TargetBytes(), row.File);
        if (row.Succeeds) {
            EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        } else {
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati: per 60 secondi")))
                << mNotices.AllTexts();
            EXPECT_TRUE(Shown(16));
            EXPECT_EQ(mLink.Unread(), 2u) << "ended by the fourth byte of noise, not by silence";
        }
        // What is left is not the next row's.
        mClock.SetNow(mClock.Now() + std::chrono::hours(1));
        ASSERT_TRUE(mLink.Open({}));
        for (std::uint8_t rest = 0; mLink.ReadByte(rest);) {
        }
        mLink.Close();
    }
}

// A line that brings nothing but CR: every dialogue that answers each line (ACK, "?", "#", the next
// ENQ) answers empty lines too, and those answers do not make them data. The transfer gives up once
// too many bytes came without data, instead of answering until the line falls silent, and an earlier
// file of the target's name stays as it was, since nothing came to replace it.
TEST_F(TransferEngineTest, EmptyLinesAnsweredOneByOneEndTheTransfer)
{
    struct TRow
    {
        const char* Name;
        int Protocol;
        int SubOption;
        int FormatId;
        std::string Before;  // what the instrument sends ahead of the empty lines
        TDownloadJob Job;
    };
    TDownloadJob handheldJob;
    handheldJob.JobName = "R";
    handheldJob.JobObject = 100;
    TDownloadJob widestRange;
    widestRange.Value2 = 99999;  // more lines than the bound, so the range does not end the transfer first
    const TRow rows[] = {
        {"job request, answered with #", 1, 0, kPlainFormat, "", {}},
        {"acknowledged lines", 2, 0, kPlainFormat, "", {}},
        {"sixteen columns, acknowledged", 4, 0, kPlainFormat, "", widestRange},
        {"record range", 5, 0, kPlainFormat, "", {}},
        {"lines asked for with ENQ", 6, 0, kPlainFormat, "", {}},
        {"two-part records, answered with ?", 8, 0, kPlainFormat, "", {}},
        {"record format list", 9, 1, kPlainFormat, "", {}},
        {"slash commands, answered with ?", 10, 0, kPlainFormat, "", {}},
        {"lines with check characters", 41, 0, kEnqLineFormat, "", {}},
        {"handheld job", 46, 0, kPlainFormat, "?\r", handheldJob},
    };
    const std::string emptyLines(2 * TzrReg::kMaxBytesWithoutData, '\r');
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        mNotices.Clear();
        mReg = std::make_unique<TzrReg>(mLink, mClock);
        mFolder.Write(QStringLiteral("scarico.txt"), "OLD");
        mLink.PeerSends(row.Before + emptyLines);
        TDownloadJob job = row.Job;
        job.FileName = Target();
        EXPECT_FALSE(mReg->Download(Recorder(row.Protocol, row.SubOption, row.FormatId), job));
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati"))) << mNotices.AllTexts();
        EXPECT_GT(mLink.Unread(), TzrReg::kMaxBytesWithoutData / 2) << "the empty lines were not read to their end";
        EXPECT_EQ(TargetBytes(), "OLD");
        EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("possono essere incompleti"))) << mNotices.AllTexts();
        ASSERT_TRUE(mLink.Open({}));
        for (std::uint8_t rest = 0; mLink.ReadByte(rest);) {
        }
        mLink.Close();
    }
    // The job listing of protocol 10 answers every line of its list.
    mNotices.Clear();
    mReg = std::make_unique<TzrReg>(mLink, mClock);
    mLink.PeerSends(emptyLines);
    TJobList list;
    EXPECT_FALSE(mReg->ListJobs(Recorder(10, 1), true, list));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati"))) << mNotices.AllTexts();
    EXPECT_GT(mLink.Unread(), TzrReg::kMaxBytesWithoutData / 2);
}

TEST_F(TransferEngineTest, PausesShorterThanTheLimitBetweenBytesDoNotTimeOut)
{
    for (const char byte : std::string("AB\r\nEND\r\n"))
        mLink.PeerSends(std::string(1, byte), seconds(29));
    EXPECT_TRUE(Download(3));
    EXPECT_EQ(TargetBytes(), "AB\r\n");
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(TransferEngineTest, ReceiveLimitIsSettable)
{
    mReg->ReceiveLimit = milliseconds(500);
    mLink.PeerSends("A\r\n");
    mLink.PeerSends("END\r\n", seconds(1));
    EXPECT_FALSE(Download(3));
    EXPECT_TRUE(Shown(16));
}

TEST_F(TransferEngineTest, AFailingLineStopsTheTransferAtOnce)
{
    mLink.PeerSends("ABCDEF\r\nEND\r\n");
    mLink.FailAfter(3, QStringLiteral("linea guasta"));
    const auto start = mClock.Now();
    EXPECT_FALSE(Download(3));
    EXPECT_LT(mClock.Now() - start, seconds(1)) << "no new wait after the failure";
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("linea guasta")));
    EXPECT_TRUE(Shown(16));
}

// An instrument that never ends its line: every dialogue gives up once the line is longer than any
// record, without waiting for silence, and keeps nothing of it.
TEST_F(TransferEngineTest, ALineThatNeverEndsFailsEveryDialogue)
{
    struct Row
    {
        const char* name;
        int protocol;
        int subOption;
        int formatId;
        std::string before;  // what the instrument sends ahead of the endless line
        std::string job;
    };
    const Row rows[] = {
        {"job_request", 1, 0, kPlainFormat, "", ""},
        {"ack_lines", 2, 0, kPlainFormat, "", ""},
        {"plain_lines", 3, 0, kPlainFormat, "", ""},
        {"sixteen_columns", 4, 0, kPlainFormat, "", ""},
        {"record_range_reply", 5, 0, kPlainFormat, "", ""},
        {"eot_lines", 27, 0, kPlainFormat, "", ""},
        {"framed_block", 28, 0, kPlainFormat, "\x02", ""},
        {"enq_lines", 41, 0, kEnqLineFormat, "", ""},
        {"slash_commands", 10, 0, kPlainFormat, "", ""},
        {"handheld_job", 46, 0, kPlainFormat, "?\r\n", "R"},
    };
    for (const Row& row : rows) {
        mNotices.Clear();
        mLink.PeerSends(row.before + Repeat('A', static_cast<int>(TzrReg::kMaxLineLength) + 1) + "\r\nEND\r\n");
        TDownloadJob job;
        job.JobName = row.job;
        const auto start = mClock.Now();
        EXPECT_FALSE(Download(row.protocol, row.subOption, job, row.formatId)) << row.name;
        EXPECT_LT(mClock.Now() - start, mReg->ReceiveLimit) << row.name << ": no wait for silence";
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("più lunga"))) << row.name;
        EXPECT_TRUE(Shown(16)) << row.name;
        EXPECT_LT(TargetBytes().size(), TzrReg::kMaxLineLength) << row.name;
        EXPECT_FALSE(mReg->Stopped) << row.name;
        // What the instrument sent after the failure is not the next row's.
        ASSERT_TRUE(mLink.Open({}));
        for (std::uint8_t rest = 0; mLink.ReadByte(rest);) {
        }
        mLink.Close();
    }
}

TEST_F(TransferEngineTest, ALineThatCannotOpenFails)
{
    mLink.RefuseOpen(QStringLiteral("porta occupata"));
    EXPECT_FALSE(Download(3));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("porta occupata")));
    EXPECT_TRUE(Shown(16));
}

TEST_F(TransferEngineTest, StopEndsTheDownloadAsAFailure)
{
    mLink.PeerSends("A\r\nB\r\nC\r\nEND\r\n");
    std::vector<std::string> shown;
    const TDownloadJob job = TargetJob();
    const bool done = mReg->Download(Recorder(3), job, [&](const std::string& line) {
        shown.push_back(line);
        mReg->Stop(true);
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(shown, std::vector<std::string>{"A"});
    EXPECT_TRUE(Shown(16));
    EXPECT_FALSE(mReg->Stopped);
}

// The Stop button is pressed while the engine waits for a silent instrument.
class TStopPressingPump final : public TEventPump
{
public:
    TStopPressingPump(TzrReg& reg, int pressAt) : mReg(reg), mPressAt(pressAt) {}
    void ProcessEvents() override
    {
        if (++mCalls == mPressAt)
            mReg.Stop(true);
    }

private:
    TzrReg& mReg;
    int mPressAt;
    int mCalls = 0;
};

TEST_F(TransferEngineTest, StopPressedWhileWaitingEndsTheWaitAtOnce)
{
    TStopPressingPump pump(*mReg, 5);
    TScopedEventPump installed(pump);
    const auto start = mClock.Now();
    EXPECT_FALSE(Download(3));
    EXPECT_LT(mClock.Now() - start, seconds(2));
    EXPECT_TRUE(Shown(16));
}

TEST_F(TransferEngineTest, ReplyReadersAndDrain)
{
    ASSERT_TRUE(mReg->OpenPort(Recorder(3)));
    mLink.PeerSends("a\x01" "b\x1d" "c\x04" "d\r" "xyz\r" "XYZ");
    mLink.PeerSends("Q", seconds(5));
    std::string line;
    EXPECT_EQ(mReg->ReadReplyLine(line, "\x04", "\x1d"), 4);
    EXPECT_EQ(line, "ab\x1d" "c");
    EXPECT_EQ(mReg->ReadReplyLine(line), 13);
    EXPECT_EQ(line, "d");
    mReg->SkipToCR();
    EXPECT_EQ(mReg->Drain(), 'Z') << "takes only what is waiting";
    EXPECT_EQ(mReg->Drain(), 0);
    EXPECT_EQ(mReg->ReceiveByte(), 'Q');
    EXPECT_FALSE(mReg->Stopped);
}

TEST_F(TransferEngineTest, AnEarlierTimeOutDoesNotEndTheNextDownload)
{
    EXPECT_FALSE(Download(3));
    mReg->Stopped = true;  // as a stop pressed between operations would leave it
    mLink.PeerSends("A\r\nEND\r\n");
    EXPECT_TRUE(Download(3));
    EXPECT_EQ(TargetBytes(), "A\r\n");
}

TEST_F(TransferEngineTest, WildcardTargetIsRefusedAndNothingIsCreated)
{
    for (const char* name : {"scarico*.txt", "scarico?.txt"}) {
        mNotices.Clear();
        TDownloadJob job;
        job.FileName = mFolder.FilePath(QString::fromLatin1(name));
        EXPECT_FALSE(mReg->Download(Recorder(3), job)) << name;
        EXPECT_TRUE(Shown(12)) << name;
        EXPECT_EQ(mNotices.Notices().size(), 1u) << name;
        EXPECT_TRUE(QDir(mFolder.Path()).entryList(QDir::Files).isEmpty()) << name;
        EXPECT_EQ(mLink.OpenCount(), 0) << name;
    }
}

TEST_F(TransferEngineTest, UnsupportedAndOtherTransfersReceiveNothing)
{
    struct Row
    {
        int protocol;
        int subOption;
        bool unsupported;  // text 15
    };
    const Row rows[] = {{0, 0, true}, {36, 0, true}, {37, 0, true}, {39, 0, true}, {43, 0, true}, {45, 0, true}};
    for (const Row& row : rows) {
        mNotices.Clear();
        EXPECT_FALSE(Download(row.protocol, row.subOption)) << row.protocol;
        EXPECT_EQ(Shown(15), row.unsupported) << row.protocol;
        EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << row.protocol;
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 0) << row.protocol;
        EXPECT_FALSE(QFile::exists(Target())) << row.protocol;
        EXPECT_EQ(mLink.OpenCount(), 0) << row.protocol;
    }
}

TEST_F(TransferEngineTest, UnknownRecorderIsAnErrorNotACrash)
{
    TRecorderRec recorder = Recorder(3);
    recorder.RecorderId = 999;
    EXPECT_FALSE(mReg->Download(recorder, TargetJob()));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_EQ(mLink.OpenCount(), 0);
}

TEST_F(TransferEngineTest, SelectProtocolReadsBothTables)
{
    const std::optional<TProtocolSelection> selection = TzrReg::SelectProtocol(Recorder(41, 2, kEnqLineFormat));
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->Protocol, 41);
    EXPECT_EQ(selection->SubOption, 2);
    EXPECT_EQ(selection->FormatType, 45);
    EXPECT_EQ(selection->FormatSubtype, 0);
}

}  // namespace
}  // namespace pelmora::test
