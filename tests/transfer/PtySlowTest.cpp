// The real receive limit: a silent instrument on a pseudo-terminal pair ends the download after 30
// seconds of the machine's clock, not earlier and not much later. Labelled "slow" in CTest.

#include "PtyTransferFixture.h"

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;

TEST_F(PtyTransferFixture, SilentInstrumentTimesOutAfterThirtySeconds)
{
    mReg->ReceiveLimit = TzrReg::kDefaultReceiveLimit;
    mInstrument.Play({StaySilent()});

    const auto start = std::chrono::steady_clock::now();
    const bool succeeded = Download(3);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_FALSE(succeeded);
    EXPECT_GE(took, 30s);
    EXPECT_LT(took, 35s);
    EXPECT_EQ(TargetBytes(), "<no file>") << "nothing came: no file is made";
    EXPECT_TRUE(Shown(16));
}

}  // namespace
}  // namespace pelmora::test
