// Protocols 4, 5 and 8: instruments whose records are blocks of sixteen characters. Protocol 4 is
// put into its receiving mode by commands and takes each line with "P"; protocol 5 takes the job
// number and each line with ACK and reports errors with "@"; protocol 8 takes each line with "?" and
// ends at a line "! ----+".

#include "platform/CodePage.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/TransferMessages.h"
#include "transfer/UploadProtocols.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;

// Protocol 4: the instrument answers its set-up commands with a short line; a longer one is its refusal.
constexpr std::size_t kRefusalLength = 5;

std::string Command(TzrReg& reg, std::string_view command, milliseconds pause)
{
    reg.SendText(command);
    reg.Pause(pause);
    return ReplyLine(reg);
}

void PointCommands(TzrReg& reg, TUploadContext&)
{
    reg.Pause(milliseconds(1000));
    Command(reg, "N\r\n", milliseconds(200));
    const std::string setUp = Command(reg, "GDIAOCOO\r\n", milliseconds(200));
    if (reg.Stopped)
        return;
    if (setUp.size() >= kRefusalLength) {
        reg.Fail(QStringLiteral("Lo strumento ha rifiutato la ricezione dei punti: \"%1\"").arg(FromCodePage(setUp)));
        return;
    }
    Command(reg, "GBLMOP\r\n", milliseconds(500));
    std::string line;
    while (!reg.Stopped && reg.ReadSourceLine(line)) {
        reg.SendLine(line);
        reg.Pause(milliseconds(200));
        Command(reg, "P\r\n", milliseconds(200));
    }
    reg.Pause(milliseconds(200));
}

// Protocol 5's answers: every byte but LF up to CR; one holding "@" is the instrument's error.
std::string RecordReply(TzrReg& reg)
{
    static const std::string kControlsButLf = [] {
        std::string controls;
        for (char c = 0; c < 32; ++c)
            if (c != '\n' && c != '\r')
                controls += c;
        return controls;
    }();
    std::string reply;
    reg.ReadReplyLine(reply, {}, kControlsButLf);
    const std::size_t mark = reply.find('@');
    if (!reg.Stopped && mark != std::string::npos)
        reg.Fail(TransferText(kTextRequestError) + QLatin1Char(' ') + FromCodePage(std::string_view(reply).substr(mark, 5)));
    return reply;
}

void JobRecords(TzrReg& reg, TUploadContext& context)
{
    const TAcceptance acknowledged{std::string_view(&kAck, 1), RecordReply, milliseconds(200)};
    reg.Pause(milliseconds(1000));
    const int job = context.Job.Value >= 1 && context.Job.Value <= 14 ? context.Job.Value : 1;
    SendUntilAccepted(reg, "RCV" + DecimalText(job) + std::string(kCrLf), nullptr, acknowledged);
    std::string line;
    while (!reg.Stopped && reg.ReadSourceLine(line))
        SendUntilAccepted(reg, line + std::string(kCrLf), &line, acknowledged);
    reg.Pause(milliseconds(200));
    reg.SendText("\x03\r\n");
    ReplyLine(reg);
    reg.Pause(milliseconds(200));
}

void QuestionedRecords(TzrReg& reg, TUploadContext&)
{
    const TAcceptance questioned{"?", ReplyLine, {}, milliseconds(100)};
    reg.Pause(milliseconds(1000));
    std::string line;
    while (!reg.Stopped && reg.ReadSourceLine(line))
        SendUntilAccepted(reg, line + std::string(kCrLf), &line, questioned);
    reg.SendText("! ----+         \r\n");
    reg.Pause(milliseconds(100));
}

}  // namespace

void RegisterSixteenColumnUploads(std::vector<TUploadProtocolEntry>& table)
{
    table.push_back({4, PointCommands});
    table.push_back({5, JobRecords});
    table.push_back({8, QuestionedRecords});
}

}  // namespace pelmora
