// Protocols 9 and 10: instruments driven by slash commands. The coordinates go into the instrument's
// coordinate memory, or (sub-options 1-3) into a new job set up in its first free job slot; each line
// is taken with "?" and SUB ends.

#include "platform/CodePage.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/TransferMessages.h"
#include "transfer/UploadProtocols.h"

#include <algorithm>

namespace pelmora {
namespace {

using std::chrono::milliseconds;

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 16;

bool SetsUpAJob(const TProtocolSelection& selection)
{
    return selection.SubOption >= 1 && selection.SubOption <= 3;
}

// Protocol 10 with a job to set up: the instrument's slots, empty ones included, and the first free one.
void FindFreeSlot(TzrReg& reg, TUploadContext& context)
{
    if (context.Selection.Protocol != 10 || !SetsUpAJob(context.Selection))
        return;
    if (!reg.ListInstrumentJobs(context.Recorder, context.Slots, true)) {
        reg.Stopped = true;  // the instrument did not give its list: nothing is sent
        return;
    }
    const auto free = std::find_if(context.Slots.begin(), context.Slots.end(),
                                   [](const TJobEntry& entry) { return entry.Text.empty(); });
    context.FreeSlot = free != context.Slots.end() ? free->Object : -1;
    reg.Pause(milliseconds(1000));
}

void Command(TzrReg& reg, const std::string& command, milliseconds pause)
{
    reg.SendText(command + std::string(kCrLf));
    reg.SkipToCR();
    reg.Pause(pause);
}

// A new job in the free slot, made the target of the coordinates; false (Stopped set, the user told)
// when there is no free slot or the name cannot be used.
bool SetUpJob(TzrReg& reg, const TUploadContext& context)
{
    const std::string name = UpperCaseAscii(context.Job.JobName);
    if (name.empty() || !IsSafeCommandText(name)) {
        reg.Fail(QStringLiteral("Il nome del lavoro \"%1\" è vuoto o contiene caratteri non ammessi (\"/\")")
                     .arg(FromCodePage(name)));
        return false;
    }
    const bool exists = std::any_of(context.Slots.begin(), context.Slots.end(),
                                    [&name](const TJobEntry& entry) { return entry.Text == name; });
    if (exists || context.FreeSlot < kFirstSlot || context.FreeSlot > kLastSlot) {
        reg.Fail(TransferText(exists ? kTextJobExists : kTextNoFreeSlot));
        return false;
    }
    const std::string slot = DecimalText(context.FreeSlot);
    Command(reg, "JOB/SET/" + name + "/" + slot, milliseconds(4000));
    Command(reg, "c", milliseconds(0));
    Command(reg, "FORM/SET/0", milliseconds(1000));
    Command(reg, "c", milliseconds(0));
    Command(reg, "JOB/SND/COORDS/" + slot, milliseconds(1000));
    return true;
}

void SlashCommandCoordinates(TzrReg& reg, TUploadContext& context)
{
    reg.Pause(milliseconds(1000));
    const int subOption = context.Selection.SubOption;
    if (subOption == 0 || subOption == 4)
        Command(reg, "SND/COORDS", milliseconds(500));
    else if (SetsUpAJob(context.Selection) && !SetUpJob(reg, context))
        return;
    const TAcceptance questioned{"?", ReplyLine, {}, milliseconds(100)};
    std::string line;
    while (!reg.Stopped && reg.ReadSourceLine(line))
        SendUntilAccepted(reg, line + std::string(kCrLf), &line, questioned);
    reg.SendText("\x1a\r\n");
    reg.Pause(milliseconds(100));
}

// Protocol 9 has no job list to find a free slot in: its sub-options that set up a job cannot upload.
bool UploadsWithProtocol9(const TProtocolSelection& selection)
{
    return !SetsUpAJob(selection);
}

}  // namespace

void RegisterSlashCommandUploads(std::vector<TUploadProtocolEntry>& table)
{
    table.push_back({9, SlashCommandCoordinates, FindFreeSlot, UploadsWithProtocol9});
    table.push_back({10, SlashCommandCoordinates, FindFreeSlot});
}

}  // namespace pelmora
