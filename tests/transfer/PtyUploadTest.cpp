// The upload dialogues over a real serial line: the shared transcripts played by an instrument on a
// pseudo-terminal pair, with the machine's clock and a short receive limit; and Stop in the middle.

#include "PtyTransferFixture.h"
#include "UploadTranscripts.h"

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

}  // namespace
}  // namespace pelmora::test
