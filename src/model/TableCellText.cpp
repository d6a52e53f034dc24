#include "model/TableCellText.h"

#include "model/Angles.h"
#include "model/FixedNumberText.h"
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

constexpr int kSignificantDigits = 15;  // what a cell shows of a number at most

bool IsTrailingBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view WithoutTrailingBlanks(std::string_view s)
{
    while (!s.empty() && IsTrailingBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

QString WithSystemSeparator(const std::string& text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The typed text as 8-bit bytes for the tolerant parses, a comma read as a decimal point.
std::string TypedNumberBytes(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1().toStdString();
}

int AngleDecimals(const TProgPref& pref)
{
    return pref.AngUM == kUnitDms ? pref.AngPrec : pref.NDecAngol;
}

// The places of a whole angle text, within what the angle texts write (for degrees, minutes and
// seconds, places from the third on are the seconds' decimals).
int WholeAngleDecimals(const TProgPref& pref)
{
    return std::max(AngleDecimals(pref), pref.AngUM == kUnitDms ? 9 : 10);
}

// The digits after the decimal point of the last number of a text: [first, end).
struct TDecimalPlaces
{
    qsizetype First = 0;
    qsizetype End = 0;
    qsizetype Count() const { return End - First; }
};

TDecimalPlaces LastDecimals(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && !text[end - 1].isDigit())
        --end;
    qsizetype first = end;
    while (first > 0 && text[first - 1].isDigit())
        --first;
    const bool afterPoint = first > 0 && (text[first - 1] == QLatin1Char('.') || text[first - 1] == QLatin1Char(','));
    return afterPoint ? TDecimalPlaces{first, end} : TDecimalPlaces{end, end};
}

// Trailing zeros of the last number's decimals dropped while more than `keep` decimals remain.
QString WithoutSpareZeros(QString text, qsizetype keep)
{
    TDecimalPlaces places = LastDecimals(text);
    qsizetype end = places.End;
    while (end - places.First > keep && text[end - 1] == QLatin1Char('0'))
        --end;
    return text.remove(end, places.End - end);
}

}  // namespace

QString RecordCellText(std::string_view bytes, TTextTrim trim)
{
    return FromCodePage(trim == TTextTrim::Both ? TrimBlanks(bytes) : WithoutTrailingBlanks(bytes));
}

std::string StoredCellText(const QString& text, int width)
{
    std::string bytes = LeftFixed(ToCodePage(text), width);
    bytes.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return bytes;
}

QString LengthCellText(double metres, int decimals, const TProgPref& pref)
{
    return WithSystemSeparator(FixedNumberText(pref.FromMetres(metres), kSignificantDigits, decimals));
}

QString LengthValueText(double metres, int decimals, const TProgPref& pref)
{
    const double value = pref.FromMetres(metres);
    if (!std::isfinite(value))
        return {};
    std::array<char, 400> buffer{};  // room for the largest double in fixed notation
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value == 0 ? 0.0 : value,
                                       std::chars_format::fixed);
    std::string text(buffer.data(), written.ptr);
    const std::size_t point = text.find('.');
    const int places = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (decimals > places)
        text += std::string(point == std::string::npos ? "." : "") + std::string(static_cast<std::size_t>(decimals - places), '0');
    return WithSystemSeparator(text);
}

std::optional<double> ReadLengthCell(const QString& text, const TProgPref& pref)
{
    int error = 0;
    const double value = StrToFloatSafe(TypedNumberBytes(text), error);
    if (error != 0 || !std::isfinite(value))
        return std::nullopt;
    return pref.ToMetres(value);
}

QString AngleCellText(double gon, int azimuthType, const TProgPref& pref)
{
    return QString::fromLatin1(FormatAngle(pref.AngUM, azimuthType, AngleDecimals(pref), GonToMathRad(gon), false));
}

QString AngleValueText(double gon, int azimuthType, const TProgPref& pref)
{
    const QString shown = AngleCellText(gon, azimuthType, pref);
    const QString whole = QString::fromLatin1(
        FormatAngle(pref.AngUM, azimuthType, WholeAngleDecimals(pref), GonToMathRad(gon), false));
    return WithoutSpareZeros(whole, LastDecimals(shown).Count());
}

TAngleEntry ReadAngleCell(const QString& text, int azimuthType, const TProgPref& pref, double& gon)
{
    if (text.trimmed().isEmpty())
        return TAngleEntry::Empty;
    std::string typed = TypedNumberBytes(text);
    double radians = 0.0;
    if (!ParseAngle(typed, radians, pref.AngUM, azimuthType, false) || !std::isfinite(radians))
        return TAngleEntry::Refused;
    gon = NormalizeAngle(kUnitGon, RadToGon(std::numbers::pi / 2 - radians));
    return TAngleEntry::Angle;
}

}  // namespace pelmora
