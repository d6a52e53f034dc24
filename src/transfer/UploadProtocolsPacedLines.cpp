// The protocols that take the lines as they come, at a steady pace, and an end mark: SUB after
// half-second pauses (3, 21, 24-26, 33-35, 40, 41), EOT CR LF after one-second pauses (27).

#include "transfer/InstrumentCommand.h"
#include "transfer/UploadProtocols.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;

struct TPace
{
    milliseconds AfterLine;
    std::string_view EndMark;
};

constexpr std::string_view kSubMark{&kSub, 1};
constexpr char kEotLine[] = {kEot, '\r', '\n'};

TPace PaceOf(int protocol)
{
    if (protocol == 27)
        return {milliseconds(1000), std::string_view(kEotLine, sizeof kEotLine)};
    return {milliseconds(500), kSubMark};
}

void PacedLines(TzrReg& reg, TUploadContext& context)
{
    const TPace pace = PaceOf(context.Selection.Protocol);
    reg.Pause(milliseconds(1000));
    SendEveryLine(reg, pace.AfterLine);
    reg.SendText(pace.EndMark);
    reg.Pause(milliseconds(1000));
}

}  // namespace

void RegisterPacedLineUploads(std::vector<TUploadProtocolEntry>& table)
{
    for (const int protocol : {3, 21, 24, 25, 26, 27, 33, 34, 35, 40, 41})
        table.push_back({protocol, PacedLines});
}

}  // namespace pelmora
