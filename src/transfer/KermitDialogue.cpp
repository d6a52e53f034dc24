#include "transfer/KermitDialogue.h"

#include "platform/EventPump.h"
#include "platform/SystemReasonText.h"
#include "transfer/TransferMessages.h"

#include <algorithm>

namespace pelmora {
namespace {

// Our own reasons and their wording; `FromPeer`: the reason says what the instrument did, and comes
// with the outcome of the instrument's own errors.
struct TReasonText
{
    const char* Reason;
    TTransferText Text;
    bool FromPeer = false;
};

constexpr TReasonText kReasonTexts[] = {
    {kermit::kReasonCancelled, kTextKermitCancelled},
    {kermit::kReasonTooManyRetries, kTextKermitNoAnswer},
    {kermit::kReasonNoSendInit, kTextKermitNoSendInit},
    {kermit::kReasonNoFileHeader, kTextKermitNoFileHeader},
    {kermit::kReasonOneFileOnly, kTextKermitOneFileOnly},
    {kermit::kReasonBadPrefix, kTextKermitBadData},
    {kermit::kReasonFileTooLarge, kTextKermitFileTooLarge},
    {kermit::kReasonNoData, kTextKermitNoData},
    {kermit::kReasonNoFile, kTextKermitNoFile},
    {kermit::kReasonFileDiscarded, kTextKermitFileDiscarded, true},
    {kermit::kReasonReceiverCancelled, kTextKermitPeerCancelled, true},
};

// Why the transfer failed, in the program's language: our own reasons from the message file, the
// instrument's error text as it came, the system's reason for a file or the line.
QString ReasonText(const TKermitResult& result)
{
    const bool fromPeer = result.Outcome == TKermitOutcome::PeerError;
    for (const TReasonText& row : kReasonTexts)
        if (row.FromPeer == fromPeer && result.Reason == QLatin1String(row.Reason))
            return TransferText(row.Text);
    if (fromPeer)
        return TransferText(kTextKermitPeerSaid).arg(result.Reason);
    return SystemReasonText(result.Reason);
}

}  // namespace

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
        reg.Fail(QStringLiteral("Trasferimento Kermit non riuscito: %1").arg(ReasonText(result)));
}

}  // namespace pelmora
