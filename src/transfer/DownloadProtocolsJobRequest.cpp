// Protocol 1: the instrument is asked for a job ("OM=") or an area ("OI="), sends its lines and ends
// with a mark at the start of a line; with sub-options 0 and 1 each line is acknowledged with "#".

#include "transfer/DownloadProtocols.h"
#include "transfer/InstrumentCommand.h"

#include <array>

namespace pelmora {
namespace {

// The request for the sub-option; empty when none is sent. False when the job name cannot go into a command.
bool MakeRequest(const TDownloadContext& context, std::string& request)
{
    const int subOption = context.Selection.SubOption;
    if (subOption == 1 && context.Job.Value1 != 0)
        request = "OM=" + DecimalText(context.Job.Value1) + std::string(kCrLf);
    if (subOption != 2 && subOption != 3)
        return true;
    std::string_view name = TrimmedText(context.Job.JobName);
    std::string_view command = "OM=";
    if (name.ends_with(" (Job)")) {
        name.remove_suffix(6);
    } else if (name.ends_with(" (Area)")) {
        name.remove_suffix(7);
        command = "OI=";
    }
    if (name.empty())
        return true;
    if (!IsSafeCommandText(name))
        return false;
    request = std::string(command) + std::string(name) + std::string(kCrLf);
    return true;
}

// The end marks of the sub-option; they count only at the start of a line.
std::array<std::string_view, 2> EndMarks(int subOption)
{
    if (subOption == 0)
        return {"-9", {}};
    if (subOption == 1)
        return {"-9", ">"};
    return {">", {}};
}

bool StartsWithMark(const std::string& line, const std::array<std::string_view, 2>& marks)
{
    for (const std::string_view mark : marks)
        if (!mark.empty() && line.starts_with(mark))
            return true;
    return false;
}

void RequestJob(TzrReg& reg, const TDownloadContext& context)
{
    std::string request;
    if (!MakeRequest(context, request)) {
        reg.Fail(QStringLiteral("Il nome del lavoro contiene caratteri non ammessi (\"/\" o caratteri di controllo)"));
        return;
    }
    reg.SendText(request);
    const int subOption = context.Selection.SubOption;
    const auto marks = EndMarks(subOption);
    const bool acknowledge = subOption == 0 || subOption == 1;
    std::string line;
    while (!reg.Stopped) {
        line.clear();
        for (;;) {
            const std::uint8_t byte = reg.ReceiveByte();
            if (reg.Stopped || reg.EndsLine(byte))
                break;
            if (TzrReg::IsLineByte(byte))
                reg.AppendToLine(line, static_cast<char>(byte));
            // The mark ends the download at once, without waiting for its line end.
            if (StartsWithMark(line, marks))
                return;
        }
        if (reg.Stopped) {
            reg.WriteCutLine(line);
            return;
        }
        reg.WriteLine(line);
        if (acknowledge)
            reg.SendAnswer("#\r\n");
    }
}

}  // namespace

void RegisterJobRequestDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    table.push_back({1, RequestJob});
}

}  // namespace pelmora
