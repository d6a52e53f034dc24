/*
 * Sleep returns at once after advancing the stored time, which Advance never moves backwards.
 */
#include "platform/VirtualClock.h"

namespace pelmora {

void TVirtualClock::Sleep(std::chrono::milliseconds duration)
{
    Advance(duration);
}

void TVirtualClock::Advance(std::chrono::steady_clock::duration duration)
{
    if (duration > std::chrono::steady_clock::duration::zero())
        mNow += duration;
}

}  // namespace pelmora
