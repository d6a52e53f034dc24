#pragma once

// The Kermit packet and its parts, without any line: the printable encoding of numbers (tochar,
// unchar, ctl), the three block checks, the packet frame MARK LEN SEQ TYPE DATA CHECK, the
// Send-Init parameters and the prefixing of data (control, eighth-bit and repeat prefixes).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::kermit {

inline constexpr char kMark = 1;         // SOH starts every packet
inline constexpr int kMaxShortLength = 94;  // the largest LEN of a normal packet
// The largest LEN taken in: some senders overshoot by a prefixed sequence, up to what one character holds.
inline constexpr int kMaxAcceptedLength = 95;
inline constexpr int kMaxSequence = 64;  // sequence numbers run modulo 64

constexpr char ToChar(int value) { return static_cast<char>(value + 32); }
constexpr int UnChar(char c) { return static_cast<unsigned char>(c) - 32; }
constexpr char Ctl(char c) { return static_cast<char>(static_cast<unsigned char>(c) ^ 64); }

// The check characters of `text` for block-check type 1 (one 6-bit sum), 2 (12-bit sum, two
// characters) or 3 (CRC-16, three characters).
std::string BlockCheck(std::string_view text, int checkType);
constexpr int CheckLength(int checkType) { return checkType == 2 ? 2 : checkType == 3 ? 3 : 1; }

struct TPacket
{
    int Sequence = 0;
    char Type = 0;
    std::string Data;  // as it travels: already prefixed
};

// The frame of a packet from MARK to the last check character (no padding, no end-of-line).
std::string EncodePacket(const TPacket& packet, int checkType);

// What follows MARK up to the end of a packet: LEN and the LEN characters after it.
enum class TPacketProblem { None, BadLength, BadCheck };
struct TDecoded
{
    TPacket Packet;
    TPacketProblem Problem = TPacketProblem::None;
};
// `body` starts with LEN; the check is verified for `checkType`.
TDecoded DecodePacket(std::string_view body, int checkType);

// The Send-Init parameters each side offers; absent fields take the protocol's defaults.
struct TSendInit
{
    int MaxLength = 80;    // MAXL: the longest packet this side receives
    int Timeout = 10;      // TIME: seconds the other side should wait for this side
    int PadCount = 0;      // NPAD
    char PadChar = 0;      // PADC
    char EndOfLine = 13;   // EOL: what ends packets sent to this side
    char ControlQuote = '#';  // QCTL
    char EighthBit = 'Y';  // QBIN: 'Y' agrees, 'N' refuses, a prefix character asks
    int CheckType = 1;     // CHKT
    char Repeat = ' ';     // REPT: ' ' none, else the repeat prefix offered
    int Capabilities = 0;  // CAPAS (first byte): none of the optional features
};

std::string EncodeSendInit(const TSendInit& init);
TSendInit DecodeSendInit(std::string_view data);

// A character that can act as a prefix (eighth-bit or repeat).
bool IsPrefixChar(char c);

// The data encoding both sides agreed on.
struct TEncoding
{
    char ControlQuote = '#';
    char EighthBit = 0;  // 0: bytes travel with their eighth bit
    char Repeat = 0;     // 0: no repeat counts
    int CheckType = 1;
};

// What the two Send-Init offers settle on; `mine` is this side's offer, `theirs` the peer's.
TEncoding Negotiate(const TSendInit& mine, const TSendInit& theirs);

// Encodes bytes from `source` at `position` into at most `capacity` prefixed characters; moves
// `position` past what was taken. Never splits a prefixed sequence.
std::string EncodeData(std::string_view source, std::size_t& position, std::size_t capacity,
                       const TEncoding& encoding);
// The bytes of prefixed data; nullopt when the data ends inside a prefixed sequence.
std::optional<std::string> DecodeData(std::string_view data, const TEncoding& encoding);

}  // namespace pelmora::kermit
