// The upload dialogues over a real serial line: the shared transcripts played by an instrument on a
// pseudo-terminal pair, with the machine's clock and a short receive limit; and Stop in the middle.

#include "PtyTransferFixture.h"
#include "UploadTranscripts.h"
#include "support/ScriptedQuestion.h"

namespace pelmora::test {
namespace {

class PtyUploadTest : public PtyTransferFixture
{
protected:
    bool Upload(int protocol, int subOption, TUploadJob job, const std::string& bytes, TLineReadEvent onLine = {})
    {
        job.FileName = mFolder.Write(QStringLiteral("punti.tmp"), QByteArray::fromStdString(bytes));
        return mReg->Upload(Recorder(protocol, subOption), job, std::move(onLine));
    }
};

class PtyUploadTranscriptTest : public PtyUploadTest, public ::testing::WithParamInterface<TUploadTranscript>
{
};

TEST_P(PtyUploadTranscriptTest, SendsTheFileOverARealLine)
{
    const TUploadTranscript& row = GetParam();
    mInstrument.Play(InstrumentScript(row.Unasked, row.Steps));
    const bool succeeded = Upload(row.Protocol, row.SubOption, row.Job, row.File);
    EXPECT_EQ(mInstrument.Finish(), "");
    ExpectUploadOutcome(row, succeeded, mNotices);
}

INSTANTIATE_TEST_SUITE_P(Protocols, PtyUploadTranscriptTest, ::testing::ValuesIn(UploadTranscripts()),
                         [](const ::testing::TestParamInfo<TUploadTranscript>& info) { return info.param.Name; });

TEST_F(PtyUploadTest, StopEndsTheUploadAfterTheLineOnTheWire)
{
    std::vector<std::string> lines;
    TStopOnFirstLine stop(*mReg, lines);
    TScopedEventPump pump(stop);
    mInstrument.Play({Expect("A\r\n"), StaySilent()});
    const bool succeeded =
        Upload(27, 0, {}, "A\r\nB\r\nC\r\n", [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(mInstrument.Finish(), "") << "nothing follows the stop, not even the end mark";
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(lines, std::vector<std::string>{"A"});
    EXPECT_TRUE(Shown(19));
    EXPECT_FALSE(mReg->Stopped) << "the next transfer starts afresh";
}

// An operation started while an upload runs (a deletion, a listing, a download, another upload, from
// events let through by the upload's waits) is refused: nothing of it reaches the instrument and the
// upload goes on to its end on its own line.
TEST_F(PtyUploadTest, AnotherOperationDuringAnUploadIsRefused)
{
    TScriptedQuestion yes(true);
    mInstrument.Play(InstrumentScript({}, {{"A\r\n", ""}, {"B\r\n", ""}, {"\x04\r\n", ""}}));
    TUploadJob other;
    other.FileName = mFolder.Write(QStringLiteral("altro.tmp"), "X\r\n");
    std::vector<bool> started;
    const bool succeeded = Upload(27, 0, {}, "A\r\nB\r\n", [&](const std::string& line) {
        if (line != "A")
            return;
        TJobList list;
        started.push_back(mReg->DeleteJob(Recorder(1, 2), "ALFA (Area)", 0));
        started.push_back(mReg->ListJobs(Recorder(1, 2), true, list));
        started.push_back(mReg->Download(Recorder(3), TargetJob()));
        started.push_back(mReg->Upload(Recorder(27), other));
    });
    EXPECT_EQ(mInstrument.Finish(), "") << "only the upload's own bytes";
    EXPECT_TRUE(succeeded) << mNotices.AllTexts();
    EXPECT_EQ(started, std::vector<bool>(4, false));
    EXPECT_TRUE(yes.Questions().empty()) << "nothing is asked for a refused deletion";
    EXPECT_EQ(mNotices.Notices().size(), 4u) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("È già in corso un'operazione con lo strumento")));
    EXPECT_EQ(TargetBytes(), "<no file>");
    EXPECT_FALSE(mReg->Busy());
}

}  // namespace
}  // namespace pelmora::test
