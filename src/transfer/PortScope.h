#pragma once

// Closes the engine's serial line however a dialogue ends.

#include "transfer/TransferEngine.h"

namespace pelmora {

class TPortScope
{
public:
    explicit TPortScope(TzrReg& reg) : mReg(reg) {}
    ~TPortScope() { mReg.ClosePort(); }
    TPortScope(const TPortScope&) = delete;
    TPortScope& operator=(const TPortScope&) = delete;

private:
    TzrReg& mReg;
};

}  // namespace pelmora
