// The instrument links and the worker procedures on the in-memory line with a virtual clock: whole
// transfers from the scenario table, then the cases that only this line can stage.

#include "LinkScenarios.h"
#include "CompanionFixtures.h"
#include "ScriptedPeer.h"

#include "companion/JvqLink.h"
#include "companion/ZemLink.h"
#include "platform/AtomicSave.h"
#include "platform/VirtualClock.h"
#include "support/FullFileSystem.h"
#include "support/LockedFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace movrel::test {
namespace {

using namespace std::chrono_literals;

// Each row's expected characters follow from the sum of the text's bytes taken modulo 64 and added
// to the base. "0" is byte 48, so 0x21 + 48 gives 'Q' and 0x20 + 48 gives 'P'. "AB" sums to 65 +
// 66 = 131, which is 3 modulo 64. The empty text gives the base itself. Two 0xFF bytes give 62
// only if each counts as 255 (510 modulo 64); a signed char would not give 62.
TEST(CheckCharacterTest, SumsTheTextModulo64FromTheLinksBase)
{
    struct TRow
    {
        const char* Text;
        char Zem;
        char Jvq;
    };
    const TRow rows[] = {{"0", 'Q', 'P'}, {"AB", 0x24, 0x23}, {"", 0x21, 0x20}, {"\xFF\xFF", 0x21 + 62, 0x20 + 62}};
    for (const TRow& row : rows) {
        EXPECT_EQ(CheckCharacter(row.Text, 0x21), row.Zem) << row.Text;
        EXPECT_EQ(CheckCharacter(row.Text, 0x20), row.Jvq) << row.Text;
    }
}

// Line takes Clock in its initializer, and members are built in declaration order, so Clock must
// stay declared before Line.
struct TFakeTransfer
{
    pelmora::test::TTempFolder Folder;
    pelmora::TVirtualClock Clock;
    pelmora::TFakeSerialLink Line{Clock};

    QString Path() const { return Folder.FilePath(QString::fromLatin1(kDataFileName)); }

