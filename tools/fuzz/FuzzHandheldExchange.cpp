// libFuzzer target: a handheld that answers anything to the job exchange of its field software
// (protocol 46): the job list, a job received into a binary file, a job file sent (the engine on a fake
// line with a virtual clock, the program's recorder table choosing the dialogue). The input's chunks
// (FuzzPeer.h): the header (byte 0 the operation, byte 1 the size the list gave, the rest the job
// name), the job file sent, what the handheld sends unasked, its answers. A failed exchange is fine; a
// crash, a hang, a leak, undefined behaviour, a received file larger than its armoured lines carry, or
// a line of armour that does not decode back to the bytes it carries, is a finding.

#include "FuzzTransfer.h"
#include "model/ZRUtils.h"

#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

constexpr int kHandheldProtocol = 46;
constexpr int kJobFileFormatType = 46;
constexpr std::size_t kLongestJobName = 40;

enum TOperation { kList, kReceive, kSend, kOperations };

// Armour carries three bytes in four characters.
void CheckArmour(std::string_view bytes)
{
    std::string decoded;
    if (!Unpack6(Pack6(bytes), decoded) || decoded != bytes)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::string_view header = chunks.front();
    const std::string_view file = TakeFileChunk(chunks);
    CheckArmour(file.substr(0, 256));
    TFuzzLine line(chunks);
    const TRecorderRec recorder = TFuzzTransfer::Get().RecorderOf(kHandheldProtocol, kJobFileFormatType);
    const std::string jobName(header.size() > 2 ? header.substr(2, kLongestJobName) : "LAVORO");
    const QString target = TFuzzFolder::Get().FilePath("lavoro.job");
    switch (HeaderByte(header, 0) % kOperations) {
    case kList: {
        TJobList list;
        line.Reg().ListHandheldJobs(recorder, list);
        if (list.size() > line.Peer().Bytes())
            __builtin_trap();
        break;
    }
    case kReceive:
        QFile::remove(target);
        line.Reg().ReceiveHandheldJob(recorder, target, HeaderByte(header, 1) * 64, jobName);
        if (static_cast<std::size_t>(QFileInfo(target).size()) > line.Peer().Bytes())
            __builtin_trap();
        break;
    case kSend:
        line.Reg().SendHandheldJob(recorder, TFuzzFolder::Get().Write("invio.job", BytesOf(file)), jobName);
        break;
    }
    return 0;
}
