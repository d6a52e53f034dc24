// The job lists of the download and upload dialogs: the choice of the listing by protocol, the job and
// area listing of the protocol 1 family, and the job files in the handheld's folder (protocol 1,
// sub-option 4). The listings of protocol 10 and of the handheld field software live in
// InstrumentJobs.cpp and HandheldJobExchange.cpp.

#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"
#include "platform/Notifier.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/OperationScope.h"
#include "transfer/PortScope.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <QDirIterator>

#include <vector>

namespace pelmora {
namespace {

// Longer entries are cut: an instrument that never ends a line cannot fill the memory.
constexpr std::size_t kMaxEntryLength = 256;

struct TListedKind
{
    std::string_view Request;
    std::string_view Suffix;
};

constexpr TListedKind kJobs{"OMC\r\n", " (Job)"};
constexpr TListedKind kAreas{"OIC\r\n", " (Area)"};

// An entry of the instrument: the text after its first "=", marked with its kind.
std::string EntryText(std::string_view line, std::string_view suffix)
{
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos)
        line.remove_prefix(equals + 1);
    return std::string(line) + std::string(suffix);
}

bool IsJobFileCE(const QString& name)
{
    return name.trimmed().toUpper().endsWith(QLatin1String(".DC"));
}

}  // namespace

bool TzrReg::ListJobs(const TRecorderRec& recorder, bool withJobs, TJobList& list, bool listAll)
{
    const TOperationScope operation(*this);
    if (!operation.Started())
        return false;
    Stopped = false;
    const std::optional<TProtocolSelection> selection = SelectProtocol(recorder);
    if (!selection)
        return false;
    if (selection->Protocol == 10)
        return ListInstrumentJobs(recorder, list, listAll);
    if (selection->Protocol == 46)
        return ListHandheldJobs(recorder, list);
    if (selection->Protocol == 1 && selection->SubOption == 4)
        return ListJobsCE(list);
    return ListRecorderJobs(recorder, selection->SubOption, withJobs, list);
}

bool TzrReg::ListRecorderJobs(const TRecorderRec& recorder, int subOption, bool withJobs, TJobList& list)
{
    Stopped = false;
    const TPortScope port(*this);
    const bool acknowledged = subOption == 0 || subOption == 1;
    const std::string_view endMark = acknowledged ? "-9" : ">";
    std::vector<TListedKind> kinds;
    if (withJobs)
        kinds.push_back(kJobs);
    kinds.push_back(kAreas);
    if (OpenPort(recorder)) {
        for (const TListedKind& kind : kinds) {
            SendText(kind.Request);
            std::string entry;
            while (!Stopped && !entry.starts_with(endMark)) {
                const std::uint8_t byte = ReceiveByte();
                if (Stopped)
                    break;
                if (EndsLine(byte) && !entry.empty()) {
                    if (!AddListEntry(list, {EntryText(entry, kind.Suffix), 0}))
                        break;
                    if (acknowledged)
                        SendAnswer("#\r\n");
                    entry.clear();
                } else if (byte > 31 && entry.size() < kMaxEntryLength) {
                    entry += static_cast<char>(byte);
                    if (IsDataByte(byte))
                        DataArrived();
                }
            }
        }
    }
    const bool listed = !Stopped;
    Stopped = false;
    return listed;
}

bool TzrReg::ListJobsCE(TJobList& list)
{
    list.clear();
    const TDeviceFolder device(HandheldFolder);
    if (!device.IsUsable()) {
        NotifyError(TransferText(kTextHandheldListFailed) +
                    QStringLiteral(" (la cartella del palmare non è impostata o non esiste: \"%1\")").arg(HandheldFolder));
        return false;
    }
    // The data folder of the handheld itself, then the one on its storage card; sub-folders included.
    for (const char* folder : {"TRIMBLE DATA", "DISK/TRIMBLE DATA"}) {
        const std::optional<QString> found = device.Resolve(QLatin1String(folder));
        if (!found)
            continue;
        // Links are not followed, so the search stays inside the device.
        QDirIterator files(*found, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString name = files.nextFileInfo().fileName();
            if (IsJobFileCE(name) && !AddListEntry(list, {ToCodePage(name), 0}))
                break;
        }
        if (!list.empty())
            return true;
    }
    return false;
}

}  // namespace pelmora
