#include "recorder/FieldNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace pelmora {

namespace {

// A double holds every whole number up to 2^53 exactly, and these powers of ten too.
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The eight characters at `p` as a number when all of them are digits. Read as one word, the first
// character in its lowest byte, and taken apart a pair, then a four of digits at a time.
bool EightDigits(const char* p, std::uint32_t& value)
{
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, sizeof chunk);
    if constexpr (std::endian::native == std::endian::big)
        chunk = __builtin_bswap64(chunk);
    // Every byte 0x30 to 0x39: its high half 3, and still 3 once 6 is added.
    constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
    if (((chunk & kHighHalves) | (((chunk + 0x0606060606060606) & kHighHalves) >> 4)) != 0x3333333333333333)
        return false;
    chunk -= 0x3030303030303030;
    chunk = chunk * 10 + (chunk >> 8);  // pairs of digits in every other byte
    constexpr std::uint64_t kPairs = 0x000000FF000000FF;
    chunk = ((chunk & kPairs) * (100 + (std::uint64_t{1000000} << 32)) +
             ((chunk >> 16) & kPairs) * (1 + (std::uint64_t{10000} << 32))) >>
            32;
    value = static_cast<std::uint32_t>(chunk);
    return true;
}

// Appends the digits from `p` on to `digits`; where they end. Null when the number grows beyond
// what a double holds exactly.
const char* ReadDigitRun(const char* p, const char* end, std::uint64_t& digits)
{
    std::uint64_t number = digits;
    std::uint32_t eight = 0;
    while (end - p >= 8 && EightDigits(p, eight)) {
        if (number > kExactLimit / 100000000)
            return nullptr;
        number = number * 100000000 + eight;
        p += 8;
    }
    for (; p < end && IsDigit(*p); ++p) {
        if (number > kExactLimit / 10)
            return nullptr;
        number = number * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    digits = number;
    return p;
}

enum class TQuickRead { Number, NotANumber, NeedsFullRead };

// Digits with at most one point (a sign is taken off before), read exactly: the digits as a whole
// number up to 2^53, divided by a power of ten that a double holds exactly, which rounds once and so
// gives what from_chars gives. Recorder values are mostly such numbers. Any other character but an
// exponent ends what from_chars could read before the end of the text, so the text is no number; a
// number with an exponent or too many digits is left to from_chars.
TQuickRead QuickDecimal(std::string_view text, double& value)
{
    const char* const end = text.data() + text.size();
    std::uint64_t digits = 0;
    const char* p = ReadDigitRun(text.data(), end, digits);
    if (!p)
        return TQuickRead::NeedsFullRead;
    bool anyDigit = p != text.data();
    std::size_t decimals = 0;
    if (p < end && *p == '.') {
        const char* const fraction = p + 1;
        p = ReadDigitRun(fraction, end, digits);
        if (!p)
            return TQuickRead::NeedsFullRead;
        decimals = static_cast<std::size_t>(p - fraction);
        anyDigit = anyDigit || decimals > 0;
    }
    if (p != end)
        return *p == 'e' || *p == 'E' ? TQuickRead::NeedsFullRead : TQuickRead::NotANumber;
    if (!anyDigit)
        return TQuickRead::NotANumber;
    if (digits > kExactLimit || decimals >= std::size(kPowersOfTen))
        return TQuickRead::NeedsFullRead;
    value = static_cast<double>(digits);
    if (decimals > 0)  // most values have no point: a division by one would only take its time
        value /= kPowersOfTen[decimals];
    return TQuickRead::Number;
}

}  // namespace

TOptReal FieldNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+' && (text.size() == 1 || IsDigit(text[1]) || text[1] == '.'))
        text.remove_prefix(1);  // from_chars takes no plus sign
    const bool negative = !text.empty() && text.front() == '-';
    double value = 0;
    switch (QuickDecimal(negative ? text.substr(1) : text, value)) {
    case TQuickRead::Number: return {true, negative ? -value : value};
    case TQuickRead::NotANumber: return {};
    case TQuickRead::NeedsFullRead: break;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return {};
    return {true, value};
}

}  // namespace pelmora
