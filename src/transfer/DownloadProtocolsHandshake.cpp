// Protocols that pace the instrument line by line with ENQ or ACK (2, 6, 41 with its own data
// format), and protocol 27, whose lines end at an EOT like those of 6.

#include "transfer/DownloadProtocols.h"

#include "recorder/EndMark.h"
#include "transfer/InstrumentCommand.h"

namespace pelmora {
namespace {

constexpr std::string_view kEotByte{&kEot, 1};

// Protocol 2: ENQ starts, each line is answered with ACK; a line that is "EOF" alone ends (a line that
// merely holds it, "GEOFONO", is data). Lines are stored as the instrument sent them: a blank in front
// would shift the columns of its records. The end line is shown but not stored: no format reads it.
void AcknowledgeLines(TzrReg& reg, const TDownloadContext&)
{
    reg.SendText(std::string_view(&kEnq, 1));
    std::string line;
    while (!reg.Stopped) {
        reg.ReadReplyLine(line);
        if (IsMarkLine(line, "EOF")) {  // also when the silence cut its line end
            reg.EndAtMarkLine(line);
            return;
        }
        if (reg.Stopped) {
            reg.WriteCutLine(line);
            return;
        }
        reg.WriteLine(line);
        reg.SendAnswer(std::string_view(&kAck, 1));
    }
}

// A line of bytes above 31 (and GS when `keepGs`), ended by CR or by EOT; true when EOT ended it.
bool ReadEotLine(TzrReg& reg, std::string& line, bool keepGs)
{
    const std::string_view kept(&kGs, keepGs ? 1 : 0);
    return reg.ReadReplyLine(line, kEotByte, kept) == kEot;
}

// EOT ends the job and is not stored; a last line in front of it, without its line end, is.
// Returns whether the job ended.
bool TakeEotLine(TzrReg& reg, const std::string& line, bool endedByEot)
{
    if (reg.Stopped) {
        reg.WriteCutLine(line);
        return true;
    }
    if (!endedByEot || TzrReg::HoldsData(line))
        reg.WriteLine(line);
    return endedByEot;
}

// Protocol 6: each line is asked for with ENQ CR LF; EOT ends. Sub-option 1 frames each line with
// one byte before and after it.
void EnqPerLine(TzrReg& reg, const TDownloadContext& context)
{
    const bool framed = context.Selection.SubOption == 1;
    reg.Pause(std::chrono::milliseconds(500));
    std::string line;
    while (!reg.Stopped) {
        reg.SendAnswer("\x05\r\n");
        if (framed) {
            reg.Pause(std::chrono::milliseconds(200));
            reg.ReceiveByte();
        }
        const bool endedByEot = ReadEotLine(reg, line, true);
        if (framed)
            reg.ReceiveByte();
        if (TakeEotLine(reg, line, endedByEot))
            return;
    }
}

// Protocol 27: lines to CR or EOT, no answers; EOT ends.
void LinesToEot(TzrReg& reg, const TDownloadContext&)
{
    std::string line;
    while (!reg.Stopped) {
        const bool endedByEot = ReadEotLine(reg, line, false);
        if (TakeEotLine(reg, line, endedByEot))
            return;
    }
}

}  // namespace

// Protocol 41 with its own data format: every byte but the line breaks and SUB is kept, and the last
// of a line is its check character, which is not stored. SUB ends the download; a line in front of it
// (a last line without its line end) is stored as any other. A line cut by silence is stored as it
// came: whether its check character came is not known.
void ReceiveEnqLines(TzrReg& reg)
{
    reg.SendText(std::string_view(&kEnq, 1));
    std::string line;
    while (!reg.Stopped) {
        line.clear();
        std::uint8_t byte = 0;
        for (;;) {
            byte = reg.ReceiveByte();
            if (reg.Stopped) {
                reg.WriteCutLine(line);
                return;
            }
            if (byte == kSub || reg.EndsLine(byte))
                break;
            if (!TzrReg::IsLineBreak(byte))
                reg.AppendToLine(line, static_cast<char>(byte));
        }
        if (!line.empty())
            line.pop_back();
        if (byte == kSub) {
            if (TzrReg::HoldsData(line))
                reg.WriteLine(line);
            return;
        }
        reg.WriteLine(line);
        reg.SendAnswer(std::string_view(&kAck, 1));
    }
}

void RegisterHandshakeDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    table.push_back({2, AcknowledgeLines});
    table.push_back({6, EnqPerLine});
    table.push_back({27, LinesToEot});
}

}  // namespace pelmora
