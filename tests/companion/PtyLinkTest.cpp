// The same transfers over a real serial line: a station on the far end of a pseudo-terminal pair,
// the machine's clock and short limits; then a large file each way, the station going away, and the
// dialog's abort.
//
// The station is a thread of this program and socat another process, so on a busy machine their bytes
// may come late: the scenarios run at a slower pace than on the in-memory line (the order in which
// their limits end stays the same), and the large files, which never wait out a silence, with limits
// that only a station that has stopped reaches.

#include "LinkScenarios.h"

#include "companion/JvqLink.h"
#include "companion/MovrelServices.h"
#include "companion/TransferCommands.h"
#include "platform/QtSerialLink.h"
#include "support/ScriptedQuestion.h"
#include "support/ShownMessageBox.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <termios.h>

#include <algorithm>
#include <future>
#include <optional>

namespace movrel::test {
namespace {

using namespace std::chrono_literals;
using pelmora::test::Expect;
using pelmora::test::PauseFor;
using pelmora::test::Send;
using pelmora::test::StaySilent;
using pelmora::test::TPtyInstrument;

// How much the scenarios' limits are widened.
constexpr int kPtyPace = 4;
// The large transfers' limits: the instrument's own, and more.
constexpr int kPatientPace = 50;

class PtyLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!mInstrument->Ready())
            GTEST_SKIP() << mInstrument->Problem();
    }

    QString Path() const { return mFolder.FilePath(QString::fromLatin1(kDataFileName)); }
    std::string FileBytes() const { return mFolder.Read(QString::fromLatin1(kDataFileName)).toStdString(); }
    std::unique_ptr<CInstrumentLink> Link(TLinkKind kind, int pace = kPtyPace) const
    {
        return MakeLink(kind, Path(), mInstrument->EngineEnd(), pace);
    }

    pelmora::test::TTempFolder mFolder;
    std::unique_ptr<TPtyInstrument> mInstrument = std::make_unique<TPtyInstrument>();
};

class PtyLinkScenarioTest : public PtyLinkTest, public ::testing::WithParamInterface<TLinkScenario>
{
};

TEST_P(PtyLinkScenarioTest, RunsTheTransfer)
{
    const TLinkScenario& row = GetParam();
    const bool sending = row.Direction == TDirection::Sending;
    mFolder.Write(QString::fromLatin1(kDataFileName), sending ? QByteArray::fromStdString(row.File) : "OLD");
    const auto link = Link(row.Kind);
    mInstrument->Play(row.Script);
    EXPECT_EQ(RunProc(row.Direction, *link, pelmora::SystemClock()), row.Statuses);
    std::this_thread::sleep_for(100ms);  // for the last bytes written to cross socat
    EXPECT_EQ(mInstrument->Finish(), "");
    if (!sending) {
        EXPECT_EQ(FileBytes(), row.File);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PtyLinkScenarioTest, ::testing::ValuesIn(LinkScenarios(kPtyPace)),
                         [](const auto& info) { return info.param.Name; });

// About 1 MB of survey lines with CR LF ends, as an instrument file is.
std::vector<std::string> LargeFileLines()
{
    std::vector<std::string> lines;
    std::size_t size = 0;
    for (int i = 0; size < 1024 * 1024; ++i) {
        lines.push_back("P" + std::to_string(i) + " 1234.567 8901.234 " + std::to_string(i % 997) + ".125 CODE" +
                        std::to_string(i % 13));
        size += lines.back().size() + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

TEST_F(PtyLinkTest, SendsAMegabyteLineByLine)
{
    const auto lines = LargeFileLines();
    mFolder.Write(QString::fromLatin1(kDataFileName), QByteArray::fromStdString(Joined(lines)));
    std::vector<TInstrumentStep> script{PauseFor(SettlingPause(kPtyPace)), Send(std::string(1, kEnq))};
    for (const std::string& line : lines) {
        script.push_back(Expect(JvqLine(line)));
        script.push_back(Send(std::string(1, kAck)));
    }
    script.push_back(Expect(std::string(1, kSub)));
    const auto link = Link(TLinkKind::Jvq, kPatientPace);
    mInstrument->Play(std::move(script));
    const auto statuses = RunProc(TDirection::Sending, *link, pelmora::SystemClock());
    EXPECT_EQ(mInstrument->Finish(), "");
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses.back(), kStatusEnded);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), kStatusLineSent), std::ptrdiff_t(lines.size()));
}

