// Protocol 32: the instrument sends the job as a Kermit file transfer.

#include "platform/EventPump.h"
#include "transfer/DownloadProtocols.h"
#include "transfer/Kermit.h"

#include <algorithm>

namespace pelmora {
namespace {

// The transfer writes the target itself, whole and only when it completes, under the name the user
// chose whatever name the instrument announces; the frame's own temporary file is dropped first.
void DownloadKermit(TzrReg& reg, const TDownloadContext& context)
{
    reg.DataFile.Discard();
    TKermit kermit(reg.Link(), reg.Clock());
    // The engine's receive limit also bounds how long Kermit waits before asking again.
    kermit.PacketTimeout = std::min(kermit.PacketTimeout, reg.ReceiveLimit);
    // A line that does not carry eight clean bits has the high bit sent as a prefix.
    kermit.AskEighthBitPrefix = reg.Settings().DataBits < 8 || reg.Settings().Parity != TSerialParity::None;
    kermit.OnWait = [&reg, &kermit] {
        PumpEvents();
        if (reg.Stopped)
            kermit.Stop = true;
    };
    const TKermitResult result = kermit.Receive(context.Job.FileName);
    if (!result.Succeeded() && !reg.Stopped)
        reg.Fail(QStringLiteral("Trasferimento Kermit non riuscito: %1").arg(result.Reason));
}

}  // namespace

void RegisterKermitDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    table.push_back({32, DownloadKermit});
}

}  // namespace pelmora
