#pragma once

#include "platform/Clock.h"

namespace pelmora {

// A clock for tests: time stands still until a test sets it or someone sleeps, and sleeping only
// moves the clock on, so long waits cost nothing.
class TVirtualClock final : public TClock
{
public:
    explicit TVirtualClock(TimePoint start = TimePoint{}) : mNow(start) {}

    TimePoint Now() const override { return mNow; }
    // Advances the clock by `duration`; a non-positive duration leaves it as it is.
    void Sleep(std::chrono::milliseconds duration) override;

    void SetNow(TimePoint now) { mNow = now; }
    void Advance(std::chrono::steady_clock::duration duration);

private:
    TimePoint mNow;
};

}  // namespace pelmora