    // The factory captures this, so every link made here must be destroyed before its
    // TFakeTransfer. The clock is not set here: tests that measure waits call SetClock themselves.
    std::unique_ptr<CInstrumentLink> Link(TLinkKind kind)
    {
        auto link = MakeLink(kind, Path(), QStringLiteral("/dev/ttyS0"));
        link->SetSerialLinkFactory([this] { return BorrowLine(Line); });
        return link;
    }
};

class FakeLinkScenarioTest : public ::testing::TestWithParam<TLinkScenario>
{
};

// A sending scenario starts from the scenario's file as the source; a receiving one starts from
// "OLD", so a passing check shows the received bytes replaced it.
TEST_P(FakeLinkScenarioTest, RunsTheTransfer)
{
    const TLinkScenario& row = GetParam();
    TFakeTransfer transfer;
    const bool sending = row.Direction == TDirection::Sending;
    transfer.Folder.Write(QString::fromLatin1(kDataFileName), sending ? QByteArray::fromStdString(row.File) : "OLD");
    TScriptedPeer peer(transfer.Line, row.Script);
    const auto link = transfer.Link(row.Kind);

    // RunProc's statuses are compared as integer codes in order, and Finish must have nothing left
    // to report about the peer's script.
    EXPECT_EQ(RunProc(row.Direction, *link, transfer.Clock), row.Statuses);
    EXPECT_EQ(peer.Finish(), "");
    if (!sending) {
        EXPECT_EQ(transfer.Folder.Read(QString::fromLatin1(kDataFileName)).toStdString(), row.File);
    }
    EXPECT_FALSE(transfer.Line.IsOpen()) << "the port is closed on every way out";
}

// gtest requires each generated name to be non-empty, unique and made of letters, digits or
// underscores, so every scenario's Name must be too.
INSTANTIATE_TEST_SUITE_P(Scenarios, FakeLinkScenarioTest, ::testing::ValuesIn(LinkScenarios()),
                         [](const auto& info) { return info.param.Name; });

// Silence measured on the virtual clock: each operation gives up exactly at its limit.
TEST(InstrumentLinkTimingTest, SilenceEndsEachWaitAtItsLimit)
{
    // Every operation tested shares the signature int(), so one member pointer type covers them
    // all.
    struct TRow
    {
        const char* Name;
        TLinkKind Kind;
        int (CInstrumentLink::*Operation)();
        int Result;
        std::chrono::milliseconds Took;
    };
    // The expected times are whole multiples of the short limits, so each row also pins how many
    // windows an operation waits through before it gives up. For example, a JVQ sent line waits
    // three reply windows where a ZEM one waits two.
    const TLinkTimings t = ShortTimings();
    const TRow rows[] = {
        {"ZEM request", TLinkKind::Zem, &CInstrumentLink::AwaitRequest, kLinkNoRequest, t.RequestWait},
        {"JVQ request", TLinkKind::Jvq, &CInstrumentLink::AwaitRequest, kLinkNoRequest, t.RequestWait},
        {"ZEM handshake", TLinkKind::Zem, &CInstrumentLink::ReceiveHandshake, kLinkNoRequest, 3 * t.AttemptWindow},
        {"JVQ line", TLinkKind::Jvq, &CInstrumentLink::ReceiveLine, kLinkReceiveTimeOut, 2 * t.AttemptWindow},
        {"raw line", TLinkKind::JvqRaw, &CInstrumentLink::ReceiveLine, kLinkEndOfData, t.RawLineLimit},
        {"raw handshake", TLinkKind::JvqRaw, &CInstrumentLink::ReceiveHandshake, kLinkNoRequest, t.RequestWait},
        {"ZEM go-ahead", TLinkKind::Zem, &CInstrumentLink::ReadReply, kLinkNoReplyYet, t.Slice},
        {"ZEM sent line", TLinkKind::Zem, &CInstrumentLink::SendLine, kLinkReplyTimeOut, 2 * t.ZemReplyWindow},
        {"JVQ sent line", TLinkKind::Jvq, &CInstrumentLink::SendLine, kLinkReplyTimeOut, 3 * t.JvqReplyWindow},
    };
    for (const TRow& row : rows) {
        // A fresh transfer per row restarts the virtual clock and the line. The one-line data file
        // gives SendLine something to send.
        TFakeTransfer transfer;
        transfer.Folder.Write(QString::fromLatin1(kDataFileName), "A\r\n");
        const auto link = transfer.Link(row.Kind);
        link->SetClock(transfer.Clock);
        ASSERT_EQ(link->OpenDataFileForReading(), kLinkDone);
        ASSERT_EQ(link->OpenPort(), kLinkDone);
        const auto start = transfer.Clock.Now();
        // The parentheses around the member pointer are needed because ->* binds more loosely than
        // the call.
        EXPECT_EQ((link.get()->*row.Operation)(), row.Result) << row.Name;
        // Nothing answers on the fake line, so only the virtual clock moves, and the elapsed time
        // can be compared exactly.
        EXPECT_EQ(transfer.Clock.Now() - start, row.Took) << row.Name;
        link->ClosePort();
    }
}

// One ENQ is queued before the first AwaitRequest, and each write is answered with an ACK. The
// second AwaitRequest has no new ENQ to read, yet it succeeds and the name line appears twice in
// what was written.
TEST(InstrumentLinkTest, ZemSendsTheNameAgainWithoutWaitingForASecondRequest)
{
    TFakeTransfer transfer;
    const auto link = transfer.Link(TLinkKind::Zem);
    auto& zem = static_cast<CZemLink&>(*link);
    link->SetClock(transfer.Clock);
    ASSERT_EQ(link->OpenPort(), kLinkDone);
    transfer.Line.PeerSends(std::string(1, kEnq));
    transfer.Line.OnWritten([&](std::string_view) { transfer.Line.PeerSends(std::string(1, kAck)); });
    EXPECT_EQ(zem.AwaitRequest(), kLinkDone);
    EXPECT_EQ(zem.RequestSeen, 1);
    EXPECT_EQ(zem.AwaitRequest(), kLinkDone);
    EXPECT_EQ(transfer.Line.Written(), ZemLine(kDataFileName) + ZemLine(kDataFileName));
}

TEST(InstrumentLinkTest, ABrokenLineEndsTheTransferWithALineFailure)
{
    // Both directions run on a JVQ link. Only the last status is pinned: the transfer must end
    // with the line failure, whatever was posted before it.
    for (const TDirection direction : {TDirection::Sending, TDirection::Receiving}) {
        TFakeTransfer transfer;
        transfer.Folder.Write(QString::fromLatin1(kDataFileName), "A\r\nB\r\n");
        transfer.Line.FailAfter(1);  // the ENQ or the first line's start, then the peer is gone
        // A sending link waits for the station's ENQ; a receiving one waits for the station's
        // first line.
        transfer.Line.PeerSends(direction == TDirection::Sending ? std::string(1, kEnq) : JvqLine("HEAD"));
        const auto link = transfer.Link(TLinkKind::Jvq);
        const auto statuses = RunProc(direction, *link, transfer.Clock);
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.back(), kStatusLineFailed) << int(direction);
    }
}

