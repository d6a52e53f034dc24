// The download dialogues over a real serial line: the shared transcripts played by an instrument on a
// pseudo-terminal pair, with the machine's clock and a short receive limit.

#include "DownloadTranscripts.h"
#include "LineBytes.h"
#include "PtyTransferFixture.h"

#include <QDir>

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;

class PtyTranscriptTest : public PtyTransferFixture, public ::testing::WithParamInterface<TTranscript>
{
};

TEST_P(PtyTranscriptTest, ReceivesTheJobOverARealLine)
{
    const TTranscript& row = GetParam();
    mInstrument.Play(InstrumentScript(row.Unasked, row.Steps));
    const bool succeeded = Download(row.Protocol, row.SubOption, row.Job, row.FormatId);
    EXPECT_EQ(mInstrument.Finish(), "");
    ExpectOutcome(row, succeeded, TargetBytes(), mNotices);
}

INSTANTIATE_TEST_SUITE_P(Protocols, PtyTranscriptTest, ::testing::ValuesIn(DownloadTranscripts()),
                         [](const ::testing::TestParamInfo<TTranscript>& info) { return info.param.Name; });

// A record format that cannot be chosen ends the download: nothing beyond the format's search goes to
// the instrument and the earlier file of that name stays as it was.
TEST_F(PtyTransferFixture, AFormatThatCannotBeChosenAsksForNoJobAndKeepsTheTarget)
{
    mFolder.Write(QStringLiteral("scarico.txt"), "OLD");
    mInstrument.Play(InstrumentScript({}, Join(InstrumentReset(), {{"SET/177/0\r\n", "\r\n"},
                                                                    {"CONF/FORM/2\r\n", "XYZ\r\n"},
                                                                    {"CONF/FORM/3\r\n", "ABC\r\n"},
                                                                    {"SET/136/1\r\n", "\r\n"}})));
    const bool succeeded = Download(9, 0);
    EXPECT_EQ(mInstrument.Finish(), "") << "no format index, no job request";
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(Shown(34));
    EXPECT_TRUE(Shown(16));
    EXPECT_EQ(TargetBytes(), "OLD");
    EXPECT_EQ(QDir(mFolder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("scarico.txt")});
}

// A line that brings only control bytes (NUL, SOH) or empty lines ended by LF alone, and never a line of
// data: every family of line dialogues gives up once too many of them came, saying that the instrument
// sent no data, instead of reading them until Stop. (Empty lines that a dialogue answers one by one
// are the next test's, as are the lines with check characters of protocol 41, which keep every control
// byte.)
TEST_F(PtyTransferFixture, ALineOfControlBytesOnlyEndsEveryDialogue)
{
    struct TRow
    {
        const char* Family;
        int Protocol;
        int SubOption;
        int FormatId;
        std::vector<TPeerStep> Asked;  // what the engine writes before the bytes come
        char Byte;
    };
    const std::vector<TRow> rows{
        {"job request", 1, 0, kPlainFormat, {}, '\x01'},
        {"acknowledged lines", 2, 0, kPlainFormat, {{kEnq, ""}}, '\0'},
        {"plain lines", 3, 0, kPlainFormat, {}, '\n'},
        {"sixteen columns", 4, 0, kPlainFormat, {{"KEOGO\r\n", ""}}, '\0'},
        {"enquired lines", 6, 0, kPlainFormat, {{"\x05\r\n", ""}}, '\x01'},
        {"slash commands", 10, 0, kPlainFormat, {}, '\0'},
        {"lines to EOT", 27, 0, kPlainFormat, {}, '\n'},
        {"plain lines without end mark", 41, 0, kPlainFormat, {}, '\0'},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Family);
        mNotices.Clear();
        std::vector<TInstrumentStep> script = InstrumentScript({}, row.Asked);
        script.insert(script.end() - 1, Send(std::string(TzrReg::kMaxBytesWithoutData + 1, row.Byte)));
        mInstrument.Play(script);
        const bool succeeded = Download(row.Protocol, row.SubOption, {}, row.FormatId);
        EXPECT_EQ(mInstrument.Finish(), "") << "nothing answered to the control bytes";
        EXPECT_FALSE(succeeded);
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati"))) << mNotices.AllTexts();
        EXPECT_TRUE(Shown(16));
        EXPECT_FALSE(mReg->Stopped);
    }
}

