#include "model/TableCellText.h"

#include "model/Angles.h"
#include "model/FixedNumberText.h"
#include "model/ProgPref.h"
#include "model/SurveyRecords.h"
#include "model/ZRUtils.h"
#include "platform/CodePage.h"

#include <QLocale>

#include <algorithm>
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
