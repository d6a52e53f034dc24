/*
 * Formats a number in fixed notation with at most `precision` significant digits, padding the
 * decimals past them with zeros; an integer part longer than the precision switches to an
 * exponent.
 */
#include "model/FixedNumberText.h"

#include "model/Angles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace pelmora {

namespace {

constexpr int kMostDigits = 18;

// Digits before the decimal point (at least 1).
int IntegerDigits(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
}

}  // namespace

std::string FixedNumberText(double value, int precision, int decimals)
{
    if (!std::isfinite(value))
        return {};
    precision = std::clamp(precision, 1, kMostDigits);
    decimals = std::clamp(decimals, 0, kMostDigits);
    std::array<char, 80> buffer{};
    // With precision 3, 12345.6 has 5 integer digits, so it becomes "1.23e+04".
    if (IntegerDigits(value) > precision) {
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::scientific, precision - 1);
        return std::string(buffer.data(), written.ptr);
    }
    // With precision 15 and 6 decimals, 1234567890.5 has 10 integer digits, so 5 decimals are
    // shown and one zero is padded: "1234567890.500000".
    const int shown = std::min(decimals, precision - IntegerDigits(value));
    double rounded = RoundDecimals(shown, value);
    if (rounded == 0)
        rounded = 0.0;  // no "-0.00"
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                       std::chars_format::fixed, shown);
    std::string text(buffer.data(), written.ptr);
    if (shown < decimals) {
        if (shown == 0)
            text += '.';
        text.append(static_cast<std::size_t>(decimals - shown), '0');
    }
    return text;
}

}  // namespace pelmora
