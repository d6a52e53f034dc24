// Protocol 1: the recorder is told which job ("LM=") or area ("LI=") comes, answers "*" when it is
// ready, takes the lines and an end mark.

#include "transfer/InstrumentCommand.h"
#include "transfer/UploadProtocols.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;

// The announcement of the job or area; empty when the name is. A name without " (Job)" or " (Area)" is
// an area. False when the name cannot go into a command.
bool MakeAnnouncement(std::string_view name, std::string& announcement)
{
    std::string_view command = "LI=";
    if (name.ends_with(" (Job)")) {
        name.remove_suffix(6);
        command = "LM=";
    } else if (name.ends_with(" (Area)")) {
        name.remove_suffix(7);
    }
    if (name.empty())
        return true;
    if (!IsSafeCommandText(name))
        return false;
    announcement = std::string(command) + std::string(name) + std::string(kCrLf);
    return true;
}

void AnnounceAndSend(TzrReg& reg, TUploadContext& context)
{
    reg.Pause(milliseconds(1000));
    std::string announcement;
    if (!MakeAnnouncement(TrimmedText(context.Job.JobName), announcement)) {
        reg.Fail(QStringLiteral("Il nome del lavoro contiene caratteri non ammessi (\"/\" o caratteri di controllo)"));
        return;
    }
    if (!announcement.empty()) {
        reg.SendText(announcement);
        reg.Pause(milliseconds(500));
    }
    // The recorder is ready when it sends "*"; what comes before it is dropped, within a bound.
    for (std::size_t dropped = 0; !reg.Stopped && reg.ReceiveByte() != '*'; ++dropped) {
        if (dropped == TzrReg::kMaxLineLength)
            reg.Fail(QStringLiteral("Il registratore ha inviato %1 caratteri senza segnalare di essere pronto (\"*\")")
                         .arg(dropped));
    }
    SendEveryLine(reg, milliseconds(200));
    const int subOption = context.Selection.SubOption;
    reg.SendText(subOption == 0 || subOption == 1 ? "-9" : ">");
    reg.Pause(milliseconds(200));
}

}  // namespace

void RegisterJobRequestUploads(std::vector<TUploadProtocolEntry>& table)
{
    table.push_back({1, AnnounceAndSend});
}

}  // namespace pelmora
