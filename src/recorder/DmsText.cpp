/*
 * Turns degrees, minutes and seconds written with their signs into decimal degrees and rewrites
 * the caller's text into one fixed layout. DmsTextToDegrees drops blanks and minus signs, finds
 * the three signs and checks their order, reads each part, then hands the same parts to Rewritten.
 * Rewritten lays them out with Padded and WholeText. For example, "-12°30'15.5\"" gives
 * -12.504305… and becomes "- 12°30'15.5\"".
 */
#include "recorder/DmsText.h"

#include "recorder/TolerantNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace pelmora {
namespace {

constexpr char kDegreeSign = '\xB0';
constexpr char kMinuteSign = '\'';
constexpr char kSecondSign = '"';
constexpr int kMaxDecimals = 9;

std::string Padded(std::string text, int width, char fill)
{
    // Only a shorter text is padded; a longer one is kept whole, so degrees of four digits are not
    // cut.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), fill);
    return text;
}

// The decimals of the seconds as written: the digits after the point, up to the second sign.
int DecimalsOf(std::string_view seconds)
{
    const std::size_t point = seconds.find('.');
    if (point == std::string_view::npos)
        return 0;
    // The cap keeps 10 to the power of the decimals within the int64 scale of Rewritten.
    return std::min(static_cast<int>(seconds.size() - point - 1), kMaxDecimals);
}

// The whole part of a value in digits, also for a value no integer type holds (a damaged file may
// give any number of digits).
std::string WholeText(double value)
{
    char buffer[512];
    // The largest finite double has 309 whole digits, so the buffer always holds them.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
    return buffer;
}

std::string Rewritten(bool negative, double degrees, double minutes, double seconds, int decimals)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string secondsText = WholeText(std::floor(seconds));
    if (decimals > 0 && std::isfinite(seconds)) {
        // Rounding can reach the scale: seconds 15.96 with one decimal give 10, which is held at 9
        // so the text reads "15.9" and not "15.10".
        const auto fraction = static_cast<std::int64_t>(std::llround((seconds - std::floor(seconds)) * scale));
        secondsText += '.' + Padded(std::to_string(std::min(fraction, scale - 1)), decimals, '0');
    }
    return std::string(1, negative ? '-' : ' ') +
           Padded(WholeText(degrees), 3, ' ') + kDegreeSign + Padded(WholeText(minutes), 2, '0') + kMinuteSign +
           Padded(secondsText, decimals > 0 ? decimals + 3 : 2, '0') + kSecondSign;
}

}  // namespace

double DmsTextToDegrees(std::string& text)
{
    // The minus may stand anywhere, so it is taken from the whole text before the parts are read.
    const bool negative = text.find('-') != std::string::npos;
    std::string compact = text;
    std::erase(compact, ' ');
    std::erase(compact, '-');
    const std::size_t degreeAt = compact.find(kDegreeSign);
    const std::size_t minuteAt = compact.find(kMinuteSign);
    const std::size_t secondAt = compact.find(kSecondSign);
    constexpr std::size_t kNone = std::string::npos;
    // With no minute sign, a second sign counts only directly after the degree sign, as in 12°".
    const bool secondInOrder = secondAt == kNone || (minuteAt != kNone ? secondAt > minuteAt : secondAt == degreeAt + 1);
    const bool inOrder = degreeAt != kNone && (minuteAt == kNone || minuteAt > degreeAt) && secondInOrder;
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    int decimals = 0;
    if (inOrder) {
        const std::string_view view(compact);
        // The parts are kept non-negative; the sign is applied only once, from `negative`.
        degrees = std::abs(LeadingNumber(view.substr(0, degreeAt)));
        if (minuteAt != kNone)
            minutes = std::abs(LeadingNumber(view.substr(degreeAt + 1, minuteAt - degreeAt - 1)));
        // Seconds are read only between the minute and second signs, so "12°\"" keeps seconds at
        // 0.
        if (secondAt != kNone && minuteAt != kNone) {
            const std::string_view secondsText = view.substr(minuteAt + 1, secondAt - minuteAt - 1);
            seconds = std::abs(LeadingNumber(secondsText));
            decimals = DecimalsOf(secondsText);
        }
    }
    const double result = (degrees + minutes / 60.0 + seconds / 3600.0) * (negative ? -1.0 : 1.0);
    text = Rewritten(negative, degrees, minutes, seconds, decimals);
    return result;
}

}  // namespace pelmora
