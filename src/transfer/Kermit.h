#pragma once

// A Kermit file transfer of one file over a serial line, in either direction: the Send-Init
// negotiation, the file header, data, end-of-file and end-of-transmission packets, with
// acknowledgements, refusals, time-outs and retries. The packet encoding lives in KermitPacket.h.

#include "platform/SerialLink.h"
#include "transfer/KermitPacket.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace pelmora {

class TClock;

enum class TKermitOutcome {
    Done,
    Stopped,        // the Stop flag ended it
    TimedOut,       // the peer fell silent or kept sending garbled packets
    PeerError,      // the peer sent an error packet or cancelled
    ProtocolError,  // the peer sent something out of turn (or a second file)
    FileError,      // the local file could not be read or written
    LineError,      // the line failed
};

// The reasons this side ends a transfer with, worded as its error packet tells them to the peer (plain
// ASCII, as Kermit programs expect). The user reads them in the program's language (KermitDialogue.cpp).
namespace kermit {
inline constexpr char kReasonCancelled[] = "Transfer cancelled";
inline constexpr char kReasonTooManyRetries[] = "Too many retries";
inline constexpr char kReasonNoSendInit[] = "Expected a Send-Init packet";
inline constexpr char kReasonNoFileHeader[] = "Expected a file header";
inline constexpr char kReasonOneFileOnly[] = "Only one file is accepted";
inline constexpr char kReasonBadPrefix[] = "Badly prefixed data";
inline constexpr char kReasonFileTooLarge[] = "The file is too large";
inline constexpr char kReasonNoData[] = "Expected data or end of file";
inline constexpr char kReasonFileDiscarded[] = "The sender discarded the file";
inline constexpr char kReasonNoFile[] = "The sender sent no file";
inline constexpr char kReasonReceiverCancelled[] = "The receiver cancelled the transfer";
}  // namespace kermit

struct TKermitResult
{
    TKermitOutcome Outcome = TKermitOutcome::Done;
    // Empty when Done; else one of the reasons above, the peer's error text, or the system's reason
    // (file and line errors).
    QString Reason;
    bool Succeeded() const { return Outcome == TKermitOutcome::Done; }
};

class TKermit
{
public:
    TKermit(TSerialLink& link, TClock& clock) : mLink(link), mClock(clock) {}

    // Receives one file into `targetFileName`, whatever name the sender announces. The file is written
    // only when the transfer completes; a second file in the batch is refused.
    TKermitResult Receive(const QString& targetFileName);
    // Sends `sourceFileName`, announcing it to the peer as `announcedName`.
    TKermitResult Send(const QString& sourceFileName, const std::string& announcedName);

    // Set from anywhere to end the transfer (an error packet tells the peer).
    std::atomic<bool> Stop{false};
    // Called after each packet exchanged (progress).
    std::function<void()> OnPacket;
    // Called often while waiting for the peer (lets the user interface run; may set Stop).
    std::function<void()> OnWait;

    // How long to wait for a packet before refusing or sending again, and how often.
    std::chrono::milliseconds PacketTimeout{5000};
    int MaxRetries = 10;
    std::chrono::milliseconds WriteLimit{10000};
    // The largest file sent or received: a peer that never ends its file cannot fill the disk.
    qint64 MaxFileSize = 256LL * 1024 * 1024;
    // What this side offers in its Send-Init.
    int CheckType = 3;               // block check 1, 2 or 3
    int MaxLength = 94;              // the longest packet it receives
    bool AskEighthBitPrefix = false; // ask for eighth-bit prefixing (lines of 7 data bits)
    bool OfferRepeat = true;         // offer repeat counts

private:
    enum class TReadKind { Packet, TimedOut, Garbled, Stopped, Failed };
    struct TRead
    {
        TReadKind Kind = TReadKind::TimedOut;
        kermit::TPacket Packet;
    };
    // The outcome of one packet sent and answered while sending.
    struct TExchange
    {
        std::optional<TKermitResult> Failure;
        kermit::TPacket Reply;
    };

    struct TReceiveState;
    std::optional<TKermitResult> ReceivePacket(TReceiveState& state, const kermit::TPacket& packet);
    TKermitResult SendFile(const std::string& content, const std::string& announcedName);

    kermit::TSendInit MyInit() const;
    // Reads the next packet within PacketTimeout; `stoppable`: the Stop flag ends the wait.
    TRead ReadPacket(int checkType, bool stoppable = true);
    bool WaitForByte(std::chrono::steady_clock::time_point deadline, bool stoppable, std::uint8_t& byte,
                     TReadKind& problem);
    // The packet as it goes on the line: the peer's padding, the frame, the peer's end of line.
    std::string Frame(const kermit::TPacket& packet, int checkType) const;
    bool SendPacket(const kermit::TPacket& packet, int checkType);
    bool SendRaw(const std::string& frame);
    TExchange Exchange(const kermit::TPacket& packet, int checkType);
    TKermitResult Abort(TKermitOutcome outcome, const QString& reason, int sequence, int checkType);
    void PacketDone();

    TSerialLink& mLink;
    TClock& mClock;
    kermit::TSendInit mPeer;  // what the peer asked for (padding, end of line)
};

}  // namespace pelmora
