// A receive that stops before the instrument's end of data, through Movrel's own progress dialog and
// message boxes, on the in-memory line: the box of the ending, then what the file now holds.

#include "LinkScenarios.h"
#include "ScriptedPeer.h"

#include "companion/MovrelServices.h"
#include "companion/TransferCommands.h"
#include "platform/VirtualClock.h"
#include "support/ShownMessageBox.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace movrel::test {
namespace {

using pelmora::test::Expect;
using pelmora::test::PauseFor;
using pelmora::test::Send;
using pelmora::test::StaySilent;

const std::string kEnqS(1, kEnq), kAckS(1, kAck), kSubS(1, kSub);

struct TIncompleteRow
{
    const char* Name;
    TLinkKind Kind;
    std::vector<TInstrumentStep> Script;
    int BreakAfter;  // bytes read before the line breaks; -1: it does not
    const char* File;  // what the file holds afterwards ("OLD" before)
    std::vector<std::string> Boxes;  // "%1" stands for the file's path
};

// The user presses Start; every box is answered OK. Returns the boxes' texts, the path as "%1".
std::vector<std::string> ReceiveThroughTheDialog(const TIncompleteRow& row, const QString& path)
{
    const CMovrelServices services;
    pelmora::TVirtualClock clock;
    pelmora::TFakeSerialLink line(clock);
    if (row.BreakAfter >= 0)
        line.FailAfter(row.BreakAfter);
    TScriptedPeer peer(line, row.Script);
    const auto link = MakeLink(row.Kind, path, QStringLiteral("/dev/ttyS0"));
    link->SetClock(clock);
    link->SetSerialLinkFactory([&line] { return BorrowLine(line); });

    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<CTransferDlg*>(QApplication::activeModalWidget());
        if (dialog && dialog->StartButton()->isEnabled())
            dialog->StartButton()->click();
    });
    user.start();
    const auto boxes = pelmora::test::CaptureMessageBoxes([&] { RunReceiveTransfer(nullptr, *link); });
    user.stop();

    std::vector<std::string> texts;
    for (const auto& box : boxes)
        texts.push_back(QString(box.Text).replace(QDir::toNativeSeparators(path), QStringLiteral("%1")).toStdString());
    return texts;
}

// A broken line ("Communication Failure.") and a station that falls silent ("...Time Out.") keep what
// came and say that the file is incomplete, with its lines; one that stops before any data leaves the
// old file and says nothing more; the station's end of data is a whole file.
TEST(IncompleteReceiveTest, AReceiveThatStopsEarlySaysWhatTheFileHolds)
{
    const std::string head = JvqLine("HEAD"), a1 = JvqLine("A1"), a2 = JvqLine("A2");
    const std::vector<TInstrumentStep> threeLines{Expect(kEnqS), Send(head), Expect(kAckS), Send(a1), Expect(kAckS),
                                                  Send(a2),      Expect(kAckS)};
    const auto with = [&threeLines](std::vector<TInstrumentStep> tail) {
        std::vector<TInstrumentStep> script = threeLines;
        script.insert(script.end(), tail.begin(), tail.end());
        return script;
    };
    const int threeLinesRead = static_cast<int>(head.size() + a1.size() + a2.size());
    const std::string incomplete = "The transfer is incomplete: the file %1 now holds only the ";
    const TIncompleteRow rows[] = {
        {"the line breaks after three lines", TLinkKind::Jvq, with({Send(JvqLine("A3"))}), threeLinesRead + 2,
         "HEAD\r\nA1\r\nA2\r\n",
         {"Communication Failure.", incomplete + "3 lines received before it stopped."}},
        {"the station falls silent after its first line", TLinkKind::Jvq, {Expect(kEnqS), Send(head), StaySilent()},
         -1, "HEAD\r\n", {"Communication Failure: Time Out.", incomplete + "one line received before it stopped."}},
        {"the line breaks inside a line without protocol", TLinkKind::JvqRaw,
         {PauseFor(SettlingPause(1)), Send("abc\r\ndef\r\nghi")}, 12, "abc\r\ndef\r\n",
         {"Communication Failure.", incomplete + "2 lines received before it stopped."}},
        {"the station falls silent before any data", TLinkKind::Zem,
         {Expect(kEnqS), Send(ZemLine("JOB")), StaySilent()}, -1, "OLD", {"Communication Failure: Time Out."}},
        {"the station ends the data", TLinkKind::Jvq, with({Send(kSubS)}), -1, "HEAD\r\nA1\r\nA2\r\n",
         {"Communication ended succesfully."}},
    };
    for (const TIncompleteRow& row : rows) {
        SCOPED_TRACE(row.Name);
        pelmora::test::TTempFolder folder;
        const QString path = folder.Write(QString::fromLatin1(kDataFileName), "OLD");
        EXPECT_EQ(ReceiveThroughTheDialog(row, path), row.Boxes);
        EXPECT_EQ(folder.Read(QString::fromLatin1(kDataFileName)).toStdString(), row.File);
    }
}

}  // namespace
}  // namespace movrel::test
