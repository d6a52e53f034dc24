/*
 * Runs one Movrel transfer, sending or receiving, over a fake serial line on a virtual clock, with
 * the options, file, unasked bytes and answers all taken from the fuzz input. The first options
 * byte sets the link kind, the direction, when the unasked bytes arrive and whether the line
 * breaks. RunMovrelLink writes or removes the data file and builds the link. It gives the link a
 * line factory that queues the unasked bytes and lets a TFuzzPeer answer each write. It then calls
 * the transfer's worker procedure directly and gathers the posted status codes.
 */
#include "FuzzMovrelTransfer.h"

#include "FuzzPeer.h"
#include "companion/JvqLink.h"
#include "companion/TransferThreads.h"
#include "companion/ZemLink.h"

#include <QFile>

#include <chrono>
#include <memory>

namespace pelmora::fuzz {
namespace {

// How long after the port opened the station's unasked bytes (its request, when Movrel sends) arrive.
constexpr std::chrono::milliseconds kUnaskedDelay{10};

// Bytes read before a line breaks, for each step of bits 4-7 of the options.
constexpr int kReadsPerBreakStep = 3;

// Link value 3 folds onto ZEM. A break step of 0 means no break, and step n breaks after 3 x (n -
// 1) reads. For example, byte 0x53 gives ZEM, receive, unasked bytes not stale, and a break after
// 12 reads.
TMovrelLinkOptions OptionsOfByte(std::uint8_t byte)
{
    TMovrelLinkOptions options;
    options.Link = (byte & 3) == 3 ? kMovrelZem : byte & 3;
    options.Sending = (byte & 4) != 0;
    options.StaleUnasked = (byte & 8) != 0;
    const int breakStep = byte >> 4;
    options.BreakAfterReads = breakStep > 0 ? (breakStep - 1) * kReadsPerBreakStep : -1;
    return options;
}

std::unique_ptr<movrel::CInstrumentLink> MakeLink(const TMovrelLinkOptions& options, const QString& path)
{
    std::unique_ptr<movrel::CInstrumentLink> link;
    if (options.Link == kMovrelZem)
        link = std::make_unique<movrel::CZemLink>(path, QStringLiteral("/dev/ttyS0"), movrel::TDeviceControl{});
    else
        link = std::make_unique<movrel::CJvqLink>(path, QStringLiteral("/dev/ttyS0"), movrel::TDeviceControl{});
    // Only the JVQ kind without protocol turns NonProtocol on; ZEM and plain JVQ both run with it
    // off.
    link->NonProtocol = options.Link == kMovrelJvqRaw ? 1 : 0;
    return link;
}

}  // namespace

std::uint8_t TMovrelLinkOptions::CheckBase() const
{
    return Link == kMovrelZem ? movrel::kZemCheckBase : movrel::kJvqCheckBase;
}

TMovrelLinkOptions MovrelLinkOptionsOf(TInput input)
{
    // SplitChunks always yields at least one chunk, so front() is valid. An empty first chunk
    // reads as byte 0: a ZEM receive that never breaks.
    const std::string_view options = SplitChunks(input).front();
    return OptionsOfByte(options.empty() ? 0 : static_cast<std::uint8_t>(options[0]));
}

TMovrelLinkRun RunMovrelLink(TInput input)
{
    TMovrelLinkRun run;
    run.Options = MovrelLinkOptionsOf(input);
    std::vector<std::string_view> chunks = SplitChunks(input);
    // Once the file chunk is taken out, chunks[1] is the unasked chunk.
    const std::string_view file = TakeFileChunk(chunks);
    // The peer plays the answers; the unasked bytes are queued here, after the port has opened.
    const std::string_view unasked = chunks.size() > 1 ? chunks[1] : std::string_view();
    // Emptying this chunk keeps the peer from sending it at once. The factory below queues it with
    // its own delay instead.
    if (chunks.size() > 1)
        chunks[1] = {};

    run.DataFile = TFuzzFolder::Get().FilePath("data.txt");
    // A receive starts with no data file, so whatever is there afterwards is the transfer's own
    // output.
    if (run.Options.Sending)
        TFuzzFolder::Get().Write("data.txt", BytesOf(file));
    else
        QFile::remove(run.DataFile);

    TVirtualClock clock;
    TFuzzPeer peer(chunks);
    const std::unique_ptr<movrel::CInstrumentLink> link = MakeLink(run.Options, run.DataFile);
    const TMovrelLinkOptions& options = run.Options;
    // The lambda holds references to clock, peer and the run's options, so they must outlive every
    // line it makes. With zero delay the unasked bytes are already pending when the port opens.
    link->SetSerialLinkFactory([&clock, &peer, unasked, &options] {
        auto line = std::make_unique<TFakeSerialLink>(clock);
        line->PeerSends(unasked, options.StaleUnasked ? std::chrono::milliseconds::zero() : kUnaskedDelay);
        if (options.BreakAfterReads >= 0)
            line->FailAfter(options.BreakAfterReads);
        peer.Drive(*line);
        return line;
    });
    movrel::TransferParams params;
    params.Link = link.get();
    params.Clock = &clock;
    params.Post = [&run](const movrel::TTransferStatus& status) { run.Statuses.push_back(status.Code); };
    // The link and the transfer params share the same virtual clock as every line the factory
    // makes.
    link->SetClock(clock);
    (options.Sending ? movrel::SendThreadProc : movrel::ReceiveThreadProc)({}, params);
    // The peer counted its chunks after the unasked one had been emptied, so the unasked bytes are
    // added here.
    run.StationBytes = peer.Bytes() + unasked.size();
    return run;
}

}  // namespace pelmora::fuzz
