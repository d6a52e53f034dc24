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
#include "companion/TransferCommands.h"
#include "platform/QtSerialLink.h"
#include "platform/Question.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <termios.h>

#include <algorithm>
#include <future>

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

// Answers every question Yes and remembers them.
class TAnswerYes final : public pelmora::TQuestion
{
public:
    bool AskYesNo(const QString&, const QString& text) override
    {
        Asked.push_back(text);
        return true;
    }
    std::vector<QString> Asked;
};

// The active transfer dialog's button, pressed from the event loop.
void PressLater(std::chrono::milliseconds after, QPushButton* (CTransferDlg::*button)() const)
{
    QTimer::singleShot(after, [button] {
        if (auto* dialog = qobject_cast<CTransferDlg*>(QApplication::activeModalWidget()))
            (dialog->*button)()->click();
    });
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

// The dialog's abort ends the worker's wait for the next line at once: the line the station sends
// after its pause is not stored, although the link would still wait for it. How soon an abort ends a
// transfer is measured by bench_movrel.
TEST_F(PtyLinkTest, AbortEndsTheTransferBeforeTheNextLine)
{
    pelmora::test::TRecordingNotifier notices;
    TAnswerYes answers;
    pelmora::TScopedQuestion question(answers);
    CJvqLink link(Path(), mInstrument->EngineEnd(), TDeviceControl{});
    TLinkTimings patient;
    patient.ReceiveLimit = 20s;
    link.SetTimings(patient);
    mInstrument->Play(
        {Expect(std::string(1, kEnq)), Send(JvqLine("HEAD")), PauseFor(5s), Send(JvqLine("LATE")), StaySilent()});

    PressLater(50ms, &CTransferDlg::StartButton);
    QTimer abortAfterTheFirstLine;  // the station's first line completes the handshake
    abortAfterTheFirstLine.setInterval(10);
    QObject::connect(&abortAfterTheFirstLine, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CTransferDlg*>(QApplication::activeModalWidget());
        if (!dialog || !std::ranges::count(dialog->HandledCodes(), kStatusHandshakeDone))
            return;
        abortAfterTheFirstLine.stop();
        dialog->AbortButton()->click();
    });
    abortAfterTheFirstLine.start();
    const int result = RunReceiveTransfer(nullptr, link);

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(answers.Asked, std::vector<QString>{QStringLiteral("Really abort receiving?")});
    EXPECT_EQ(FileBytes(), "HEAD\r\n");
    EXPECT_TRUE(notices.Notices().empty()) << "statuses after the close show nothing";
    mInstrument->Finish();
}

}  // namespace
}  // namespace movrel::test
