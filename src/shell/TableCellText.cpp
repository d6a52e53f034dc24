/*
 * Converts between table cells' text and stored values. It turns record bytes into shown text and
 * back at a fixed width, and lengths in metres into text in the preference's unit with the system
 * decimal point. Angles in gon become text in the preference's format. The read functions take a
 * comma or a point as the decimal separator and report refused entries as nullopt or Refused.
 * FixedNumberText caps output at 15 significant digits and pads any further places with zeros.
 */
#include "shell/TableCellText.h"

#include "model/Angles.h"
#include "model/ProgPref.h"
#include "model/SurveyRecords.h"
#include "model/ZRUtils.h"
#include "platform/CodePage.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace pelmora {

namespace
{

constexpr int kSignificantDigits = 15;

bool IsTrailingBlank(char c)
{
    // Each control byte counts as blank; the unsigned cast keeps bytes above 127 from being taken
    // as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view WithoutTrailingBlanks(std::string_view s)
{
    while (!s.empty() && IsTrailingBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Digits before the decimal point (at least 1).
int IntegerDigits(double value)
{
    const double magnitude = std::abs(value);
    // Example: 0.5 gives 1, 999.9 gives 3 and 1000 gives 4.
    return magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
}

// Value with `decimals` decimals and a point, never more than 15 significant digits: the places beyond
// them are written as zeros. Very large values are written with 15 significant digits and an exponent.
std::string FixedNumberText(double value, int decimals)
{
    std::array<char, 64> buffer{};
    // NaN or infinity gives empty text.
    if (!std::isfinite(value))
        return {};
    decimals = std::clamp(decimals, 0, kSignificantDigits);
    if (IntegerDigits(value) > kSignificantDigits) {
        // With more than 15 integer digits the exponent form is used: 1e20 is written "1e+20".
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::general, kSignificantDigits);
        return std::string(buffer.data(), written.ptr);
    }
    // Example: 1234567.891 with 12 decimals leaves 8 shown places, "1234567.89100000", and four
    // zeros are then appended.
    const int shown = std::min(decimals, kSignificantDigits - IntegerDigits(value));
    double rounded = RoundDecimals(shown, value);
    if (rounded == 0)
        rounded = 0.0;  // no "-0.000"
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                       std::chars_format::fixed, shown);
    std::string text(buffer.data(), written.ptr);
    if (shown < decimals)
        text += (shown == 0 ? "." : "") + std::string(static_cast<std::size_t>(decimals - shown), '0');
    return text;
}

QString WithSystemSeparator(const std::string& text)
{
    // The default locale's decimal point replaces the point, so "12.50" becomes "12,50" where a
    // comma is the separator.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The typed text as 8-bit bytes for the tolerant parses, a comma read as a decimal point.
std::string TypedNumberBytes(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1().toStdString();
}

int AngleDecimals(const TProgPref& pref)
{
    // Degrees, minutes and seconds take their places from AngPrec; any other unit takes them from
    // NDecAngol.
    return pref.AngUM == kUnitDms ? pref.AngPrec : pref.NDecAngol;
}

}  // namespace

QString RecordCellText(std::string_view bytes, TTextTrim trim)
{
    // Both trims both ends; any other choice keeps leading blanks and drops only trailing ones.
    return FromCodePage(trim == TTextTrim::Both ? TrimBlanks(bytes) : WithoutTrailingBlanks(bytes));
}

std::string StoredCellText(const QString& text, int width)
{
    std::string bytes = LeftFixed(ToCodePage(text), width);
    // The resize makes the length exactly `width`, padding with blanks; a negative width gives an
    // empty string.
    bytes.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return bytes;
}

QString LengthCellText(double metres, int decimals, const TProgPref& pref)
{
    return WithSystemSeparator(FixedNumberText(pref.FromMetres(metres), decimals));
}

std::optional<double> ReadLengthCell(const QString& text, const TProgPref& pref)
{
    int error = 0;
    const double value = StrToFloatSafe(TypedNumberBytes(text), error);
    // An entry the parse flags or that is infinite is refused; any other value is taken in the
    // preference's unit and turned into metres.
    if (error != 0 || !std::isfinite(value))
        return std::nullopt;
    return pref.ToMetres(value);
}

QString AngleCellText(double gon, int azimuthType, const TProgPref& pref)
{
    return QString::fromLatin1(FormatAngle(pref.AngUM, azimuthType, AngleDecimals(pref), GonToMathRad(gon), false));
}

TAngleEntry ReadAngleCell(const QString& text, int azimuthType, const TProgPref& pref, double& gon)
{
    // A blank cell is told apart from a bad one; gon is written only on the Angle path, so Empty
    // and Refused leave the caller's value as it was.
    if (text.trimmed().isEmpty())
        return TAngleEntry::Empty;
    std::string typed = TypedNumberBytes(text);
    double radians = 0.0;
    if (!ParseAngle(typed, radians, pref.AngUM, azimuthType, false) || !std::isfinite(radians))
        return TAngleEntry::Refused;
    // The parsed radians are subtracted from pi/2 before the conversion to gon, and the result is
    // normalized in gon.
    gon = NormalizeAngle(kUnitGon, RadToGon(std::numbers::pi / 2 - radians));
    return TAngleEntry::Angle;
}

}  // namespace pelmora
