#pragma once

#include <chrono>

namespace pelmora {

// The time the transfer engine measures its limits and pauses with: the steady clock of the
// machine in the program, a virtual clock in tests (so a 30-second silence takes no time).
class TClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~TClock() = default;
    virtual TimePoint Now() const = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The machine's steady clock; Sleep blocks the thread.
TClock& SystemClock();

}  // namespace pelmora
