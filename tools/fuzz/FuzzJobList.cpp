// libFuzzer target: an instrument that answers anything to a job listing and to the deletion of a job
// it listed, as the download and upload dialogs ask for them (the engine on a fake line with a virtual
// clock, the program's recorder table choosing the dialogue). The input's chunks (FuzzPeer.h): the
// header (byte 0 the recorder line, byte 1 bit 0 jobs and areas or areas only, bit 1 every slot,
// bit 2 delete the first entry listed), what the instrument sends unasked, its answers. A failed
// listing is fine; a crash, a hang, a leak, undefined behaviour, or more entries than the engine
// takes or than the instrument's bytes could hold is a finding.

#include "FuzzTransfer.h"

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

// The empty job slots of a slash-command instrument's list are entries it did not send.
constexpr std::size_t kLargestSlotList = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::string_view header = chunks.front();
    const std::uint8_t options = HeaderByte(header, 1);
    TFuzzLine line(chunks);
    const TRecorderRec recorder = TFuzzTransfer::Get().Recorder(HeaderByte(header, 0), 0);
    TJobList list;
    line.Reg().ListJobs(recorder, (options & 1) == 0, list, (options & 2) != 0);
    if (list.size() > TzrReg::kMaxListEntries || list.size() > line.Peer().Bytes() + kLargestSlotList)
        __builtin_trap();
    if ((options & 4) && !list.empty())
        line.Reg().DeleteJob(recorder, list.front().Text, list.front().Object);
    return 0;
}
