#pragma once

// The control bytes of the instrument line protocol, the result codes of the instrument links and
// the time limits they wait with.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace movrel {

inline constexpr char kEnq = 0x05;  // the instrument is ready to receive / the computer asks it to send
inline constexpr char kAck = 0x06;  // line accepted, go on
inline constexpr char kNak = 0x15;  // line rejected, send it again
inline constexpr char kCan = 0x18;  // the instrument cancels the transfer
inline constexpr char kSub = 0x1A;  // end of data
inline constexpr char kCr = 0x0D;
inline constexpr char kLf = 0x0A;

// What a link operation ended with; the transfer threads turn these into status codes.
enum TLinkResult : int {
    kLinkDone = 0,
    kLinkPortNotOpened = -1,
    kLinkPortNotSetUp = -2,
    kLinkFileNotOpened = -3,
    kLinkLineFailed = -4,
    kLinkNoRequest = -5,        // time-out waiting for the instrument's request or handshake
    kLinkNotARequest = -7,      // a byte other than ENQ instead of the request
    kLinkLineReceived = 9,
    kLinkReceiveTimeOut = 10,
    kLinkEndOfData = 12,        // SUB received, or silence in non-protocol mode
    kLinkLineSent = 13,
    kLinkReplyTimeOut = 14,
    kLinkFileSent = 15,         // end of the data file reached, SUB sent
    kLinkFileError = 20,
    kLinkCancelled = 21,        // the instrument sent CAN
    kLinkNoReplyYet = 22,
};

// Every time limit of the links. The defaults are the instruments'; tests shorten them.
struct TLinkTimings
{
    using ms = std::chrono::milliseconds;

    ms ZemReplyWindow{4000};      // a sent line: one wait for the reply
    ms ZemReplyLimit{7000};       // a sent line: from the first write to giving up
    ms JvqReplyWindow{1000};
    ms JvqReplyLimit{4000};
    ms NameReplyWindow{3000};     // the file name sent after the request (ZEM)
    ms NameReplyLimit{4000};
    ms RequestWait{1000};         // the instrument's ENQ, or the first byte in non-protocol mode
    ms AttemptWindow{1000};       // one attempt at receiving a checked line
    ms ReceiveLimit{2000};        // a received line, from the call to giving up
    ms HandshakeLimit{4000};      // the first checked line after our ENQ
    ms RawLineLimit{2000};        // a line in non-protocol mode; silence this long ends the data
    ms WriteLimit{5000};          // for written bytes to leave
    ms Slice{50};                 // how often a wait looks whether the transfer was aborted
};

// Where the check characters of each link family begin.
inline constexpr std::uint8_t kZemCheckBase = 0x21;
inline constexpr std::uint8_t kJvqCheckBase = 0x20;

// The check character of a line's text: the sum of its bytes modulo 64, plus `base`
// (kZemCheckBase or kJvqCheckBase).
inline char CheckCharacter(std::string_view text, std::uint8_t base)
{
    unsigned sum = 0;
    for (const char c : text)
        sum += static_cast<std::uint8_t>(c);
    return static_cast<char>(sum % 64 + base);
}

}  // namespace movrel
