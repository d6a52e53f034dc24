// Protocols that pace the upload by the instrument's bytes: groups of five lines asked for with ENQ
// (6), and lines with a check character, one answering byte after each (14, 15).

#include "platform/Clock.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/UploadProtocols.h"

#include <array>

namespace pelmora {
namespace {

using std::chrono::milliseconds;

constexpr std::size_t kGroupLines = 5;
// A group the instrument has not asked for the next one after is sent again this often.
constexpr milliseconds kGroupRepeat{1000};
// The first line of a group is cut to this many characters and a NUL when it is longer than 14.
constexpr std::size_t kFirstLineKept = 13;

using TGroup = std::array<std::string, kGroupLines>;

void SendGroup(TzrReg& reg, const TGroup& group)
{
    for (const std::string& line : group)
        reg.SendLine(line);
}

// The next five lines of the file; a file that ends within the group stops the upload.
TGroup NextGroup(TzrReg& reg)
{
    TGroup group;
    for (std::string& line : group) {
        if (!reg.ReadSourceLine(line)) {
            reg.Fail(QStringLiteral("Il file da inviare non termina con un gruppo completo di cinque righe: "
                                    "le ultime righe non sono state inviate"));
            return group;
        }
    }
    if (group[0].size() > 14) {
        group[0].resize(kFirstLineKept);
        group[0] += '\0';
    }
    return group;
}

// Protocol 6: the current group goes out until the instrument asks for the next with ENQ; before the
// first ENQ it is five empty lines. An instrument that asks for nothing within the receive limit ends it.
void GroupsOnEnq(TzrReg& reg, TUploadContext&)
{
    reg.Pause(milliseconds(1000));
    reg.Drain();
    TGroup group;
    SendGroup(reg, group);
    TClock::TimePoint asked = reg.Clock().Now();
    while (!reg.Stopped && !reg.Source().AtEnd()) {
        const std::optional<std::uint8_t> byte = reg.ReceiveByteWithin(kGroupRepeat);
        if (reg.Stopped)
            break;
        if (byte == kEnq) {
            asked = reg.Clock().Now();
            group = NextGroup(reg);
            if (!reg.Stopped)
                SendGroup(reg, group);
        } else if (reg.Clock().Now() - asked >= reg.ReceiveLimit) {
            reg.TimedOut = true;  // the instrument fell silent: told as such, not as a Stop
            reg.Stopped = true;
        } else if (!byte) {
            SendGroup(reg, group);
        }
    }
    reg.ReceiveByte();
    reg.SendText("\x04\r\n");
    reg.Pause(milliseconds(1000));
}

bool GroupsSupported(const TProtocolSelection& selection)
{
    return selection.SubOption == 0;
}

// Protocols 14 and 15: each line with a comma, its check character and a comma; the instrument answers
// every line but the first and the last with one byte, which is not looked at.
void CheckedLines(TzrReg& reg, TUploadContext& context)
{
    const bool variant = context.Selection.Protocol == 14;
    reg.Pause(milliseconds(1000));
    reg.Drain();
    std::string line;
    while (!reg.Stopped && reg.ReadSourceLine(line)) {
        const std::string text = line + ",";
        reg.SendText(text + TzrReg::CheckChar(text, 0, variant) + ",\r\n");
        reg.LineOut(line);
        reg.Pause(milliseconds(1000));
        if (!reg.Source().FirstTaken() && !reg.Source().AtEnd())
            reg.ReceiveByte();
    }
}

}  // namespace

void RegisterHandshakeUploads(std::vector<TUploadProtocolEntry>& table)
{
    table.push_back({6, GroupsOnEnq, nullptr, GroupsSupported});
    table.push_back({14, CheckedLines});
    table.push_back({15, CheckedLines});
}

}  // namespace pelmora
