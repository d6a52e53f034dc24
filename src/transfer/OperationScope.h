#pragma once

// Runs one of the engine's operations (download, upload, job list, job deletion) for its lifetime, so
// that another one started meanwhile from an event let through by its waits is refused.

#include "transfer/TransferEngine.h"

namespace pelmora {

class TOperationScope
{
public:
    explicit TOperationScope(TzrReg& reg) : mReg(reg), mStarted(reg.BeginOperation()) {}
    ~TOperationScope()
    {
        if (mStarted)
            mReg.EndOperation();
    }
    TOperationScope(const TOperationScope&) = delete;
    TOperationScope& operator=(const TOperationScope&) = delete;

    // False when another operation was running: this one must not start.
    bool Started() const { return mStarted; }

private:
    TzrReg& mReg;
    bool mStarted;
};

}  // namespace pelmora
