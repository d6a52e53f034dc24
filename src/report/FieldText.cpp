#include "report/FieldText.h"

#include "model/Angles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace pelmora::report {
namespace {

constexpr int kMostDigits = 18;

int IntegerDigits(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
}

}  // namespace

std::string FixedFieldText(double value, int precision, int decimals, const std::string& separator)
{
    if (!std::isfinite(value))
        return {};
    precision = std::clamp(precision, 1, kMostDigits);
    decimals = std::clamp(decimals, 0, kMostDigits);
    std::array<char, 80> buffer{};
    std::string text;
    if (IntegerDigits(value) > precision) {
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::scientific, precision - 1);
        text.assign(buffer.data(), written.ptr);
    } else {
        const int shown = std::min(decimals, precision - IntegerDigits(value));
        double rounded = RoundDecimals(shown, value);
        if (rounded == 0)
            rounded = 0.0;  // no "-0.00"
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                           std::chars_format::fixed, shown);
        text.assign(buffer.data(), written.ptr);
        if (shown < decimals)
            text += (shown == 0 ? "." : "") + std::string(static_cast<std::size_t>(decimals - shown), '0');
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

}  // namespace pelmora::report
