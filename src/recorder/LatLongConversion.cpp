/*
 * Converts angle texts into decimal degrees and back for TLatLongConversion. Parsing strips an
 * optional hemisphere letter and splits the body into degrees, minutes and seconds, either packed
 * or as separate numbers. It then rewrites the text through FormatLatLong, so after a parse the
 * text is in the object's own style. Formatting folds the angle into the shown range and rounds
 * its magnitude once to a whole count of the smallest shown unit. It then cuts that count into
 * degrees, minutes and seconds.
 */
#include "recorder/LatLongConversion.h"

#include "model/SurveyRecords.h"
#include "recorder/TolerantNumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora {
namespace {

constexpr char kDegreeSign = '\xB0';
// Capping the decimals at 9 keeps the largest count, 180*3600*10^9 (about 6.5e14), well inside
// both int64 and the range where a double is exact.
constexpr int kMaxDecimals = 9;
constexpr int kPackedStyle = 5;

std::int64_t PowerOfTen(int n)
{
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

// `value` zero-padded to `width` digits.
std::string Digits(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string RightAligned(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// A whole part and its decimals, the decimals as `decimals` digits ("" when there are none).
std::string WithDecimals(std::int64_t whole, std::int64_t fraction, int decimals, int wholeWidth)
{
    std::string text = Digits(whole, wholeWidth);
    if (decimals > 0)
        text += '.' + Digits(fraction, decimals);
    return text;
}

// The angle brought into the range the kind shows: latitude -90 to 90, longitude -180 to 180.
double ShownRange(int kind, double degrees)
{
    // fmod keeps the sign of its argument, so adding 360 brings x into [0, 360). For a latitude,
    // 100 gives 80, -100 gives 260 and then -80, and 300 gives -60.
    double x = std::fmod(degrees, 360.0);
    if (x < 0)
        x += 360.0;
    if (kind != kLongitude) {
        if (x > 90.0 && x <= 270.0)
            return 180.0 - x;
        return x > 270.0 ? x - 360.0 : x;
    }
    // For a longitude, 190 gives -170, while exactly 180 stays 180.
    return x > 180.0 ? x - 360.0 : x;
}

char HemisphereLetter(int kind, bool negative)
{
    if (kind != kLongitude)
        return negative ? 'S' : 'N';
    return negative ? 'W' : 'E';
}

// +1, -1, or 0 when the character is no hemisphere letter of the kind.
int SignOfLetter(int kind, char letter)
{
    // Lower-case letters count as well, so "s" gives -1 for a latitude.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper == HemisphereLetter(kind, false))
        return 1;
    return upper == HemisphereLetter(kind, true) ? -1 : 0;
}

struct TAngleParts
{
    double Degrees = 0.0;
    double Minutes = 0.0;
    double Seconds = 0.0;
    bool Negative = false;
};

// Packed d.mmss: degrees before the point, two digits of minutes and two of seconds after it, and the
// rest as the seconds' decimals.
TAngleParts PackedParts(std::string_view text)
{
    TAngleParts parts;
    // "12.3045" gives 12 degrees, 30 minutes and 45 seconds, and "12.304512" gives 45.12 seconds.
    // A text with no point has only degrees.
    const std::size_t point = text.find('.');
    const std::string_view degrees = text.substr(0, point);
    // The sign is taken from the text itself, not from the number, so "-0.3000" stays negative
    // even though its degrees are 0.
    parts.Negative = TrimBlanks(degrees).starts_with('-');
    parts.Degrees = std::abs(LeadingNumber(degrees));
    if (point == std::string_view::npos)
        return parts;
    const std::string_view rest = text.substr(point + 1);
    parts.Minutes = LeadingNumber(rest.substr(0, std::min<std::size_t>(2, rest.size())));
    std::string seconds(rest.substr(std::min<std::size_t>(2, rest.size()), 2));
    const std::string_view fraction = TrimBlanks(rest.substr(std::min<std::size_t>(4, rest.size())));
    if (!fraction.empty())
        seconds += '.' + std::string(fraction);
    parts.Seconds = LeadingNumber(seconds);
    return parts;
}

// The first three numbers of the text (digits and points; a "-" counts only as the first character).
TAngleParts SeparatedParts(std::string_view text)
{
    std::vector<std::string> numbers;
    std::string current;
    // Any character that is not a digit or a point ends a number, so "12 30 45.5" and
    // "12°30'45.5\"" read alike. The scan stops once three numbers are collected.
    for (std::size_t i = 0; i < text.size() && numbers.size() < 3; ++i) {
        const char c = text[i];
        // A minus joins a number only as the very first character; anywhere else it just separates
        // two numbers.
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0)) {
            current += c;
        } else if (!current.empty()) {
            numbers.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty() && numbers.size() < 3)
        numbers.push_back(std::move(current));
    TAngleParts parts;
    const std::size_t firstDigit = text.find_first_of("0123456789");
    // Any "-" before the first digit makes the angle negative, as in "- 12 30". When the text has
    // no digit at all, the whole text is searched.
    parts.Negative = text.substr(0, firstDigit).find('-') != std::string_view::npos;
    double* values[] = {&parts.Degrees, &parts.Minutes, &parts.Seconds};
    // When the text has fewer than three numbers, the missing parts stay 0.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        *values[i] = std::abs(LeadingNumber(numbers[i]));
    return parts;
}

}  // namespace

double TLatLongConversion::ParseLatLong(std::string& text, int kind) const
{
    std::string_view body = TrimBlanks(text);
    int letterSign = 1;
    // The letter is taken only at the configured end. The rest is trimmed again, so "N 45 30"
    // works as well as "N45 30".
    if ((LetterPosition == 1 || LetterPosition == 2) && !body.empty()) {
        const bool front = LetterPosition == 1;
        letterSign = SignOfLetter(kind, front ? body.front() : body.back());
        body = TrimBlanks(front ? body.substr(1) : body.substr(0, body.size() - 1));
    }
    const TAngleParts parts = Style == kPackedStyle ? PackedParts(body) : SeparatedParts(body);
    // With a letter position, a minus in the body is ignored and only the letter decides the sign.
    const int sign = LetterPosition == 1 || LetterPosition == 2 ? letterSign : (parts.Negative ? -1 : 1);
    const double degrees = (parts.Degrees + parts.Minutes / 60.0 + parts.Seconds / 3600.0) * sign;
    // The caller's text is replaced with the canonical form of the value just read.
    FormatLatLong(kind, text, degrees);
    return degrees;
}

void TLatLongConversion::FormatLatLong(int kind, std::string& text, double degrees) const
{
    // A NaN or infinite value leaves an empty text.
    if (!std::isfinite(degrees)) {
        text.clear();
        return;
    }
    const double x = ShownRange(kind, degrees);
    const bool negative = x < 0;
    const int decimals = std::clamp(Decimals, 0, kMaxDecimals);
    const std::int64_t scale = PowerOfTen(decimals);
    const double magnitude = std::abs(x);
    const std::string degreeSign = Symbols ? std::string(1, kDegreeSign) : std::string();
    const std::string minuteSign = Symbols ? "'" : "";
    const std::string secondSign = Symbols ? "\"" : "";
    const bool withLetter = LetterPosition == 1 || LetterPosition == 2;
    // When a letter is shown, it carries the sign, so no minus is written.
    const bool minusShown = negative && !withLetter;

    std::int64_t whole = 0;
    std::string rest;
    switch (Style) {
    case 0: {
        // The value is rounded once on the total count, so a carry reaches the whole part. For
        // example, 12.999 with 2 decimals gives 1300 units and so "13.00".
        const auto units = static_cast<std::int64_t>(std::llround(magnitude * static_cast<double>(scale)));
        whole = units / scale;
        rest = (decimals > 0 ? "." + Digits(units % scale, decimals) : std::string()) + degreeSign;
        break;
    }
    case 1:
    case 2: {
        const auto units = static_cast<std::int64_t>(std::llround(magnitude * 60.0 * static_cast<double>(scale)));
        // With style 1 and 4 decimals, 12.5 gives 7,500,000 units: 12 whole degrees, and 300,000
        // left over, which is written as minutes "30.0000".
        whole = units / (60 * scale);
        const std::int64_t minutes = units % (60 * scale);
        rest = degreeSign + (Style == 1 ? " " : "-") + WithDecimals(minutes / scale, minutes % scale, decimals, 2) +
               minuteSign;
        break;
    }
    default: {
        // With style 3 and 4 decimals, 12.5 gives 450,000,000 units. That is 12 degrees and 30
        // minutes, with 0 left over for the seconds. The result is " 12° 30' 00.0000\"". A rounded
        // 60 seconds carries into the minutes, because all three parts come from the one count.
        const auto units = static_cast<std::int64_t>(std::llround(magnitude * 3600.0 * static_cast<double>(scale)));
        whole = units / (3600 * scale);
        const std::int64_t minutes = units % (3600 * scale) / (60 * scale);
        const std::int64_t seconds = units % (60 * scale);
        if (Style == kPackedStyle) {
            // The packed style has no signs. The seconds' decimals follow the two second digits
            // with no point, so 12.5 with 4 decimals gives "12.30000000".
            rest = "." + Digits(minutes, 2) + Digits(seconds / scale, 2) +
                   (decimals > 0 ? Digits(seconds % scale, decimals) : std::string());
        } else {
            const std::string separator = Style == 4 ? "-" : " ";
            rest = degreeSign + separator + Digits(minutes, 2) + minuteSign + separator +
                   WithDecimals(seconds / scale, seconds % scale, decimals, 2) + secondSign;
        }
        break;
    }
    }
    // The whole part is right-aligned in 3 columns, or 4 with a minus: 5 gives "  5" and -5 gives
    // "  -5".
    text = RightAligned((minusShown ? "-" : "") + std::to_string(whole), minusShown ? 4 : 3) + rest;
    // The letter follows the sign of the folded angle, so a latitude of -100 shows as 80 with S.
    if (LetterPosition == 1)
        text = std::string(1, HemisphereLetter(kind, negative)) + ' ' + text;
    else if (LetterPosition == 2)
        text += ' ' + std::string(1, HemisphereLetter(kind, negative));
}

}  // namespace pelmora
