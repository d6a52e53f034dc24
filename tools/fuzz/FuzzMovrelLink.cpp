// libFuzzer target: a total station that says anything on Movrel's instrument line, while Movrel
// receives a data file from it or sends one to it through the worker procedure of its transfer
// threads (run on this thread, on a fake line with a virtual clock). The input's chunks (FuzzPeer.h):
// the header (byte 0: bits 0-1 the link, 0 ZEM, 1 JVQ, 2 JVQ without protocol, 3 ZEM again; bit 2
// Movrel sends; bit 3 what the station sends unasked was already on the line when the port opened, so
// Movrel drops it as stale; bits 4-7, when not 0, the line breaks after 3 x (that number - 1) bytes
// read), the data file sent, what the station sends unasked (a moment after the port opened, unless
// bit 3), its answers. A failed transfer is fine; a crash, a hang, a leak,
// undefined behaviour, a transfer that ends without its final status, or a received file larger than
// the station's lines carry, is a finding.

#include "FuzzPeer.h"
#include "companion/JvqLink.h"
#include "companion/TransferThreads.h"
#include "companion/ZemLink.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <memory>

using namespace movrel;
using namespace pelmora::fuzz;

namespace {

// Text and CR LF for every byte the station sends, at most (a line of one byte and its check).
constexpr std::size_t kLargestLineGrowth = 3;

// How long after the port opened the station's unasked bytes (its request, when Movrel sends) arrive.
constexpr std::chrono::milliseconds kUnaskedDelay{10};

// Bytes read before a line breaks, for each step of bits 4-7 of the options.
constexpr int kReadsPerBreakStep = 3;

enum TLinkKind { kZem = 0, kJvq = 1, kJvqRaw = 2 };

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

// The link of bits 0-1 of the options.
std::unique_ptr<CInstrumentLink> MakeLink(std::uint8_t options, const QString& path)
{
    const int kind = options & 3;
    std::unique_ptr<CInstrumentLink> link;
    if (kind == kJvq || kind == kJvqRaw)
        link = std::make_unique<CJvqLink>(path, QStringLiteral("/dev/ttyS0"), TDeviceControl{});
    else
        link = std::make_unique<CZemLink>(path, QStringLiteral("/dev/ttyS0"), TDeviceControl{});
    link->NonProtocol = kind == kJvqRaw ? 1 : 0;
    return link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietNotices();
    std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::uint8_t options = chunks.front().empty() ? 0 : static_cast<std::uint8_t>(chunks.front()[0]);
    const bool sending = (options & 4) != 0;
    const bool staleUnasked = (options & 8) != 0;
    const int breakAfter = options >> 4;
    const std::string_view file = TakeFileChunk(chunks);
    // The peer plays the answers; the unasked bytes are queued here, after the port has opened.
    const std::string_view unasked = chunks.size() > 1 ? chunks[1] : std::string_view();
    if (chunks.size() > 1)
        chunks[1] = {};

    const QString path = TFuzzFolder::Get().FilePath("data.txt");
    if (sending)
        TFuzzFolder::Get().Write("data.txt", BytesOf(file));
    else
        QFile::remove(path);

    pelmora::TVirtualClock clock;
    TFuzzPeer peer(chunks);
    const std::unique_ptr<CInstrumentLink> link = MakeLink(options, path);
    link->SetSerialLinkFactory([&clock, &peer, unasked, staleUnasked, breakAfter] {
        auto line = std::make_unique<pelmora::TFakeSerialLink>(clock);
        line->PeerSends(unasked, staleUnasked ? std::chrono::milliseconds::zero() : kUnaskedDelay);
        if (breakAfter > 0)
            line->FailAfter((breakAfter - 1) * kReadsPerBreakStep);
        peer.Drive(*line);
        return line;
    });
    std::vector<int> statuses;
    TransferParams params;
    params.Link = link.get();
    params.Clock = &clock;
    params.Post = [&statuses](const TTransferStatus& status) { statuses.push_back(status.Code); };
    link->SetClock(clock);
    (sending ? SendThreadProc : ReceiveThreadProc)({}, params);

    if (statuses.empty() || IsStep(statuses.back()))
        __builtin_trap();
    const std::size_t stationBytes = peer.Bytes() + unasked.size();
    if (!sending && static_cast<std::size_t>(QFileInfo(path).size()) > kLargestLineGrowth * stationBytes)
        __builtin_trap();
    return 0;
}
