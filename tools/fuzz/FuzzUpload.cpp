// libFuzzer target: an instrument that answers anything to an upload, through the upload dialogue of
// its protocol as the upload dialog runs it (the engine on a fake line with a virtual clock, the
// program's recorder and data-format tables choosing the dialogue). The input's chunks (FuzzPeer.h):
// the header (byte 0 the recorder line, byte 1 the data-format line, byte 2 the dialog's job number,
// the rest the job name), the file sent, what the instrument sends unasked, its answers. A refused
// upload is fine; a crash, a hang, a leak, undefined behaviour, or more written to the instrument than
// the file, its line ends and the protocol's bounded resends can make is a finding.

#include "FuzzTransfer.h"

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

constexpr std::size_t kLongestJobName = 40;
// Every line may go out again at most kMaxResends times; framing, requests and replies to the
// instrument's answers add a bounded amount for every byte it sends.
constexpr std::size_t kWritesPerFileByte = 4 * (TzrReg::kMaxResends + 1);
constexpr std::size_t kWritesPerPeerByte = 4 * (TzrReg::kMaxResends + 1);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::string_view header = chunks.front();
    const std::string_view file = TakeFileChunk(chunks);
    TFuzzLine line(chunks);

    TUploadJob job;
    job.FileName = TFuzzFolder::Get().Write("invio.txt", BytesOf(file));
    job.Value = HeaderByte(header, 2);
    if (header.size() > 3)
        job.JobName = std::string(header.substr(3, kLongestJobName));
    line.Reg().Upload(TFuzzTransfer::Get().Recorder(HeaderByte(header, 0), HeaderByte(header, 1)), job);
    const std::size_t bound = kWritesPerFileByte * (file.size() + 64) + kWritesPerPeerByte * line.Peer().Bytes() + 4096;
    if (line.Line().Written().size() > bound)
        __builtin_trap();
    return 0;
}
