// libFuzzer target: an instrument that sends anything, through the download dialogue of its protocol
// as the download dialog runs it (the engine on a fake line with a virtual clock, the program's
// recorder and data-format tables choosing the dialogue). The input's chunks (FuzzPeer.h): the header
// (byte 0 the recorder line, byte 1 the data-format line, byte 2 the dialog's three numbers and the
// job object, then the job name up to an LF, and after the LF the record format that protocols 9 and
// 10 send to an instrument that lacks it; without an LF the program has no format file), what the
// instrument sends unasked, its answers. A failed download is fine; a crash, a hang, a leak, undefined
// behaviour, or a target file far larger than what the instrument sent (every byte kept at most as a
// line of its own) is a finding. In the libFuzzer build a custom mutator gives most mutants framed
// blocks (protocols 28 to 31) whose numbers and checks agree (FuzzFramedBlocks.h).

#include "FuzzFramedBlocks.h"
#include "FuzzTransfer.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "transfer/InstrumentFormat.h"

#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

// The longest job name the dialog's combo box passes on.
constexpr std::size_t kLongestJobName = 40;
// A line kept by a download takes at most its byte, a blank in front and CR LF.
constexpr std::size_t kLargestLineGrowth = 4;
// The record format of the input, which the program finds under the name of each sub-option's.
constexpr char kFormatFile[] = "format.frt";

// The dialogues read the record formats from the program folder: here the fuzz folder, where every
// name of a format leads to the input's format file (made once).
void ProgramFolderWithFormats()
{
    static const bool made = [] {
        TFuzzTransfer::Get();
        App().CaddArea->ProgramFolder = TFuzzFolder::Get().Path() + QLatin1Char('/');
        for (int subOption = 1; subOption <= 3; ++subOption) {
            const std::string name = std::string(WantedFormat(subOption)) + ".frt";
            if (::symlink(kFormatFile, TFuzzFolder::Get().FilePath(name.c_str()).toLocal8Bit().constData()) != 0)
                std::abort();
        }
        return true;
    }();
    (void)made;
}

// The header after its three bytes: the job name, and the record format after the first LF.
struct THeaderTexts
{
    std::string_view JobName;
    std::optional<std::string_view> Format;
};

THeaderTexts TextsOf(std::string_view header)
{
    THeaderTexts texts;
    const std::string_view rest = header.substr(std::min<std::size_t>(header.size(), 3));
    const std::size_t end = rest.find('\n');
    texts.JobName = rest.substr(0, std::min(end, kLongestJobName));
    if (end != std::string_view::npos)
        texts.Format = rest.substr(end + 1);
    return texts;
}

TDownloadJob JobOf(std::string_view header, std::string_view jobName)
{
    const std::uint8_t numbers = HeaderByte(header, 2);
    TDownloadJob job;
    job.FileName = TFuzzFolder::Get().FilePath("scarico.txt");
    job.Value1 = numbers & 3;
    job.Value2 = (numbers >> 2) & 3;
    job.Value3 = (numbers >> 4) & 3;
    job.JobObject = numbers >> 6;
    job.JobName = std::string(jobName);
    return job;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProgramFolderWithFormats();
    const std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::string_view header = chunks.front();
    const THeaderTexts texts = TextsOf(header);
    if (texts.Format)
        TFuzzFolder::Get().Write(kFormatFile, BytesOf(*texts.Format));
    else
        QFile::remove(TFuzzFolder::Get().FilePath(kFormatFile));
    const TDownloadJob job = JobOf(header, texts.JobName);
    QFile::remove(job.FileName);
    std::size_t peerBytes = 0;
    {
        TFuzzLine line(chunks);  // its engine erases a record format it sent when it goes
        line.Reg().Download(TFuzzTransfer::Get().Recorder(HeaderByte(header, 0), HeaderByte(header, 1)), job);
        peerBytes = line.Peer().Bytes();
    }
    if (static_cast<std::size_t>(QFileInfo(job.FileName).size()) > kLargestLineGrowth * peerBytes + 64)
        __builtin_trap();
    return 0;
}

#ifdef PELMORA_LIBFUZZER
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Three mutants in four of a framed-block dialogue get their blocks' numbers and checks set; the rest
// keep what the mutation made of them, so that the refusals stay explored too.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    const int protocol = size > 0 ? TFuzzTransfer::Get().ProtocolOf(data[0]) : 0;
    if (protocol >= 28 && protocol <= 31 && seed % 4 != 0)
        MatchBlockChecks({data, size});
    return size;
}
#endif