TEST(InstrumentLinkTest, APortThatDoesNotOpenLeavesTheTargetFileAsItWas)
{
    TFakeTransfer transfer;
    transfer.Folder.Write(QString::fromLatin1(kDataFileName), "KEEP ME");
    // Opening the port fails with a system reason. The status list must hold that single code, and
    // the target file must still hold its old text.
    transfer.Line.RefuseOpen(QStringLiteral("Device or resource busy"));
    const auto link = transfer.Link(TLinkKind::Zem);
    EXPECT_EQ(RunProc(TDirection::Receiving, *link, transfer.Clock), std::vector<int>{kStatusPortNotOpened});
    EXPECT_EQ(transfer.Folder.Read(QString::fromLatin1(kDataFileName)), "KEEP ME");
}

// Runs the worker procedure on this thread and returns the statuses it posted, with their texts.
std::vector<TTransferStatus> PostedStatuses(TDirection direction, CInstrumentLink& link, pelmora::TClock& clock)
{
    std::vector<TTransferStatus> statuses;
    TransferParams params;
    params.Link = &link;
    params.Clock = &clock;
    // The procedure is called directly on this thread, so the callback fills the vector without
    // any locking. Unlike RunProc, this keeps each status's FileError text.
    params.Post = [&](const TTransferStatus& status) { statuses.push_back(status); };
    link.SetClock(clock);
    (direction == TDirection::Sending ? SendThreadProc : ReceiveThreadProc)({}, params);
    return statuses;
}

// What came is not in the file when the disk is full: the transfer ends with the system's reason and
// the old file stays as it was.
TEST(InstrumentLinkTest, AFullDiskEndsTheReceiveWithTheSystemsReason)
{
    pelmora::test::TFullFileSystem disk;
    // The test is skipped when the full file system cannot be mounted.
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString path = disk.FilePath(QString::fromLatin1(kDataFileName));
    // The old file is saved before the disk is filled, so it exists and no room is left for what
    // arrives.
    ASSERT_TRUE(pelmora::SaveFileAtomically(path, "OLD"));
    disk.Fill();
    TFakeTransfer transfer;
    const auto link = MakeLink(TLinkKind::JvqRaw, path, QStringLiteral("/dev/ttyS0"));
    link->SetSerialLinkFactory([&transfer] { return BorrowLine(transfer.Line); });
    TScriptedPeer peer(transfer.Line, {pelmora::test::PauseFor(150ms), pelmora::test::Send("abc\r\ndef\r\n")});
    const std::vector<TTransferStatus> statuses = PostedStatuses(TDirection::Receiving, *link, transfer.Clock);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().Code, kStatusFileError);
    // The reason is written as the path, " : ", then the system's message.
    EXPECT_EQ(statuses.back().FileError.toStdString(), (path + QStringLiteral(" : No space left on device")).toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old bytes must survive, so a failed write must leave the existing file untouched.
    EXPECT_EQ(file.readAll(), QByteArray("OLD"));
}

// A received file that cannot be made in its folder names the system's reason, not a missing file.
TEST(InstrumentLinkTest, AReadOnlyFolderEndsTheReceiveWithTheSystemsReason)
{
    const TReadOnlyFolder folder;
    if (!folder.Ready())
        GTEST_SKIP() << "no read-only folder can be made here (a mount is refused to root)";
    const QString path = folder.FilePath(QString::fromLatin1(kDataFileName));
    TFakeTransfer transfer;
    const auto link = MakeLink(TLinkKind::Jvq, path, QStringLiteral("/dev/ttyS0"));
    link->SetSerialLinkFactory([&transfer] { return BorrowLine(transfer.Line); });
    const std::vector<TTransferStatus> statuses = PostedStatuses(TDirection::Receiving, *link, transfer.Clock);
    ASSERT_FALSE(statuses.empty());
    // A folder that refuses the new file gives the not-opened code, not the write-error code, and
    // the port must be closed again.
    EXPECT_EQ(statuses.back().Code, kStatusFileNotOpened);
    EXPECT_EQ(statuses.back().FileError.toStdString(), (path + QStringLiteral(" : ") + folder.Reason()).toStdString());
    EXPECT_FALSE(transfer.Line.IsOpen());
}

