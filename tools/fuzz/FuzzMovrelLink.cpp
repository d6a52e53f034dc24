// libFuzzer target: a total station that says anything on Movrel's instrument line, while Movrel
// receives a data file from it or sends one to it through the worker procedure of its transfer
// threads (run on this thread, on a fake line with a virtual clock). The input's chunks (FuzzPeer.h):
// the header (byte 0: bits 0-1 the link, ZEM, JVQ or JVQ without protocol; bit 2 Movrel sends), the
// data file sent, what the station sends unasked, its answers. A failed transfer is fine; a crash, a
// hang, a leak, undefined behaviour, a transfer that ends without its final status, or a received file
// larger than the station's lines carry, is a finding.

#include "FuzzPeer.h"
#include "companion/JvqLink.h"
#include "companion/TransferThreads.h"
#include "companion/ZemLink.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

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

std::unique_ptr<CInstrumentLink> MakeLink(int kind, const QString& path)
{
    std::unique_ptr<CInstrumentLink> link;
    if (kind == 0)
        link = std::make_unique<CZemLink>(path, QStringLiteral("/dev/ttyS0"), TDeviceControl{});
    else
        link = std::make_unique<CJvqLink>(path, QStringLiteral("/dev/ttyS0"), TDeviceControl{});
    link->NonProtocol = kind == 2 ? 1 : 0;
    return link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietNotices();
    std::vector<std::string_view> chunks = SplitChunks({data, size});
    const std::uint8_t options = chunks.front().empty() ? 0 : static_cast<std::uint8_t>(chunks.front()[0]);
    const bool sending = (options & 4) != 0;
    const std::string_view file = TakeFileChunk(chunks);

    const QString path = TFuzzFolder::Get().FilePath("data.txt");
    if (sending)
        TFuzzFolder::Get().Write("data.txt", BytesOf(file));
    else
        QFile::remove(path);

    pelmora::TVirtualClock clock;
    TFuzzPeer peer(chunks);
    const std::unique_ptr<CInstrumentLink> link = MakeLink(options % 3, path);
    link->SetSerialLinkFactory([&clock, &peer] {
        auto line = std::make_unique<pelmora::TFakeSerialLink>(clock);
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
    if (!sending && static_cast<std::size_t>(QFileInfo(path).size()) > kLargestLineGrowth * peer.Bytes())
        __builtin_trap();
    return 0;
}
