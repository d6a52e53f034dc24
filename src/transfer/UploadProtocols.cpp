/*
 * Looks up the dialogue of a protocol code in a table filled once by the registration functions of
 * each family, and gives the steps families share: reading a reply line, sending text until the
 * instrument accepts it, and sending each file line with a pause.
 */
#include "transfer/UploadProtocols.h"

#include "platform/CodePage.h"
#include "transfer/ProtocolTable.h"

namespace pelmora {

const TUploadProtocolEntry* FindUploadProtocol(int protocol)
{
    // Built on the first lookup only.
    static const TProtocolTable<TUploadProtocolEntry> table{
        RegisterJobRequestUploads,   RegisterPacedLineUploads,   RegisterSixteenColumnUploads,
        RegisterHandshakeUploads,    RegisterSlashCommandUploads, RegisterFramedBlockUploads,
        RegisterKermitUploads,
    };
    return table.Find(protocol);
}

std::string ReplyLine(TzrReg& reg)
{
    std::string reply;
    reg.ReadReplyLine(reply);
    return reply;
}

bool SendUntilAccepted(TzrReg& reg, std::string_view text, const std::string* shown, const TAcceptance& acceptance)
{
    // With kMaxResends at 3, the text goes out four times (refusals 0 to 3) before the fifth pass
    // fails.
    for (int refusals = 0; !reg.Stopped; ++refusals) {
        if (refusals > TzrReg::kMaxResends) {
            reg.Fail(QStringLiteral("Lo strumento ha rifiutato %1 volte la stessa riga").arg(refusals));
            return false;
        }
        reg.SendText(text);
        if (shown)
            reg.LineOut(*shown);
        reg.Pause(acceptance.PauseBefore);
        const std::string reply = acceptance.ReadReply(reg);
        reg.Pause(acceptance.PauseAfter);
        // A stop during the reading must not count as acceptance, even if the reply matches.
        if (!reg.Stopped && reply == acceptance.Accepted)
            return true;
    }
    return false;
}

void SendEveryLine(TzrReg& reg, std::chrono::milliseconds pause)
{
    std::string line;
    // Stopped is tested before reading, so a stop leaves the remaining lines untaken.
    while (!reg.Stopped && reg.ReadSourceLine(line)) {
        reg.SendLine(line);
        reg.Pause(pause);
    }
}

}  // namespace pelmora
