// The plain line protocols (3, 7, 11-26, 33-35, 40, 41 with other data formats, 42): the instrument
// sends lines without being asked or answered; the data ends with a line that is "END", "FINE" or a
// run of "@" alone, or with SUB. Protocol 21 also ends after an ETX, 22 starts with US and ends at a
// line "e". A line that merely holds a mark ("FINE LOTTO", "PALO @@@@@ ROTTO") is data.
// The lines are stored as they came, so that a job reads as the instrument's own file: the end mark
// is shown to the user but not stored.

#include "transfer/DownloadProtocols.h"

#include "recorder/EndMark.h"
#include "transfer/InstrumentCommand.h"

namespace pelmora {
namespace {

struct TPlainLine
{
    std::string Text;
    bool EndMark = false;  // SUB ended the line, or ETX came with protocol 21
};

TPlainLine ReadPlainLine(TzrReg& reg, int protocol)
{
    TPlainLine line;
    for (;;) {
        const std::uint8_t byte = reg.ReceiveByte();
        if (reg.Stopped || reg.EndsLine(byte))
            break;
        if (byte == kSub) {
            line.EndMark = true;
            break;
        }
        if (byte == kEtx && protocol == 21)
            line.EndMark = true;
        if (TzrReg::IsLineByte(byte))
            reg.AppendToLine(line.Text, static_cast<char>(byte));
    }
    return line;
}

// A line that is the end mark itself: the instrument's last word, not its data.
bool IsEndLine(const TPlainLine& line, int protocol)
{
    return IsMarkLine(line.Text, "END") || IsMarkLine(line.Text, "FINE") || IsAtSignMarkLine(line.Text) ||
           (protocol == 22 && IsMarkLine(line.Text, "e"));
}

void PlainLines(TzrReg& reg, const TDownloadContext& context)
{
    const int protocol = context.Selection.Protocol;
    if (protocol == 22)
        reg.SendText(std::string_view(&kUs, 1));
    while (!reg.Stopped) {
        const TPlainLine line = ReadPlainLine(reg, protocol);
        if (IsEndLine(line, protocol)) {  // also when the silence cut its line end
            reg.EndAtMarkLine(line.Text);
            return;
        }
        if (reg.Stopped) {
            reg.WriteCutLine(line.Text);
            if (line.EndMark)  // protocol 21's ETX came: the silence cut only its line end
                reg.EndAtMark();
            return;
        }
        // SUB or ETX ends the job; the text in front of it is data when there is any (a last line
        // without its line end), not when it is only what was left after the last line break.
        if (!line.EndMark || TzrReg::HoldsData(line.Text))
            reg.WriteLine(line.Text);
        if (line.EndMark)
            return;
    }
}

// Protocol 41 is a plain line protocol except with data-format type 45, subtype 0.
void PlainOrEnqLines(TzrReg& reg, const TDownloadContext& context)
{
    if (context.Selection.FormatType == 45 && context.Selection.FormatSubtype == 0)
        ReceiveEnqLines(reg);
    else
        PlainLines(reg, context);
}

}  // namespace

void RegisterPlainLineDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    for (const int protocol : {3, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 33, 34, 35, 40, 42})
        table.push_back({protocol, PlainLines});
    table.push_back({41, PlainOrEnqLines, nullptr, true});
}

}  // namespace pelmora
