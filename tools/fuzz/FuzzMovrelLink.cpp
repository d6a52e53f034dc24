// libFuzzer target: a total station that says anything on Movrel's instrument line, while Movrel
// receives a data file from it or sends one to it through the worker procedure of its transfer
// threads (run on this thread, on a fake line with a virtual clock; the input's layout is told in
// FuzzMovrelTransfer.h). A failed transfer is fine; a crash, a hang, a leak, undefined behaviour, a
// transfer that ends without its final status, or a received file larger than the station's lines
// carry, is a finding. In the fuzz build a custom mutator gives three mutants in four of a receive with
// protocol the check characters of the station's lines (FuzzMovrelLines.h), so that Movrel takes lines
// whose data the mutation changed.

#include "FuzzMovrelLines.h"
#include "FuzzMovrelTransfer.h"
#include "companion/TransferStatus.h"

#include <QFileInfo>

using namespace movrel;
using namespace pelmora::fuzz;

namespace {

// Text and CR LF for every byte the station sends, at most (a line of one byte and its check).
constexpr std::size_t kLargestLineGrowth = 3;

// The statuses of a transfer under way; any other ends it.
bool IsStep(int status)
{
    switch (status) {
    case kStatusPortOpen:
    case kStatusHandshakeDone:
    case kStatusLineReceived:
    case kStatusLineSent:
    case kStatusPortClosed:
    case kStatusFileOpen: return true;
    default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietNotices();
    const TMovrelLinkRun run = RunMovrelLink({data, size});
    if (run.Statuses.empty() || IsStep(run.Statuses.back()))
        __builtin_trap();
    if (!run.Options.Sending &&
        static_cast<std::size_t>(QFileInfo(run.DataFile).size()) > kLargestLineGrowth * run.StationBytes)
        __builtin_trap();
    return 0;
}

#ifdef PELMORA_LIBFUZZER
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Three mutants in four of a receive with protocol get the check characters of the station's lines set;
// the rest keep what the mutation made of them, so that the refused lines stay explored too.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    const TMovrelLinkOptions options = MovrelLinkOptionsOf({data, size});
    if (options.LinesChecked() && seed % 4 != 0)
        MatchLineChecks({data, size}, options.FirstStationChunk(), options.CheckBase());
    return size;
}
#endif
