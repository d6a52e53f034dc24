/*
 * Checks that the virtual clock holds its time between reads and moves only through Sleep, Advance
 * or SetNow, with sleeps of zero or negative length leaving it where it was.
 */
#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using namespace std::chrono_literals;

TEST(VirtualClock, MovesOnlyWhenSetOrSleeping)
{
    const TClock::TimePoint start = TClock::TimePoint{} + 1h;
    TVirtualClock clock(start);
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start);  // standing still between calls

    clock.Sleep(30s);
    EXPECT_EQ(clock.Now(), start + 30s);
    clock.Sleep(0ms);
    clock.Sleep(-10s);
    EXPECT_EQ(clock.Now(), start + 30s);

    clock.Advance(250us);
    EXPECT_EQ(clock.Now(), start + 30s + 250us);
    // SetNow may move the time backward.
    clock.SetNow(start - 1min);
    EXPECT_EQ(clock.Now(), start - 1min);
}

}  // namespace
}  // namespace pelmora
