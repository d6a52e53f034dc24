/*
 * Supplies the one process-wide steady clock behind TClock; SystemClock returns a function-local
 * static, built on its first call.
 */
#include "platform/Clock.h"

#include <thread>

namespace pelmora {
namespace {

class TSystemClock final : public TClock
{
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }

    void Sleep(std::chrono::milliseconds duration) override
    {
        // Zero or negative durations return at once, without yielding the thread.
        if (duration > std::chrono::milliseconds::zero())
            std::this_thread::sleep_for(duration);
    }
};

}  // namespace

TClock& SystemClock()
{
    static TSystemClock clock;
    return clock;
}

}  // namespace pelmora