// A line that brings only CR (or LF), and a dialogue that answers every line: the answers to empty
// lines do not make them data, so the transfer ends once too many came, saying that the instrument sent
// no data, instead of answering them until the line falls silent; the earlier file stays.
TEST_F(PtyTransferFixture, EmptyLinesAnsweredOneByOneEndTheTransfer)
{
    struct TRow
    {
        const char* Family;
        int Protocol;
        int FormatId;
        std::vector<TPeerStep> Asked;  // what the engine writes before the empty lines come
        char LineEnd;
    };
    const std::vector<TRow> rows{
        {"job request, answered with #", 1, kPlainFormat, {}, '\r'},
        {"acknowledged lines", 2, kPlainFormat, {{kEnq, ""}}, '\r'},
        {"slash commands, answered with ?", 10, kPlainFormat, {}, '\r'},
        {"lines with check characters, answered with ACK", 41, kEnqLineFormat, {{kEnq, ""}}, '\n'},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Family);
        mNotices.Clear();
        mFolder.Write(QStringLiteral("scarico.txt"), "OLD");
        std::vector<TInstrumentStep> script = InstrumentScript({}, row.Asked);
        script.insert(script.end() - 1, SendWithoutListening(std::string(TzrReg::kMaxBytesWithoutData + 1, row.LineEnd)));
        mInstrument.Play(script);
        EXPECT_FALSE(Download(row.Protocol, 0, {}, row.FormatId));
        EXPECT_EQ(mInstrument.Finish(), "");
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati"))) << mNotices.AllTexts();
        EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("non ha risposto"))) << mNotices.AllTexts();
        EXPECT_EQ(TargetBytes(), "OLD");
    }
}

// Blanks are no data: lines of blanks end a plain-line download and a job listing once too many bytes
// came without data, saying so, instead of running until the instrument falls silent; the earlier file
// stays as it was.
TEST_F(PtyTransferFixture, LinesOfBlanksEndTheTransfer)
{
    // Lines of `line` until just past the bound: what comes after the bound is never read.
    const auto linesPastTheBound = [](const std::string& line) {
        std::string text;
        while (text.size() <= TzrReg::kMaxBytesWithoutData)
            text += line + "\r\n";
        return text;
    };
    const QString noData = QStringLiteral("Lo strumento non ha inviato dati: sono arrivati %1 caratteri")
                               .arg(TzrReg::kMaxBytesWithoutData);
    mFolder.Write(QStringLiteral("scarico.txt"), "OLD");
    mInstrument.Play({Send(linesPastTheBound(" ")), StaySilent()});
    EXPECT_FALSE(Download(3));
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_TRUE(mNotices.AnyContains(noData)) << mNotices.AllTexts();
    EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("non ha risposto"))) << mNotices.AllTexts();
    EXPECT_EQ(TargetBytes(), "OLD");

    // Long enough that the list never holds as many entries as it takes.
    mNotices.Clear();
    mInstrument.Play({Expect("OMC\r\n"), Send(linesPastTheBound(std::string(10, ' '))), StaySilent()});
    TJobList list;
    EXPECT_FALSE(mReg->ListJobs(Recorder(1, 2), true, list));
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_TRUE(mNotices.AnyContains(noData)) << mNotices.AllTexts();
}

// The job listing of the protocol 1 family, on the same line.
TEST_F(PtyTransferFixture, AJobListingOfControlBytesOnlyEnds)
{
    mInstrument.Play({Expect("OMC\r\n"), Send(std::string(TzrReg::kMaxBytesWithoutData + 1, '\n')), StaySilent()});
    TJobList list;
    EXPECT_FALSE(mReg->ListJobs(Recorder(1, 2), true, list));
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha inviato dati"))) << mNotices.AllTexts();
}

// A line that cannot be opened names its device once, and the system's reason in Italian.
TEST_F(PtyTransferFixture, ALineThatCannotOpenIsToldOnceInItalian)
{
    const QString missing = mFolder.FilePath(QStringLiteral("nessuna-linea"));
    mArea->SetSerialDevicePath(Recorder(0).ComPort, missing);
    EXPECT_FALSE(Download(3));
    ASSERT_FALSE(mNotices.Notices().empty());
    const QString message = mNotices.Notices().front().text;
    EXPECT_EQ(message.count(missing), 1) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("file o cartella inesistente"))) << message.toStdString();
}

// Stop ends the wait for the next line at once: the lines the instrument sends after its pause never
// arrive. How soon Stop ends a transfer is measured by bench_transfer.
TEST_F(PtyTransferFixture, StopEndsTheTransferWithoutWaitingForTheLimit)
{
    mReg->ReceiveLimit = 10min;
    std::vector<std::string> lines;
    TStopOnFirstLine stop(*mReg, lines);
    TScopedEventPump pump(stop);
    mInstrument.Play({Send("A\r\n"), PauseFor(3s), Send("B\r\nEND\r\n")});

    const bool succeeded = mReg->Download(Recorder(3), TargetJob(), [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(lines, std::vector<std::string>{"A"});
    EXPECT_EQ(TargetBytes(), "A\r\n");
    EXPECT_TRUE(Shown(16));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("possono essere incompleti"))) << "what came is kept and said so";
    EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("non ha risposto"))) << "a Stop is no silence";
    EXPECT_FALSE(mReg->Stopped) << "the next transfer starts afresh";
}

}  // namespace
}  // namespace pelmora::test
