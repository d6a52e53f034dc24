// The real receive limit on a pseudo-terminal pair: with the engine's default limit and the machine's
// clock, an instrument that pauses 25 seconds between two lines is still waited for. Labelled "slow"
// in CTest. How soon a silent line ends a transfer is measured by bench_transfer.

#include "PtyTransferFixture.h"

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;

TEST_F(PtyTransferFixture, InstrumentPausingWithinTheDefaultLimitIsWaitedFor)
{
    mReg->ReceiveLimit = TzrReg::kDefaultReceiveLimit;
    mInstrument.Play({Send("A\r\n"), PauseFor(25s), Send("B\r\nEND\r\n"), StaySilent()});

    const bool succeeded = Download(3);
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(TargetBytes(), "A\r\nB\r\n");
    EXPECT_TRUE(mNotices.Notices().empty());
}

}  // namespace
}  // namespace pelmora::test
