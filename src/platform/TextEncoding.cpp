#include "platform/TextEncoding.h"

#include "platform/CodePage.h"

#include <cstring>

namespace pelmora {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Eight bytes at a time: text files are mostly ASCII, and this keeps a look at a large file close to
// the speed of reading it.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The length of the ASCII run at the start of `bytes`, found eight bytes at a time.
std::size_t AsciiPrefix(std::string_view bytes)
{
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if ((word & kHighBits) != 0)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

// What the lead byte of a UTF-8 sequence asks of the bytes behind it: how many follow, the range of
// the first of them (which keeps out overlong forms, surrogates and code points beyond U+10FFFF), and
// the bits of the code point it carries. No sequence: 0 bytes follow.
struct TSequenceStart
{
    int Following = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
    char32_t Bits = 0;
};

// The lead bytes of sequences by the number of bytes that follow, and the bits of the code point each
// carries; then the leads whose next byte has a narrower range than 80-BF.
struct TLeadRange
{
    unsigned char First;
    unsigned char Last;
    int Following;
    unsigned char Bits;
};
constexpr TLeadRange kLeadRanges[] = {{0xC2, 0xDF, 1, 0x1F}, {0xE0, 0xEF, 2, 0x0F}, {0xF0, 0xF4, 3, 0x07}};

struct TNarrowLead
{
    unsigned char Lead;
    unsigned char Low;
    unsigned char High;
};
constexpr TNarrowLead kNarrowLeads[] = {{0xE0, 0xA0, 0xBF}, {0xED, 0x80, 0x9F}, {0xF0, 0x90, 0xBF}, {0xF4, 0x80, 0x8F}};

TSequenceStart SequenceStart(unsigned char lead)
{
    TSequenceStart start;
    for (const TLeadRange& range : kLeadRanges)
        if (lead >= range.First && lead <= range.Last) {
            start.Following = range.Following;
            start.Bits = lead & range.Bits;
        }
    for (const TNarrowLead& narrow : kNarrowLeads)
        if (lead == narrow.Lead) {
            start.Low = narrow.Low;
            start.High = narrow.High;
        }
    return start;
}

// The code point of the sequence at the start of `bytes` and its length; length 0 when the bytes are
// no whole UTF-8 sequence.
std::size_t DecodeSequence(std::string_view bytes, char32_t& codePoint)
{
    const TSequenceStart start = SequenceStart(static_cast<unsigned char>(bytes[0]));
    if (start.Following == 0 || bytes.size() <= static_cast<std::size_t>(start.Following))
        return 0;
    codePoint = start.Bits;
    for (int i = 1; i <= start.Following; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        if (byte < (i == 1 ? start.Low : 0x80) || byte > (i == 1 ? start.High : 0xBF))
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    return static_cast<std::size_t>(start.Following) + 1;
}

}  // namespace

void TTextEncodingScan::Feed(std::string_view bytes)
{
    if (mLooksForMark && mHead.size() < kByteOrderMark.size()) {
        mHead += bytes.substr(0, kByteOrderMark.size() - mHead.size());
        mByteOrderMark = mHead == kByteOrderMark;
    }
    std::size_t at = 0;
    while (!Decided() && at < bytes.size()) {
        if (mPending == 0) {
            at += AsciiPrefix(bytes.substr(at));
            if (at == bytes.size())
                break;
        }
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (mPending > 0) {
            if (byte < mLow || byte > mHigh) {
                mValid = false;
                return;
            }
            mLow = 0x80;
            mHigh = 0xBF;
            --mPending;
            continue;
        }
        mBeyondAscii = true;
        const TSequenceStart start = SequenceStart(byte);
        mPending = start.Following;
        mLow = start.Low;
        mHigh = start.High;
        mValid = start.Following > 0;
    }
}

TTextEncoding TTextEncodingScan::Encoding() const
{
    if (mByteOrderMark)
        return TTextEncoding::Utf8;
    return mValid && mPending == 0 && mBeyondAscii ? TTextEncoding::Utf8 : TTextEncoding::CodePage;
}

TTextEncoding DetectTextEncoding(std::string_view text)
{
    TTextEncodingScan scan;
    scan.Feed(text);
    return scan.Encoding();
}

std::string_view WithoutByteOrderMark(std::string_view line)
{
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    return line;
}

bool IsAsciiText(std::string_view text)
{
    return AsciiPrefix(text) == text.size();
}

std::string TextInCodePage(std::string_view text)
{
    if (DetectTextEncoding(text) == TTextEncoding::CodePage)
        return std::string(text);
    TTextDecoder decoder(TTextEncoding::Utf8);
    return std::string(decoder.ToCodePage(WithoutByteOrderMark(text), 1));
}

// Straight from UTF-8 to the page, without a wide string in between: a file whose every line holds a
// letter is read almost as fast as one of ASCII. A byte of no UTF-8 sequence (a file that begins with a
// byte-order mark need not be valid) is a character the page lacks.
std::string_view TTextDecoder::ToCodePage(std::string_view text, std::int64_t line)
{
    std::size_t ascii = AsciiPrefix(text);
    if (mEncoding == TTextEncoding::CodePage || ascii == text.size())
        return text;
    const TCodePage page = ActiveCodePage();
    mConverted.assign(text.substr(0, ascii));
    std::int64_t replaced = 0;
    for (std::size_t at = ascii; at < text.size();) {
        ascii = AsciiPrefix(text.substr(at));
        mConverted.append(text.substr(at, ascii));
        at += ascii;
        if (at == text.size())
            break;
        char32_t codePoint = 0;
        const std::size_t length = DecodeSequence(text.substr(at), codePoint);
        bool lossless = length > 0;
        mConverted.push_back(lossless ? EncodeCodePoint(codePoint, page, lossless) : '?');
        replaced += lossless ? 0 : 1;
        at += length > 0 ? length : 1;
    }
    if (replaced > 0) {
        if (mReplaced == 0)
            mFirstReplacedLine = line;
        mReplaced += replaced;
    }
    return mConverted;
}

}  // namespace pelmora