TEST_F(PtyLinkTest, ReceivesAMegabyteByteExact)
{
    const auto lines = LargeFileLines();
    std::vector<TInstrumentStep> script{Expect(std::string(1, kEnq)), Send(JvqLine(lines.front()))};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        script.push_back(Expect(std::string(1, kAck)));
        script.push_back(Send(JvqLine(lines[i])));
    }
    script.push_back(Expect(std::string(1, kAck)));
    script.push_back(Send(std::string(1, kSub)));
    const auto link = Link(TLinkKind::Jvq, kPatientPace);
    mInstrument->Play(std::move(script));
    const auto statuses = RunProc(TDirection::Receiving, *link, pelmora::SystemClock());
    EXPECT_EQ(mInstrument->Finish(), "");
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), kStatusEnded);
    EXPECT_TRUE(FileBytes() == Joined(lines)) << "the received file differs from the one sent";
}

// Ended by SUB: a silence long enough to end the data would also end it early on a busy machine (the
// scenarios show that silence ends it).
TEST_F(PtyLinkTest, ReceivesAMegabyteRawByteExact)
{
    const std::string bytes = Joined(LargeFileLines());
    const auto link = Link(TLinkKind::JvqRaw, kPatientPace);
    mInstrument->Play({PauseFor(SettlingPause(kPtyPace)), Send(bytes + kSub)});
    const auto statuses = RunProc(TDirection::Receiving, *link, pelmora::SystemClock());
    EXPECT_EQ(mInstrument->Finish(), "");
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), kStatusEnded);
    EXPECT_TRUE(FileBytes() == bytes) << "the received file differs from the one sent";
}

TEST_F(PtyLinkTest, AStationThatGoesAwayEndsWithALineFailure)
{
    const auto link = Link(TLinkKind::Jvq);
    // The program's own time limits: only the station going away can end this transfer early.
    link->SetTimings(TLinkTimings{});
    mInstrument->Play({Expect(std::string(1, kEnq)), Send(JvqLine("HEAD")), StaySilent()});
    auto transfer = std::async(std::launch::async, [&] {
        const QEventLoop dispatcherOwner;  // for the serial port made on this thread
        return RunProc(TDirection::Receiving, *link, pelmora::SystemClock());
    });
    // Long enough for the station's first line to arrive even in a sanitizer build.
    std::this_thread::sleep_for(300ms);
    mInstrument.reset();  // socat ends, and with it the far end of the line
    ASSERT_EQ(transfer.wait_for(5s), std::future_status::ready);
    const auto statuses = transfer.get();
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), kStatusLineFailed);
}

// The settings stored for the device reach the serial line, mark and space parity and RTS/CTS flow
// control included. A pseudo-terminal keeps the CMSPAR, PARODD and CRTSCTS flags as they were set.
TEST_F(PtyLinkTest, StoredSettingsReachTheLine)
{
    struct TRow
    {
        const char* Name;
        int Parity;  // of the stored block: 0 none, 1 odd, 2 even, 3 mark, 4 space
        int CtsFlow;
        int RtsControl;
        tcflag_t Flags;  // of CMSPAR, PARODD and CRTSCTS on the line
    };
    const TRow rows[] = {
        {"mark", 3, 0, 1, CMSPAR | PARODD},
        {"space, hardware flow control", 4, 1, 2, CMSPAR | CRTSCTS},
        {"even", 2, 0, 1, 0},
        {"odd, hardware flow control", 1, 1, 2, PARODD | CRTSCTS},
        {"none", 0, 0, 0, 0},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TDeviceControl block;
        block.Parity = row.Parity;
        block.ParityCheck = row.Parity != 0 ? 1 : 0;
        block.OutxCtsFlow = row.CtsFlow;
        block.RtsControl = row.RtsControl;
        CJvqLink link(Path(), mInstrument->EngineEnd(), block);
        pelmora::TQtSerialLink* line = nullptr;
        link.SetSerialLinkFactory([&line] {
            auto made = std::make_unique<pelmora::TQtSerialLink>();
            line = made.get();
            return made;
        });
        ASSERT_EQ(link.OpenPort(), kLinkDone) << link.PortErrorText().toStdString();
        ASSERT_NE(line, nullptr);
        termios attributes{};
        ASSERT_EQ(tcgetattr(line->Handle(), &attributes), 0);
        EXPECT_EQ(attributes.c_cflag & (CMSPAR | PARODD | CRTSCTS), row.Flags);
        link.ClosePort();
    }
}

// How the user stops a transfer in its progress dialog.
enum class TStopBy { AbortButton, Escape, CloseBox };

void StopBy(CTransferDlg& dialog, TStopBy how)
{
    switch (how) {
    case TStopBy::AbortButton: dialog.AbortButton()->click(); break;
    case TStopBy::Escape: {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
        break;
    }
    case TStopBy::CloseBox: dialog.close(); break;
    }
}

// A stop that did not close the dialog long after the limits of the row: the test fails and ends the
// transfer with a question of its own, rather than hang.
constexpr auto kGiveUp = 40s;

void ForceStop(CTransferDlg& dialog)
{
    ADD_FAILURE() << "the dialog did not close when the user stopped the transfer";
    const pelmora::test::TScriptedQuestion yes(true);
    dialog.AbortButton()->click();
}

