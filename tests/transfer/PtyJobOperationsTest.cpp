// Job lists, job deletion and the handheld job upload over a real serial line: the shared transcripts
// played by an instrument on a pseudo-terminal pair, with the machine's clock and a short receive limit.

#include "JobTranscripts.h"
#include "PtyTransferFixture.h"
#include "support/ScriptedQuestion.h"

namespace pelmora::test {
namespace {

class PtyJobTranscriptTest : public PtyTransferFixture, public ::testing::WithParamInterface<TJobTranscript>
{
};

TEST_P(PtyJobTranscriptTest, TalksToTheInstrumentOverARealLine)
{
    const TJobTranscript& row = GetParam();
    TScriptedQuestion questions(row.AnswerYes);
    const QString file = mFolder.FilePath(QStringLiteral("lavoro.job"));
    mFolder.Write(QStringLiteral("lavoro.job"), QByteArray::fromStdString(row.FileBytes));
    mInstrument.Play(InstrumentScript({}, row.Steps));
    TJobList list;
    const bool succeeded = RunJobCall(*mReg, Recorder(row.Protocol, row.SubOption), row, file, list);
    EXPECT_EQ(mInstrument.Finish(), "");
    ExpectJobOutcome(row, succeeded, list, mNotices, questions);
}

INSTANTIATE_TEST_SUITE_P(Protocols, PtyJobTranscriptTest, ::testing::ValuesIn(JobTranscripts()),
                         [](const ::testing::TestParamInfo<TJobTranscript>& info) { return info.param.Name; });

}  // namespace
}  // namespace pelmora::test
