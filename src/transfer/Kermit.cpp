/*
 * Runs one Kermit file transfer over a serial link, in either direction. Receive reads packets in
 * a loop and hands each packet with the expected sequence to ReceivePacket. ReceivePacket moves
 * through the Init, File and Data phases kept in TReceiveState and remembers its last
 * acknowledgement so it can be sent again. SendFile negotiates with a Send-Init exchange, then
 * sends the file header, data, end-of-file and end-of-transmission packets, each through Exchange,
 * which sends again until the packet is acknowledged. Both directions use mPeer, which is reset at
 * each start and filled from the peer's Send-Init, for the padding and end of line of every frame.
 */
#include "transfer/Kermit.h"

#include "platform/AtomicSave.h"
#include "platform/Clock.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace pelmora {
namespace {

using namespace std::chrono_literals;
using namespace kermit;

constexpr auto kStopSlice = 100ms;                 // how often a wait looks at the Stop flag
constexpr int kMinDataCapacity = 5;                // the longest prefixed sequence of one byte
constexpr int kErrorRepeats = 3;                   // answers with the error packet to a peer still talking

// Sequence numbers wrap modulo kMaxSequence; Previous adds kMaxSequence before subtracting, so
// Previous(0) is kMaxSequence - 1 rather than -1.
int Next(int sequence) { return (sequence + 1) % kMaxSequence; }
int Previous(int sequence) { return (sequence + kMaxSequence - 1) % kMaxSequence; }

TKermitResult Failure(TKermitOutcome outcome, const QString& reason) { return {outcome, reason}; }

// The text of an error packet: printable 7-bit characters that no peer takes for a prefix, short
// enough for any packet.
std::string ErrorPacketText(const QString& reason)
{
    std::string text;
    for (const QChar c : reason) {
        const char16_t code = c.unicode();
        // '#', '&' and '~' are the control-quote, eighth-bit and repeat prefix characters this
        // code uses, so they become '?' along with anything outside printable 7-bit ASCII.
        const bool plain = code >= 32 && code < 127 && code != '#' && code != '&' && code != '~';
        text += plain ? static_cast<char>(code) : '?';
        // The check comes after the append, so the text never exceeds 60 characters.
        if (text.size() >= 60)
            break;
    }
    return text;
}

}  // namespace

struct TKermit::TReceiveState
{
    enum class TPhase { Init, File, Data };

    QString Target;
    std::unique_ptr<TAtomicFile> File;
    qint64 FileSize = 0;  // bytes written into File so far
    TPhase Phase = TPhase::Init;
    // Sequence number of the only packet the receiver accepts next.
    int Expected = 0;
    // Starts at 1 because the Send-Init and its acknowledgement use the one-character check; it
    // becomes the agreed type only after that acknowledgement is framed.
    int CheckType = 1;
    // The prefixes agreed at Send-Init, used to decode every data packet.
    TEncoding Incoming;
    std::string LastReply;  // the frame of the last acknowledgement, sent again for a repeated packet
    // Set by the end-of-file packet; they decide the result at end of transmission and make a
    // second file header a refusal.
    bool FileReceived = false;
    bool FileDiscarded = false;
};

// Bounds the public settings to what the Send-Init fields can carry. The timeout is in whole
// seconds (5000 ms gives 5). 'Y' as the eighth-bit field only agrees to prefixing, while '&' asks
// for it. A blank repeat field offers no repeat counts. All other fields keep TSendInit's
// defaults.
TSendInit TKermit::MyInit() const
{
    TSendInit init;
    init.MaxLength = std::clamp(MaxLength, 20, kMaxShortLength);
    init.Timeout = std::clamp(static_cast<int>(PacketTimeout.count() / 1000), 1, 94);
    init.EighthBit = AskEighthBitPrefix ? '&' : 'Y';
    init.CheckType = std::clamp(CheckType, 1, 3);
    init.Repeat = OfferRepeat ? '~' : ' ';
    return init;
}

void TKermit::PacketDone()
{
    if (OnPacket)
        OnPacket();
}

// --- The line ---