struct TStopRow
{
    const char* Name;
    TLinkKind Kind;
    TDirection Direction;
    std::vector<TInstrumentStep> Script;
    int StopAfterStatus;  // the status the dialog has shown when the user stops; -1: before Start
    TStopBy How;
    std::string FileAfter;  // what the data file holds afterwards
    std::string Told;       // the box after the question, "%1" for the file's path; "" for none
};

// The user stops a transfer, before Start and while it waits on the station, with the program's own
// services: the question is a real message box, answered Yes. No time-out or failure box follows (the
// dialog closed at once), the dialog ends as cancelled and whatever was received before the stop is
// kept; the user is told that the file is incomplete and how many lines it holds. The station's pauses and the links' limits (the
// program's own, the line waits widened) are far longer than the stop takes, so a stop that did not
// work shows as a time-out box or as the station's late line in the file. How soon an abort ends a
// transfer is measured by bench_movrel.
TEST_F(PtyLinkTest, TheUserStopsATransferWithTheProgramsOwnQuestion)
{
    const std::string enq(1, kEnq), ack(1, kAck);
    const TInstrumentStep settle = PauseFor(SettlingPause(kPtyPace));
    const std::string sent = "P1\r\nP2\r\n";
    const TStopRow rows[] = {
        {"receive, Esc before Start", TLinkKind::Jvq, TDirection::Receiving, {StaySilent()}, -1, TStopBy::Escape,
         "OLD", ""},
        {"send, the close box before Start", TLinkKind::Zem, TDirection::Sending, {StaySilent()}, -1,
         TStopBy::CloseBox, sent, ""},
        {"receive, Abort while waiting for the next line", TLinkKind::Jvq, TDirection::Receiving,
         {Expect(enq), Send(JvqLine("HEAD")), Expect(ack), PauseFor(5s), Send(JvqLine("LATE")), StaySilent()},
         kStatusHandshakeDone, TStopBy::AbortButton, "HEAD\r\n",
         "The transfer is incomplete: the file %1 now holds only the one line received before it stopped."},
        {"send, Cancel while waiting for the go-ahead", TLinkKind::Zem, TDirection::Sending,
         {settle, Send(enq), Expect(ZemLine(kDataFileName)), Send(ack), StaySilent()}, kStatusHandshakeDone,
         TStopBy::AbortButton, sent, ""},
        {"send, Cancel while waiting for a line's reply", TLinkKind::Jvq, TDirection::Sending,
         {settle, Send(enq), Expect(JvqLine("P1")), Send(ack), StaySilent()}, kStatusLineSent, TStopBy::AbortButton,
         sent, ""},
    };
    TLinkTimings patient;
    patient.ReceiveLimit = 20s;
    patient.JvqReplyWindow = patient.JvqReplyLimit = 20s;
    for (const TStopRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const bool sending = row.Direction == TDirection::Sending;
        mFolder.Write(QString::fromLatin1(kDataFileName), sending ? QByteArray::fromStdString(sent) : "OLD");
        const CMovrelServices services;
        TPtyInstrument station;
        ASSERT_TRUE(station.Ready()) << station.Problem();
        const auto link = MakeLink(row.Kind, Path(), station.EngineEnd());
        link->SetTimings(patient);
        station.Play(row.Script);

        std::optional<std::chrono::steady_clock::time_point> stopped;
        QTimer user;  // acts in the progress dialog; the boxes are answered by CaptureMessageBoxes
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CTransferDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (stopped) {
                if (std::chrono::steady_clock::now() - *stopped > kGiveUp)
                    ForceStop(*dialog);
                return;
            }
            if (row.StopAfterStatus >= 0 && dialog->StartButton()->isEnabled())
                dialog->StartButton()->click();
            if (row.StopAfterStatus >= 0 && !std::ranges::count(dialog->HandledCodes(), row.StopAfterStatus))
                return;
            stopped = std::chrono::steady_clock::now();
            StopBy(*dialog, row.How);
        });
        user.start();
        int result = -1;
        const auto boxes = pelmora::test::CaptureMessageBoxes(
            [&] { result = RunTransfer(nullptr, sending ? TTransferDirection::Send : TTransferDirection::Receive,
                                       *link); },
            QMessageBox::Yes);
        user.stop();
        station.Finish();

        EXPECT_EQ(result, QDialog::Rejected);
        std::vector<std::string> shown;
        for (const auto& box : boxes)
            shown.push_back(box.Text.toStdString());
        std::vector<std::string> expected{sending ? "Really quit sending?" : "Really abort receiving?"};
        if (!row.Told.empty())
            expected.push_back(QString::fromStdString(row.Told).arg(QDir::toNativeSeparators(Path())).toStdString());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(FileBytes(), row.FileAfter);
    }
}

}  // namespace
}  // namespace movrel::test
