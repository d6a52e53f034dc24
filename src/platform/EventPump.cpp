#include "platform/EventPump.h"

#include <algorithm>

namespace pelmora {
namespace {

TEventPump* gCurrentPump = nullptr;

}  // namespace

TEventPump* CurrentEventPump()
{
    return gCurrentPump;
}

void SetCurrentEventPump(TEventPump* pump)
{
    gCurrentPump = pump;
}

void PumpEvents()
{
    if (gCurrentPump)
        gCurrentPump->ProcessEvents();
}

TScopedEventPump::TScopedEventPump(TEventPump& pump)
    : mPrevious(gCurrentPump)
{
    gCurrentPump = &pump;
}

TScopedEventPump::~TScopedEventPump()
{
    gCurrentPump = mPrevious;
}

TPacedEventPump::TPacedEventPump(std::chrono::milliseconds interval, int stride)
    : mInterval(interval)
    , mLastPump(std::chrono::steady_clock::now())
    , mStride(std::max(stride, 1))
{
}

void TPacedEventPump::CheckClock()
{
    mCalls = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - mLastPump < mInterval)
        return;
    mLastPump = now;
    PumpEvents();
}

}  // namespace pelmora
