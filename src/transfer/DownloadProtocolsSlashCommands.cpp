// Protocols 9 and 10: instruments driven by slash commands. The job is sent in the record format
// chosen on the instrument before the download (InstrumentFormat.h); each line is asked for with "?"
// and SUB ends (a last line in front of it is stored).

#include "transfer/DownloadProtocols.h"

#include "transfer/InstrumentCommand.h"
#include "transfer/InstrumentFormat.h"
#include "transfer/TransferMessages.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;

bool UsesRecordFormats(const TProtocolSelection& selection)
{
    return selection.Protocol == 9 || (selection.SubOption >= 1 && selection.SubOption <= 3);
}

// Without its record format the instrument would send the job in a form the program does not read:
// a format that cannot be chosen ends the download before the job is asked for. The user has been
// told why (the format missing, a silent or failed line, Stop).
void ChooseFormat(TzrReg& reg, const TDownloadContext& context)
{
    if (!UsesRecordFormats(context.Selection))
        return;
    reg.FormatIndex = SelectInstrumentFormat(reg, context.Recorder, context.Selection.Protocol, context.Selection.SubOption);
    if (reg.FormatIndex < 0) {
        reg.Stopped = true;
        reg.Failed = true;
        return;
    }
    reg.Pause(milliseconds(1000));
}

void Command(TzrReg& reg, const std::string& command)
{
    reg.SendText(command + std::string(kCrLf));
    reg.SkipToCR();
    reg.Pause(milliseconds(500));
}

// The request of the sub-option; false when the job or the format cannot be asked for.
bool RequestJob(TzrReg& reg, const TDownloadContext& context)
{
    const int subOption = context.Selection.SubOption;
    if ((context.Selection.Protocol == 9 && subOption == 0) || subOption == 4) {
        Command(reg, "SET/136/" + DecimalText(reg.FormatIndex));
        Command(reg, "RCV/OBSERV");
        reg.ReceiveByte();
        return true;
    }
    if (subOption < 1 || subOption > 3)
        return true;
    if (context.Job.JobObject < 1 || context.Job.JobObject > 16) {
        reg.Fail(TransferText(kTextBadJobNumber));
        return false;
    }
    if (reg.FormatIndex < 0 || reg.FormatIndex > 5) {
        reg.Fail(TransferText(kTextBadFormatIndex));
        return false;
    }
    Command(reg, "FORM/SET/" + DecimalText(reg.FormatIndex));
    Command(reg, "JOB/RCV/OBSERV/" + DecimalText(context.Job.JobObject));
    reg.SendText("?\r\n");
    return true;
}

void SlashCommandJob(TzrReg& reg, const TDownloadContext& context)
{
    if (!RequestJob(reg, context))
        return;
    std::string line;
    while (!reg.Stopped) {
        const std::uint8_t end = reg.ReadReplyLine(line, std::string_view(&kSub, 1));
        if (reg.Stopped) {
            reg.WriteCutLine(line);
            return;
        }
        // SUB ends the job; a line in front of it is the last line, without its line end.
        if (end == kSub) {
            if (TzrReg::HoldsData(line))
                reg.WriteLine(line);
            return;
        }
        reg.WriteLine(line);
        reg.SendAnswer("?\r\n");
    }
}

}  // namespace

void RegisterSlashCommandDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    table.push_back({9, SlashCommandJob, ChooseFormat});
    table.push_back({10, SlashCommandJob, ChooseFormat});
}

}  // namespace pelmora
