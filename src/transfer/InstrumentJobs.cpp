// The job slots of the instruments of protocol 10: the list of the jobs they hold (slots 1-16, empty
// slots too for the upload, which looks for a free one).

#include "transfer/InstrumentCommand.h"
#include "transfer/PortScope.h"
#include "transfer/TransferEngine.h"

#include <algorithm>
#include <charconv>

namespace pelmora {
namespace {

// A line "NAME,SLOT,...": the entry, or nothing when the line has no two commas or the slot is not
// a number.
std::optional<TJobEntry> SlotEntry(std::string_view line)
{
    const std::size_t first = line.find(',');
    const std::size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = TrimmedText(line.substr(first + 1, second - first - 1));
    int slot = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), slot);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return TJobEntry{UpperCaseAscii(std::string(line.substr(0, first))), slot};
}

}  // namespace

bool TzrReg::ListInstrumentJobs(const TRecorderRec& recorder, TJobList& list, bool listAll)
{
    Stopped = false;
    const TPortScope port(*this);
    if (OpenPort(recorder)) {
        EnterCommandMode();
        SendText("JOB/CONF/LIST\r\n");
        std::string line;
        // SUB ends the list; a last entry in front of it, without its line end, is listed.
        for (std::uint8_t end = 13; !Stopped && end != kSub;) {
            end = ReadReplyLine(line, std::string_view(&kSub, 1));
            if (Stopped)
                break;
            const std::optional<TJobEntry> entry = SlotEntry(line);
            if (entry && (listAll || (!entry->Text.empty() && entry->Object > 0)) && !AddListEntry(list, *entry))
                break;
            if (end != kSub)
                SendAnswer("?\r\n");
        }
    }
    const bool listed = !Stopped;
    Stopped = false;
    return listed;
}

}  // namespace pelmora
