#include "recorder/FieldNumber.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <cmath>

namespace pelmora {

namespace {

// Digits with at most one point, read exactly: the digits as a whole number below 2^53, divided by a
// power of ten that a double holds exactly, which rounds once and so gives what from_chars gives.
// Nothing for any other text (a sign is taken off before). Recorder values are mostly such numbers.
std::optional<double> PlainDecimal(std::string_view text)
{
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    int decimals = -1;  // digits after the point; -1: no point yet
    bool anyDigit = false;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || digits >= kExactLimit / 10)
            return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        anyDigit = true;
        if (decimals >= 0 && ++decimals >= static_cast<int>(std::size(kPowersOfTen)))
            return std::nullopt;
    }
    if (!anyDigit)
        return std::nullopt;
    return static_cast<double>(digits) / kPowersOfTen[std::max(decimals, 0)];
}

}  // namespace

TOptReal FieldNumber(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!text.empty() && text.front() == '+' && (text.size() == 1 || isDigit(text[1]) || text[1] == '.'))
        text.remove_prefix(1);  // from_chars takes no plus sign
    const bool negative = !text.empty() && text.front() == '-';
    if (const std::optional<double> plain = PlainDecimal(negative ? text.substr(1) : text))
        return {true, negative ? -*plain : *plain};
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return {};
    return {true, value};
}

}  // namespace pelmora
