#include "transfer/KermitDialogue.h"

#include "platform/EventPump.h"

#include <algorithm>

namespace pelmora {

void RunKermitDialogue(TzrReg& reg, const std::function<TKermitResult(TKermit& kermit)>& transfer)
{
    TKermit kermit(reg.Link(), reg.Clock());
    kermit.PacketTimeout = std::min(kermit.PacketTimeout, reg.ReceiveLimit);
    // A line that does not carry eight clean bits has the high bit sent as a prefix.
    kermit.AskEighthBitPrefix = reg.Settings().DataBits < 8 || reg.Settings().Parity != TSerialParity::None;
    kermit.OnWait = [&reg, &kermit] {
        PumpEvents();
        if (reg.Stopped)
            kermit.Stop = true;
    };
    const TKermitResult result = transfer(kermit);
    if (!result.Succeeded() && !reg.Stopped)
        reg.Fail(QStringLiteral("Trasferimento Kermit non riuscito: %1").arg(result.Reason));
}

}  // namespace pelmora
