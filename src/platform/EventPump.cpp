/*
 * Sends pump requests to the installed pump, if any. TPacedEventPump pumps only when its interval
 * has passed since the last pump.
 */
#include "platform/EventPump.h"

#include <algorithm>

namespace pelmora {
void PumpEvents()
{
    if (TEventPump* pump = CurrentEventPump())
        pump->ProcessEvents();
}

TPacedEventPump::TPacedEventPump(std::chrono::milliseconds interval, int stride)
    : mInterval(interval)
    , mLastPump(std::chrono::steady_clock::now())
    , mStride(std::max(stride, 1))
{
}

void TPacedEventPump::CheckClock()
{
    // The count restarts before the clock is read, so the next clock check waits another full
    // stride of Tick calls even when no pump happened.
    mCalls = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - mLastPump < mInterval)
        return;
    mLastPump = now;
    PumpEvents();
}

}  // namespace pelmora
