/*
 * Encodes and decodes Kermit packets: the frame with its length, sequence, type and one of three
 * block checks, and the Send-Init fields with their defaults and bounds. Negotiate combines two
 * TSendInit values into the TEncoding both packet-data functions use. EncodeData writes each byte
 * as an optional repeat prefix and count, an optional eighth-bit prefix, an optional control quote
 * and the character, and DecodeData reads the prefixes back in that order. EncodePacket's output
 * without its MARK is the body DecodePacket checks.
 */
#include "transfer/KermitPacket.h"

#include <algorithm>

namespace pelmora::kermit {
namespace {

constexpr int kRepeatThreshold = 3;  // shorter runs cost more with a repeat prefix than without
// Longer runs are split into several repeat pieces.
constexpr int kMaxRepeat = 94;

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

// Takes the byte with its high bit already removed; 0 to 31 and 127 count as control.
bool IsControl(std::uint8_t sevenBits) { return sevenBits < 32 || sevenBits == 127; }

// The CRC-16 of the CCITT polynomial taken bit-reversed (x^16 + x^12 + x^5 + 1), starting at 0.
unsigned Crc16(std::string_view text)
{
    // Bits are taken least significant first, with no final inversion.
    unsigned crc = 0;
    for (const char c : text) {
        unsigned byte = Byte(c);
        for (int bit = 0; bit < 8; ++bit, byte >>= 1)
            crc = ((crc ^ byte) & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
    }
    return crc;
}

// One byte as its prefixed characters, without a repeat prefix.
std::string EncodeByte(std::uint8_t byte, const TEncoding& encoding)
{
    std::string out;
    // The high bit becomes a prefix only when eighth-bit prefixing was agreed; otherwise it stays
    // in the byte, and only the low seven bits decide quoting.
    if (encoding.EighthBit && (byte & 0x80)) {
        out += encoding.EighthBit;
        byte &= 0x7F;
    }
    const std::uint8_t low = byte & 0x7F;
    if (IsControl(low)) {
        out += encoding.ControlQuote;
        out += Ctl(static_cast<char>(byte));
        return out;
    }
    const char lowChar = static_cast<char>(low);
    // A printable character equal to an active prefix is quoted so the decoder takes it literally;
    // '#' as the control quote is sent as "##".
    if (lowChar == encoding.ControlQuote || (encoding.EighthBit && lowChar == encoding.EighthBit) ||
        (encoding.Repeat && lowChar == encoding.Repeat))
        out += encoding.ControlQuote;
    out += static_cast<char>(byte);
    return out;
}

std::size_t RunLength(std::string_view source, std::size_t position)
{
    // Counts equal bytes from position, at most kMaxRepeat; "aaaab" from 0 gives 4.
    std::size_t end = position + 1;
    while (end < source.size() && source[end] == source[position] && end - position < kMaxRepeat)
        ++end;
    return end - position;
}

// What a quoted character stands for: the control byte it hides, or itself when it is a prefix.
char Unquote(char c)
{
    const std::uint8_t low = Byte(c) & 0x7F;
    // Characters whose low seven bits are 0x40 to 0x5F, or 0x3F, stood for control bytes and go
    // back through Ctl; any other character, such as a quoted prefix, stands for itself.
    return (low >= 0x40 && low <= 0x5F) || low == 0x3F ? Ctl(c) : c;
}

}  // namespace

std::string BlockCheck(std::string_view text, int checkType)
{
    unsigned sum = 0;
    for (const char c : text)
        sum += Byte(c);
    // Type 2 splits the low 12 bits of the sum into two 6-bit characters.
    if (checkType == 2) {
        sum &= 07777;
        return {ToChar(static_cast<int>((sum >> 6) & 077)), ToChar(static_cast<int>(sum & 077))};
    }
    // Type 3 splits the 16-bit CRC into 4, 6 and 6 bits.
    if (checkType == 3) {
        const unsigned crc = Crc16(text);
        return {ToChar(static_cast<int>((crc >> 12) & 017)), ToChar(static_cast<int>((crc >> 6) & 077)),
                ToChar(static_cast<int>(crc & 077))};
    }
    // Type 1 folds bits 6 and 7 of the sum onto the low six. A sum of 453 adds 3, giving 456, and
    // 456 & 077 is 8.
    return {ToChar(static_cast<int>((sum + ((sum & 0300) >> 6)) & 077))};
}

std::string EncodePacket(const TPacket& packet, int checkType)
{
    std::string body;
    // LEN counts sequence, type, data and check; 3 data bytes with check 1 give 6.
    body += ToChar(static_cast<int>(packet.Data.size()) + 2 + CheckLength(checkType));
    body += ToChar(packet.Sequence % kMaxSequence);
    body += packet.Type;
    body += packet.Data;
    // The check covers the body without the MARK.
    return kMark + body + BlockCheck(body, checkType);
}

TDecoded DecodePacket(std::string_view body, int checkType)
{
    TDecoded decoded;
    const int checkLength = CheckLength(checkType);
    // The length must cover at least sequence, type and check, stay within kMaxAcceptedLength and
    // match the body size exactly.
    if (body.empty() || UnChar(body[0]) < 2 + checkLength || UnChar(body[0]) > kMaxAcceptedLength ||
        body.size() != static_cast<std::size_t>(UnChar(body[0])) + 1) {
        decoded.Problem = TPacketProblem::BadLength;
        return decoded;
    }
    const std::string_view checked = body.substr(0, body.size() - checkLength);
    if (BlockCheck(checked, checkType) != body.substr(checked.size())) {
        decoded.Problem = TPacketProblem::BadCheck;
        return decoded;
    }
    decoded.Packet.Sequence = UnChar(body[1]);
    decoded.Packet.Type = body[2];
    decoded.Packet.Data = std::string(checked.substr(3));
    // An out-of-range sequence is reported as BadLength, although the packet fields are already
    // filled.
    if (decoded.Packet.Sequence < 0 || decoded.Packet.Sequence >= kMaxSequence)
        decoded.Problem = TPacketProblem::BadLength;
    return decoded;
}

bool IsPrefixChar(char c)
{
    const std::uint8_t byte = Byte(c);
    // The printable ranges 33 to 62 and 96 to 126.
    return (byte >= 33 && byte <= 62) || (byte >= 96 && byte <= 126);
}

std::string EncodeSendInit(const TSendInit& init)
{
    // Ten fields in fixed order. The check type is a digit character, and the three prefixes go as
    // themselves.
    return {ToChar(init.MaxLength),
            ToChar(init.Timeout),
            ToChar(init.PadCount),
            Ctl(init.PadChar),
            ToChar(init.EndOfLine),
            init.ControlQuote,
            init.EighthBit,
            static_cast<char>('0' + init.CheckType),
            init.Repeat,
            ToChar(init.Capabilities)};
}

TSendInit DecodeSendInit(std::string_view data)
{
    TSendInit init;
    // A field that is absent or blank keeps its default; numbers out of range are bounded.
    const auto field = [&](std::size_t index) -> std::optional<char> {
        if (index >= data.size() || data[index] == ' ')
            return std::nullopt;
        return data[index];
    };
    if (const auto c = field(0))
        init.MaxLength = std::clamp(UnChar(*c), 10, kMaxShortLength);
    if (const auto c = field(1))
        init.Timeout = std::clamp(UnChar(*c), 0, 94);
    if (const auto c = field(2))
        init.PadCount = std::clamp(UnChar(*c), 0, 94);
    if (const auto c = field(3))
        init.PadChar = Ctl(*c);
    if (const auto c = field(4))
        init.EndOfLine = static_cast<char>(std::clamp(UnChar(*c), 0, 31));
    // An unusable quote character falls back to '#'.
    if (const auto c = field(5))
        init.ControlQuote = IsPrefixChar(*c) ? *c : '#';
    // An absent eighth-bit field counts as 'N', which is no prefix char.
    init.EighthBit = field(6).value_or('N');
    if (const auto c = field(7))
        init.CheckType = (*c >= '1' && *c <= '3') ? *c - '0' : 1;
    init.Repeat = field(8).value_or(' ');
    if (const auto c = field(9))
        init.Capabilities = std::clamp(UnChar(*c), 0, 63);
    return init;
}

TEncoding Negotiate(const TSendInit& mine, const TSendInit& theirs)
{
    TEncoding encoding;
    encoding.ControlQuote = theirs.ControlQuote;
    const bool iAsk = IsPrefixChar(mine.EighthBit);
    const bool theyAsk = IsPrefixChar(theirs.EighthBit);
    // A prefix is used when one side names it and the other answers 'Y' or names the same one.
    // Ours '&' with theirs 'Y' gives '&'; 'Y' with 'N' gives none.
    if (iAsk && (theirs.EighthBit == 'Y' || theirs.EighthBit == mine.EighthBit))
        encoding.EighthBit = mine.EighthBit;
    else if (theyAsk && (mine.EighthBit == 'Y' || mine.EighthBit == theirs.EighthBit))
        encoding.EighthBit = theirs.EighthBit;
    // Repeat counts are used only when both sides name the same prefix character.
    if (IsPrefixChar(mine.Repeat) && mine.Repeat == theirs.Repeat)
        encoding.Repeat = mine.Repeat;
    encoding.CheckType = mine.CheckType == theirs.CheckType ? mine.CheckType : 1;
    // A prefix may serve only one purpose.
    if (encoding.EighthBit == encoding.ControlQuote)
        encoding.EighthBit = 0;
    // This comparison also holds when both are 0, which leaves Repeat at 0 and changes nothing.
    if (encoding.Repeat == encoding.ControlQuote || encoding.Repeat == encoding.EighthBit)
        encoding.Repeat = 0;
    return encoding;
}

std::string EncodeData(std::string_view source, std::size_t& position, std::size_t capacity,
                       const TEncoding& encoding)
{
    std::string out;
    while (position < source.size()) {
        const std::string unit = EncodeByte(Byte(source[position]), encoding);
        std::size_t run = encoding.Repeat ? RunLength(source, position) : 1;
        std::string piece;
        // Runs of kRepeatThreshold or more become prefix, count and one unit; "aaaa" with '~'
        // gives '~', the count character and 'a', with position moving 4.
        if (run >= kRepeatThreshold) {
            piece = std::string{encoding.Repeat, ToChar(static_cast<int>(run))} + unit;
        } else {
            // Shorter runs are encoded one byte per piece, so position moves by one.
            run = 1;
            piece = unit;
        }
        // A piece is never split; the packet ends short instead.
        if (out.size() + piece.size() > capacity)
            break;
        out += piece;
        position += run;
    }
    return out;
}

std::optional<std::string> DecodeData(std::string_view data, const TEncoding& encoding)
{
    std::string out;
    std::size_t i = 0;
    const auto next = [&]() -> std::optional<char> {
        if (i >= data.size())
            return std::nullopt;
        return data[i++];
    };
    // Each pass reads an optional repeat count, an optional eighth-bit prefix, an optional control
    // quote and then the character. Any sequence cut short makes the whole packet fail.
    while (i < data.size()) {
        std::optional<char> c = next();
        int count = 1;
        if (encoding.Repeat && *c == encoding.Repeat) {
            const std::optional<char> countChar = next();
            if (!countChar)
                return std::nullopt;
            // The count is clamped, and a count of 0 writes nothing.
            count = std::clamp(UnChar(*countChar), 0, kMaxShortLength);
            c = next();
        }
        std::uint8_t high = 0;
        if (c && encoding.EighthBit && *c == encoding.EighthBit) {
            high = 0x80;
            c = next();
        }
        if (c && *c == encoding.ControlQuote) {
            c = next();
            if (c)
                c = Unquote(*c);
        }
        if (!c)
            return std::nullopt;
        out.append(static_cast<std::size_t>(count), static_cast<char>(Byte(*c) | high));
    }
    return out;
}

}  // namespace pelmora::kermit
