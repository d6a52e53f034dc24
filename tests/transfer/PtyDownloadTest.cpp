// The download dialogues over a real serial line: the shared transcripts played by an instrument on a
// pseudo-terminal pair, with the machine's clock and a short receive limit.

#include "DownloadTranscripts.h"
#include "PtyTransferFixture.h"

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
    EXPECT_EQ(lines, std::vector<std::string>{" A"});
    EXPECT_EQ(TargetBytes(), " A\r\n");
    EXPECT_TRUE(Shown(16));
    EXPECT_FALSE(mReg->Stopped) << "the next transfer starts afresh";
}

}  // namespace
}  // namespace pelmora::test