bool TKermit::WaitForByte(std::chrono::steady_clock::time_point deadline, bool stoppable, std::uint8_t& byte,
                          TReadKind& problem)
{
    for (;;) {
        if (OnWait)
            OnWait();
        // Stop is ignored when not stoppable, so Abort can still read and answer after the user
        // has stopped the transfer.
        if (stoppable && Stop) {
            problem = TReadKind::Stopped;
            return false;
        }
        const auto now = mClock.Now();
        if (now >= deadline) {
            problem = TReadKind::TimedOut;
            return false;
        }
        // Waits in slices of at most kStopSlice so OnWait and Stop are seen about every 100 ms.
        // The remainder is rounded up, so 0.4 ms left becomes a 1 ms wait instead of a zero one.
        const auto slice = std::min<std::chrono::milliseconds>(
            kStopSlice, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
        const TLinkWait wait = mLink.WaitForByte(slice);
        if (wait == TLinkWait::Failed) {
            problem = TReadKind::Failed;
            return false;
        }
        // A slice that timed out, or a ready byte that could not be read, goes round again until
        // the deadline.
        if (wait == TLinkWait::ByteReady && mLink.ReadByte(byte))
            return true;
    }
}

// Takes bytes up to the end of the next packet, or until PacketTimeout passes. A new MARK starts the
// packet again, so a packet cut short does not swallow the next one.
TKermit::TRead TKermit::ReadPacket(int checkType, bool stoppable)
{
    // One deadline covers the whole packet, not each byte, so a peer trickling noise cannot hold
    // the read open.
    const auto deadline = mClock.Now() + PacketTimeout;
    std::string body;
    bool inPacket = false;
    for (;;) {
        std::uint8_t byte = 0;
        TReadKind problem = TReadKind::TimedOut;
        if (!WaitForByte(deadline, stoppable, byte, problem))
            return {problem, {}};
        if (byte == static_cast<std::uint8_t>(kMark)) {
            body.clear();
            inPacket = true;
            continue;
        }
        // Bytes before the first MARK, such as padding or line noise, are dropped.
        if (!inPacket)
            continue;
        body.push_back(static_cast<char>(byte));
        // The body is LEN SEQ TYPE DATA CHECK, and LEN counts the bytes after itself. With a
        // length of 5 and a one-character check, the body is complete at 6 bytes: the length,
        // sequence, type, two data bytes and the check.
        const int length = UnChar(body[0]);
        // A length below 3 is refused here, which also guarantees body[2] exists once the body is
        // complete.
        if (length < 3 || length > kMaxAcceptedLength)
            return {TReadKind::Garbled, {}};  // long packets are never offered
        if (body.size() < static_cast<std::size_t>(length) + 1)
            continue;
        // The Send-Init always travels with the one-character check; an error packet may too.
        const char type = body[2];
        TDecoded decoded = DecodePacket(body, type == 'S' ? 1 : checkType);
        if (decoded.Problem != TPacketProblem::None && type == 'E')
            decoded = DecodePacket(body, 1);
        if (decoded.Problem != TPacketProblem::None)
            return {TReadKind::Garbled, {}};
        return {TReadKind::Packet, decoded.Packet};
    }
}

bool TKermit::SendRaw(const std::string& frame)
{
    return mLink.Write(frame, WriteLimit);
}

std::string TKermit::Frame(const TPacket& packet, int checkType) const
{
    // Before the peer's Send-Init is decoded, mPeer holds TSendInit defaults, so early frames use
    // those for padding and end of line.
    std::string frame(static_cast<std::size_t>(mPeer.PadCount), mPeer.PadChar);
    frame += EncodePacket(packet, checkType);
    frame += mPeer.EndOfLine;
    return frame;
}

bool TKermit::SendPacket(const TPacket& packet, int checkType)
{
    return SendRaw(Frame(packet, checkType));
}

// Tells the peer why the transfer ends. A peer that is still talking may have thrown the error packet
// away with its input, so whatever it sends next is answered with the error packet again.
TKermitResult TKermit::Abort(TKermitOutcome outcome, const QString& reason, int sequence, int checkType)
{
    // Nothing is sent when the line itself failed or the peer has already sent its own error.
    if (outcome == TKermitOutcome::LineError || outcome == TKermitOutcome::PeerError)
        return Failure(outcome, reason);
    const TPacket error{sequence, 'E', ErrorPacketText(reason)};
    bool answer = SendPacket(error, checkType);
    // After a time-out the error packet goes out once with no waiting. Otherwise up to
    // kErrorRepeats further reads follow, and a garbled or non-error packet is answered again.
    // Silence, a failed read, a peer error packet or a failed write ends the loop.
    for (int repeat = 0; answer && outcome != TKermitOutcome::TimedOut && repeat < kErrorRepeats; ++repeat) {
        const TRead read = ReadPacket(checkType, false);
        answer = (read.Kind == TReadKind::Garbled || (read.Kind == TReadKind::Packet && read.Packet.Type != 'E')) &&
                 SendPacket(error, checkType);
    }
    return Failure(outcome, reason);
}

// --- Receiving ---

TKermitResult TKermit::Receive(const QString& targetFileName)
{
    // Reset so padding and end of line from an earlier transfer are not used before this peer's
    // Send-Init.
    mPeer = TSendInit{};
    TReceiveState state;
    state.Target = targetFileName;
    int retries = 0;
    for (;;) {
        const TRead read = ReadPacket(state.CheckType);
        if (read.Kind == TReadKind::Stopped)
            return Abort(TKermitOutcome::Stopped, QString::fromLatin1(kReasonCancelled), state.Expected,
                         state.CheckType);
        if (read.Kind == TReadKind::Failed)
            return Failure(TKermitOutcome::LineError, mLink.ErrorString());
        const TPacket& packet = read.Packet;
        if (read.Kind == TReadKind::Packet && packet.Type == 'E')
            return Failure(TKermitOutcome::PeerError, QString::fromLatin1(packet.Data));
        // Only the expected sequence is handled; Expected advances only after the handler returns
        // without ending the transfer.
        if (read.Kind == TReadKind::Packet && packet.Sequence == state.Expected) {
            retries = 0;
            if (std::optional<TKermitResult> end = ReceivePacket(state, packet))
                return *end;
            state.Expected = Next(state.Expected);
            PacketDone();
            continue;
        }
        // retries counts consecutive time-outs, garbled packets and out-of-turn packets; any
        // expected packet resets it to zero.
        if (++retries > MaxRetries)
            return Abort(TKermitOutcome::TimedOut, QString::fromLatin1(kReasonTooManyRetries), state.Expected,
                         state.CheckType);
        // Our acknowledgement was lost: the sender repeats its packet.
        const bool repeated = read.Kind == TReadKind::Packet && packet.Sequence == Previous(state.Expected) &&
                              !state.LastReply.empty();
        const bool sent = repeated ? SendRaw(state.LastReply)
                                   : SendPacket({state.Expected, 'N', {}}, state.CheckType);
        if (!sent)
            return Failure(TKermitOutcome::LineError, mLink.ErrorString());
    }
}

// Handles the packet the receiver waited for; a result when the transfer ends with it.
std::optional<TKermitResult> TKermit::ReceivePacket(TReceiveState& state, const TPacket& packet)
{
    using TPhase = TReceiveState::TPhase;
    // The frame is saved before it is sent, so a repeat gets the identical frame even after
    // CheckType changes.
    const auto acknowledge = [&](const std::string& data, int checkType) -> std::optional<TKermitResult> {
        state.LastReply = Frame({state.Expected, 'Y', data}, checkType);
        if (!SendRaw(state.LastReply))
            return Failure(TKermitOutcome::LineError, mLink.ErrorString());
        return std::nullopt;
    };
    const auto refuse = [&](TKermitOutcome outcome, const QString& reason) {
        return Abort(outcome, reason, state.Expected, state.CheckType);
    };

    switch (state.Phase) {
    case TPhase::Init: {
        if (packet.Type != 'S')
            return refuse(TKermitOutcome::ProtocolError, QString::fromLatin1(kReasonNoSendInit));
        mPeer = DecodeSendInit(packet.Data);
        TSendInit reply = MyInit();
        const TEncoding agreed = Negotiate(reply, mPeer);
        // The reply states the agreed check and repeat prefix, so both sides apply the same rule.
        // If we offer check 3 and the peer offers 2, the reply says 1.
        reply.CheckType = agreed.CheckType;
        reply.Repeat = agreed.Repeat ? agreed.Repeat : ' ';
        state.Incoming = agreed;
        state.Incoming.ControlQuote = mPeer.ControlQuote;
        state.Phase = TPhase::File;
        // The acknowledgement is framed with check 1 before CheckType switches; on a write failure
        // the failure is still returned.
        const auto failed = acknowledge(EncodeSendInit(reply), 1);
        state.CheckType = agreed.CheckType;
        return failed;
    }
    case TPhase::File:
        if (packet.Type == 'B') {
            if (const auto failed = acknowledge({}, state.CheckType))
                return failed;
            // The transfer succeeds only if a file was committed. A discarded file counts as a
            // peer error, and no file at all as a protocol error.
            if (state.FileReceived)
                return TKermitResult{};
            return Failure(state.FileDiscarded ? TKermitOutcome::PeerError : TKermitOutcome::ProtocolError,
                           state.FileDiscarded ? QString::fromLatin1(kReasonFileDiscarded)
                                               : QString::fromLatin1(kReasonNoFile));
        }
        if (packet.Type != 'F')
            return refuse(TKermitOutcome::ProtocolError, QString::fromLatin1(kReasonNoFileHeader));
        if (state.FileReceived || state.FileDiscarded)
            return refuse(TKermitOutcome::ProtocolError, QString::fromLatin1(kReasonOneFileOnly));
        // The target is written through TAtomicFile and only replaced on Commit.
        state.File = std::make_unique<TAtomicFile>(state.Target);
        state.FileSize = 0;
        if (!state.File->Open())
            return refuse(TKermitOutcome::FileError, state.File->ErrorString());
        state.Phase = TPhase::Data;
        return acknowledge({}, state.CheckType);
    case TPhase::Data:
        // Attribute packets are acknowledged and otherwise ignored.
        if (packet.Type == 'A')
            return acknowledge({}, state.CheckType);
        if (packet.Type == 'D') {
            const std::optional<std::string> bytes = DecodeData(packet.Data, state.Incoming);
            if (!bytes)
                return refuse(TKermitOutcome::ProtocolError, QString::fromLatin1(kReasonBadPrefix));
            // The size is counted before writing, so a file over MaxFileSize is refused before its
            // last bytes reach the disk.
            state.FileSize += static_cast<qint64>(bytes->size());
            if (state.FileSize > MaxFileSize)
                return refuse(TKermitOutcome::FileError, QString::fromLatin1(kReasonFileTooLarge));
            if (!state.File->Write(*bytes))
                return refuse(TKermitOutcome::FileError, state.File->ErrorString());
            return acknowledge({}, state.CheckType);
        }
        if (packet.Type != 'Z')
            return refuse(TKermitOutcome::ProtocolError, QString::fromLatin1(kReasonNoData));
        // End-of-file data "D" means the sender discarded the file, so nothing is committed.
        if (packet.Data == "D") {
            state.File->Discard();
            state.FileDiscarded = true;
        } else if (!state.File->Commit()) {
            return refuse(TKermitOutcome::FileError, state.File->ErrorString());
        } else {
            state.FileReceived = true;
        }
        state.File.reset();
        // Back to File, where only end of transmission is accepted, since a second header is
        // refused.
        state.Phase = TPhase::File;
        return acknowledge({}, state.CheckType);
    }
    return std::nullopt;
}

// --- Sending ---

TKermitResult TKermit::Send(const QString& sourceFileName, const std::string& announcedName)
{
    QFile source(sourceFileName);
    if (!source.open(QIODevice::ReadOnly))
        return Failure(TKermitOutcome::FileError, source.errorString());
    // The size is checked before readAll, so the whole file read into memory is bounded by
    // MaxFileSize.
    if (source.size() > MaxFileSize)
        return Failure(TKermitOutcome::FileError, QString::fromLatin1(kReasonFileTooLarge));
    const QByteArray content = source.readAll();
    return SendFile(content.toStdString(), announcedName);
}

TKermitResult TKermit::SendFile(const std::string& content, const std::string& announcedName)
{
    mPeer = TSendInit{};
    const TSendInit mine = MyInit();
    // The Send-Init is sequence 0 with the one-character check, and the peer's acknowledgement
    // carries the peer's own Send-Init fields.
    TExchange init = Exchange({0, 'S', EncodeSendInit(mine)}, 1);
    if (init.Failure)
        return *init.Failure;
    mPeer = DecodeSendInit(init.Reply.Data);
    TEncoding outgoing = Negotiate(mine, mPeer);
    // Outgoing data uses our own control quote, while incoming data uses the peer's.
    outgoing.ControlQuote = mine.ControlQuote;
    const int checkType = outgoing.CheckType;
    // Data capacity is the peer's packet length capped at kMaxShortLength, less 4 and the check
    // length; 94 with check 3 gives 87. The floor of kMinDataCapacity lets EncodeData always fit
    // at least one byte, so the data loop keeps advancing.
    const auto capacity = static_cast<std::size_t>(
        std::max(std::min(mPeer.MaxLength, kMaxShortLength) - 4 - CheckLength(checkType), kMinDataCapacity));

    int sequence = 0;
    const auto exchange = [&](char type, const std::string& data) -> std::optional<TKermitResult> {
        // Sequence advances before each packet, so the header is 1, the first data packet 2, and
        // so on.
        sequence = Next(sequence);
        TExchange done = Exchange({sequence, type, data}, checkType);
        if (done.Failure)
            return done.Failure;
        // The receiver may ask to skip this file ("X") or the rest of the batch ("Z").
        if (type == 'D' && (done.Reply.Data == "X" || done.Reply.Data == "Z"))
            return Abort(TKermitOutcome::PeerError, QString::fromLatin1(kReasonReceiverCancelled),
                         Next(sequence), checkType);
        PacketDone();
        return std::nullopt;
    };

    // Only as much of the announced name as fits in one packet is sent.
    std::size_t namePosition = 0;
    if (auto failed = exchange('F', EncodeData(announcedName, namePosition, capacity, outgoing)))
        return *failed;
    // Each data packet moves position past the bytes it encoded; empty content sends no data
    // packet.
    for (std::size_t position = 0; position < content.size();) {
        if (auto failed = exchange('D', EncodeData(content, position, capacity, outgoing)))
            return *failed;
    }
    if (auto failed = exchange('Z', {}))
        return *failed;
    if (auto failed = exchange('B', {}))
        return *failed;
    return {};
}

// Sends the packet until the receiver acknowledges it, sending it again after a refusal or silence.
TKermit::TExchange TKermit::Exchange(const TPacket& packet, int checkType)
{
    // Up to MaxRetries + 1 sends. After each send, up to MaxRetries + 1 stale packets may be read
    // before sending again.
    for (int attempt = 0; attempt <= MaxRetries; ++attempt) {
        if (!SendPacket(packet, checkType))
            return {Failure(TKermitOutcome::LineError, mLink.ErrorString()), {}};
        for (int stale = 0; stale <= MaxRetries; ++stale) {
            const TRead read = ReadPacket(checkType);
            if (read.Kind == TReadKind::Stopped)
                return {Abort(TKermitOutcome::Stopped, QString::fromLatin1(kReasonCancelled), packet.Sequence,
                              checkType),
                        {}};
            if (read.Kind == TReadKind::Failed)
                return {Failure(TKermitOutcome::LineError, mLink.ErrorString()), {}};
            // Silence or a garbled packet breaks out to send again.
            if (read.Kind != TReadKind::Packet)
                break;
            const TPacket& reply = read.Packet;
            if (reply.Type == 'E')
                return {Failure(TKermitOutcome::PeerError, QString::fromLatin1(reply.Data)), {}};
            if (reply.Type == 'Y' && reply.Sequence == packet.Sequence)
                return {std::nullopt, reply};
            // A refusal of the next packet acknowledges this one.
            if (reply.Type == 'N' && reply.Sequence == Next(packet.Sequence))
                return {std::nullopt, {packet.Sequence, 'Y', {}}};
            if (reply.Type == 'N')
                break;
            // Anything else is an old acknowledgement repeated: wait on for the right one.
        }
    }
    // Every attempt went unanswered, so the transfer ends as timed out.
    return {Abort(TKermitOutcome::TimedOut, QString::fromLatin1(kReasonTooManyRetries), packet.Sequence, checkType),
            {}};
}

}  // namespace pelmora
