#pragma once

// Protocol 32: a Kermit transfer run by the engine on its line. The engine's receive limit bounds how
// long Kermit waits before asking again, its Stop ends the transfer, and a failure is told and stops it.

#include "transfer/Kermit.h"
#include "transfer/TransferEngine.h"

#include <functional>

namespace pelmora {

void RunKermitDialogue(TzrReg& reg, const std::function<TKermitResult(TKermit& kermit)>& transfer);

}  // namespace pelmora