// An existing file that may be written, in a folder where no file can be made: what comes is written
// into it in place. On a disk without room for more than the old file's block the transfer ends with the
// system's reason before a byte of the old file is overwritten, and the old file stays whole.
TEST(InstrumentLinkTest, AWritableFileInAFolderThatRefusesNewFilesReceivesInPlace)
{
    std::string received;  // about 9 KB: more than the old file's block
    for (int i = 1; i <= 300; ++i)
        received += "P" + std::to_string(i) + " 1234.567 8901.234 12.125\r\n";
    // GTEST_SKIP returns from the whole test, so when only the full disk cannot be staged, the
    // room-enough case has already run.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "the disk full" : "room enough");
        const pelmora::test::TWritableFileInLockedFolder file("OLD");
        if (!file.Ready() || (full && !file.Fill()))
            GTEST_SKIP() << "no such folder can be made here (a mount is refused to root)";
        TFakeTransfer transfer;
        const auto link = MakeLink(TLinkKind::JvqRaw, file.Path(), QStringLiteral("/dev/ttyS0"));
        link->SetSerialLinkFactory([&transfer] { return BorrowLine(transfer.Line); });
        TScriptedPeer peer(transfer.Line, {pelmora::test::PauseFor(150ms), pelmora::test::Send(received)});
        const std::vector<TTransferStatus> statuses = PostedStatuses(TDirection::Receiving, *link, transfer.Clock);
        ASSERT_FALSE(statuses.empty());
        // With room enough the transfer ends normally with an empty FileError. With the disk full
        // it ends with the system's reason and the file keeps "OLD".
        EXPECT_EQ(statuses.back().Code, full ? kStatusFileError : kStatusEnded);
        EXPECT_EQ(statuses.back().FileError.toStdString(),
                  full ? (file.Path() + QStringLiteral(" : No space left on device")).toStdString() : "");
        EXPECT_TRUE(file.Contents().toStdString() == (full ? "OLD" : received))
            << file.Contents().size() << " bytes";
        // The folder must still hold only the one file, so writing in place leaves no second file
        // beside it.
        EXPECT_EQ(file.Names(), QStringList{QStringLiteral("file")});
    }
}

TEST(InstrumentLinkTest, AMissingFileIsReportedWithItsMessage)
{
    // No data file is written, so sending stops at opening it. That yields exactly one status, and
    // the port is never opened.
    TFakeTransfer transfer;
    const auto link = transfer.Link(TLinkKind::Jvq);
    const std::vector<TTransferStatus> statuses = PostedStatuses(TDirection::Sending, *link, transfer.Clock);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].Code, kStatusFileNotOpened);
    EXPECT_TRUE(statuses[0].FileError.contains(QString::fromLatin1(kDataFileName))) << statuses[0].FileError.toStdString();
    EXPECT_EQ(transfer.Line.OpenCount(), 0) << "the port is not opened for a file that is not there";
}

TEST(InstrumentLinkTest, AnAbortEndsEveryWaitAtOnce)
{
    TFakeTransfer transfer;
    const auto link = transfer.Link(TLinkKind::Zem);
    link->SetClock(transfer.Clock);
    std::stop_source abort;
    // The stop is requested before any wait begins. The port still opens, but each wait must
    // return at once.
    abort.request_stop();
    link->SetStopToken(abort.get_token());
    ASSERT_EQ(link->OpenPort(), kLinkDone);
    const auto start = transfer.Clock.Now();
    EXPECT_EQ(link->ReceiveHandshake(), kLinkNoRequest);
    EXPECT_EQ(link->ReadReply(), kLinkNoReplyYet);
    EXPECT_EQ(link->AwaitRequest(), kLinkNoRequest);
    // An unchanged virtual clock shows that none of the three waits took any time.
    EXPECT_EQ(transfer.Clock.Now(), start);
    EXPECT_EQ(transfer.Line.Written(), std::string(1, kEnq)) << "no NAK follows an abort";
}

TEST(InstrumentLinkTest, AnAbortBeforeTheStartOpensNothing)
{
    TFakeTransfer transfer;
    transfer.Folder.Write(QString::fromLatin1(kDataFileName), "KEEP ME");
    const auto link = transfer.Link(TLinkKind::Jvq);
    std::stop_source abort;
    abort.request_stop();
    // The token goes to RunProc itself. The only status is the abort, the port is never opened,
    // and the file keeps its text.
    EXPECT_EQ(RunProc(TDirection::Receiving, *link, transfer.Clock, abort.get_token()), std::vector<int>{kStatusAborted});
    EXPECT_EQ(transfer.Line.OpenCount(), 0);
    EXPECT_EQ(transfer.Folder.Read(QString::fromLatin1(kDataFileName)), "KEEP ME");
}

}  // namespace
}  // namespace movrel::test
