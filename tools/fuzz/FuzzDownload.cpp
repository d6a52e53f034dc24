// libFuzzer target: an instrument that sends anything, through the download dialogue of its protocol
// as the download dialog runs it (the engine on a fake line with a virtual clock, the program's
// recorder and data-format tables choosing the dialogue). The input's chunks (FuzzPeer.h): the header
// (byte 0 the recorder line, byte 1 the data-format line, byte 2 the dialog's three numbers and the
// job object, the rest the job name), what the instrument sends unasked, its answers. A failed
// download is fine; a crash, a hang, a leak, undefined behaviour, or a target file far larger than
// what the instrument sent (every byte kept at most as a line of its own) is a finding.

#include "FuzzTransfer.h"

#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

// The longest job name the dialog's combo box passes on.
constexpr std::size_t kLongestJobName = 40;
// A line kept by a download takes at most its byte, a blank in front and CR LF.
constexpr std::size_t kLargestLineGrowth = 4;

TDownloadJob JobOf(std::string_view header)
{
    const std::uint8_t numbers = HeaderByte(header, 2);
    TDownloadJob job;
    job.FileName = TFuzzFolder::Get().FilePath("scarico.txt");
    job.Value1 = numbers & 3;
    job.Value2 = (numbers >> 2) & 3;
    job.Value3 = (numbers >> 4) & 3;
    job.JobObject = numbers >> 6;
    if (header.size() > 3)
        job.JobName = std::string(header.substr(3, kLongestJobName));
    return job;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::string_view header = chunks.front();
    TFuzzLine line(chunks);
    const TDownloadJob job = JobOf(header);
    QFile::remove(job.FileName);
    line.Reg().Download(TFuzzTransfer::Get().Recorder(HeaderByte(header, 0), HeaderByte(header, 1)), job);
    if (static_cast<std::size_t>(QFileInfo(job.FileName).size()) > kLargestLineGrowth * line.Peer().Bytes() + 64)
        __builtin_trap();
    return 0;
}
