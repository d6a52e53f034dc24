#pragma once

#include "platform/ServiceSlot.h"

#include <chrono>

namespace pelmora {

// Lets the application handle its pending events (repaints, a Stop button) while long work runs on
// the user-interface thread. Core code only calls PumpEvents; the program installs a pump that asks
// the event loop to process events, tests install none or one that counts.
class TEventPump
{
public:
    virtual ~TEventPump() = default;
    virtual void ProcessEvents() = 0;
};

// The pump in force; by default there is none and PumpEvents does nothing.
inline TEventPump* CurrentEventPump() { return TServiceSlot<TEventPump>::Current(); }
inline void SetCurrentEventPump(TEventPump* pump) { TServiceSlot<TEventPump>::Set(pump); }

void PumpEvents();

// Installs a pump for the lifetime of the guard and restores the previous one afterwards.
using TScopedEventPump = TScopedService<TEventPump>;

// Pumps events from a tight loop without slowing it: Tick() is cheap and may be called per item;
// it looks at the clock only every `stride` calls and pumps at most once per `interval`.
class TPacedEventPump
{
public:
    explicit TPacedEventPump(std::chrono::milliseconds interval = std::chrono::milliseconds(50), int stride = 256);

    void Tick()
    {
        if (++mCalls >= mStride)
            CheckClock();
    }

private:
    void CheckClock();

    std::chrono::steady_clock::duration mInterval;
    std::chrono::steady_clock::time_point mLastPump;
    int mStride;
    int mCalls = 0;
};

}  // namespace pelmora
