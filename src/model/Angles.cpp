#include "model/Angles.h"

#include "model/ZRUtils.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

namespace pelmora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFullTurn = 2 * kPi;
constexpr double kSecondsPerRadian = 648000.0 / kPi;

// A unit-vector component smaller than this is taken as 0 by Direction.
constexpr double kAxisSnap = 0.00001;
// A normalised angle this close to the full circle is taken as 0.
constexpr double kFullCircleTolerance = 1e-7;
// Seconds or minutes this close to 60 carry into the next part.
constexpr double kSixtyTolerance = 1e-9;
// More decimals than a double holds only show noise.
constexpr int kMostDecimals = 15;
// A text counts fewer steps of its last shown place than this, so it has at most 14 digits: the
// rounding goes through 15 significant digits and needs one beyond the last shown for the half it
// adds. More digits would be rounded wrongly or be noise (and, in degrees, minutes and seconds,
// change with the decimals asked for).
constexpr double kTooManySteps = 1e14;

// ---- Numbers as text ----

// Truncates t towards zero after writing it with 15 significant digits and reading it back, which
// removes the binary error of the multiplication that made t (267.49999999999997 reads as 267.5).
double TruncateThroughText(double t)
{
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), t,
                                       std::chars_format::general, 15);
    double back = t;
    std::from_chars(buffer.data(), written.ptr, back);
    return std::trunc(back);
}

// The decimal separator of the user's locale when it is one 8-bit character, else the point.
char DecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && separator.at(0).unicode() < 0x100)
        return static_cast<char>(separator.at(0).unicode());
    return '.';
}

// Texts are built with the point, an ASCII minus and no group separators; this puts in the user's
// decimal separator when they are done.
std::string WithUserSeparator(std::string text)
{
    const char separator = DecimalSeparator();
    if (separator != '.')
        std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string NumberText(double value, std::chars_format format, int precision)
{
    std::array<char, 400> buffer{};  // room for the largest double in fixed notation
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return std::string(buffer.data(), written.ptr);
}

std::string FixedText(double value, int decimals)
{
    return NumberText(value, std::chars_format::fixed, decimals);
}

// 15 significant digits; "-0" is written "0".
std::string ShortestText(double value)
{
    return NumberText(value == 0 ? 0.0 : value, std::chars_format::general, 15);
}

double FullTurnAngle(double a)
{
    if (a < 0)
        a += kFullTurn;
    return a >= kFullTurn ? 0.0 : a;
}

// ---- Degrees, minutes and seconds ----

// Splits a non-negative number of seconds into whole degrees, whole minutes and seconds.
TDms SplitSeconds(double seconds, bool negative)
{
    TDms dms;
    dms.Negative = negative;
    const double inDegree = std::fmod(seconds, 3600.0);
    dms.Seconds = std::fmod(inDegree, 60.0);
    dms.Minutes = std::round((inDegree - dms.Seconds) / 60.0);
    dms.Degrees = std::round((seconds - inDegree) / 3600.0);
    if (dms.Seconds > 60.0 - kSixtyTolerance) {
        dms.Seconds = 0.0;
        dms.Minutes += 1.0;
    }
    if (dms.Minutes > 60.0 - kSixtyTolerance) {
        dms.Minutes = 0.0;
        dms.Degrees += 1.0;
    }
    return dms;
}

// Steps of the last shown place of a degrees-minutes-seconds text, per degree:
// decimals 0 whole degrees, 1 whole minutes, 2 and more seconds with decimals - 2 decimals.
double DmsTicksPerDegree(int decimals)
{
    if (decimals == 0)
        return 1.0;
    if (decimals == 1)
        return 60.0;
    return 3600.0 * std::pow(10.0, decimals - 2);
}

// "12" -> "12", "5.25" -> "05.25": seconds always show two integer digits.
std::string TwoIntegerDigits(std::string number)
{
    const std::size_t integerDigits = std::min(number.find('.'), number.size());
    return integerDigits == 1 ? "0" + number : number;
}

// The angle is rounded to a whole number of steps of the last shown place first, so that the parts
// are exact and the seconds or minutes can never show 60.
std::string DmsText(double r, int decimals, bool direction)
{
    const double ticksPerDegree = DmsTicksPerDegree(decimals);
    double ticks = RoundDecimals(0, std::abs(RadToDeg(r)) * ticksPerDegree);
    if (!(ticks < kTooManySteps))  // also not-a-number and infinity
        return {};
    if (direction && ticks >= 360.0 * ticksPerDegree)
        ticks = 0.0;
    const double inDegree = std::fmod(ticks, ticksPerDegree);
    const double degrees = std::round((ticks - inDegree) / ticksPerDegree);

    std::string text = r < 0 && ticks > 0 ? "-" : "";
    text += FixedText(degrees, 0) + "d";
    if (decimals >= 1) {
        const double ticksPerMinute = ticksPerDegree / 60.0;
        const double inMinute = std::fmod(inDegree, ticksPerMinute);
        text += TwoIntegerDigits(FixedText(std::round((inDegree - inMinute) / ticksPerMinute), 0)) + "'";
        if (decimals >= 2)
            text += TwoIntegerDigits(FixedText(inMinute / (ticksPerMinute / 60.0), decimals - 2)) + "\"";
    }
    return text;
}

std::string_view UnitSuffix(int unit)
{
    switch (unit) {
    case kUnitDegrees: return "d";
    case kUnitGon: return "c";
    default: return "r";
    }
}

std::string UnitText(int unit, double r, int decimals, bool direction)
{
    double value = RoundDecimals(decimals, FromRad(unit, r));
    if (!(std::abs(value) * std::pow(10.0, decimals) < kTooManySteps))  // also not-a-number and infinity
        return {};
    if (direction && value >= 2 * HalfCircle(unit))
        value = 0.0;
    if (value == 0)
        value = 0.0;  // no "-0.000"
    return FixedText(value, decimals) + std::string(UnitSuffix(unit));
}

// ---- Reading angle texts ----

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimmedLower(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    std::string lower(s);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The unit a trailing letter chooses, -1 when there is none.
int SuffixUnit(char last)
{
    switch (last) {
    case 'd': return kUnitDegrees;
    case 'c': return kUnitGon;
    case 'r': return kUnitRadians;
    default: return -1;
    }
}

bool ReadNumber(std::string_view s, double& value)
{
    int error = 0;
    value = StrToFloatSafe(s, error);
    return error == 0;
}

// Reads the next part of a degrees-minutes-seconds text, up to `mark` or the end, and drops it and
// the mark from `rest`. A part that is missing because the text ended reads as 0.
bool ReadDmsPart(std::string_view& rest, char mark, double& value)
{
    value = 0.0;
    if (rest.empty())
        return true;
    const std::size_t end = std::min(rest.find(mark), rest.size());
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return ReadNumber(part, value);
}

// Degrees "d" minutes "'" seconds "\"", or decimal degrees without a "d". The sign is that of the
// degree text, so that "-0d30'" is negative.
bool ReadDms(std::string_view text, double& r)
{
    double degrees = 0.0;
    if (text.find('d') == std::string_view::npos) {
        if (!ReadNumber(text, degrees))
            return false;
        r = DegToRadDMS(degrees);
        return true;
    }
    std::string_view rest = text;
    double minutes = 0.0;
    double seconds = 0.0;
    if (!ReadDmsPart(rest, 'd', degrees) || !ReadDmsPart(rest, '\'', minutes) ||
        !ReadDmsPart(rest, '"', seconds) || !rest.empty())
        return false;
    const double sign = text.front() == '-' ? -1.0 : 1.0;
    r = DegToRadDMS(degrees + sign * (minutes / 60.0 + seconds / 3600.0));
    return true;
}

bool ReadInUnit(int unit, std::string_view text, double& r)
{
    double value = 0.0;
    if (!ReadNumber(text, value))
        return false;
    switch (unit) {
    case kUnitDegrees: r = DegToRad(value); break;
    case kUnitGon: r = GonToRad(value); break;
    default: r = value; break;
    }
    return true;
}

}  // namespace

// ---- Numbers and distances ----

double SignOf(double x)
{
    if (x > 0)
        return 1.0;
    return x < 0 ? -1.0 : 0.0;
}

double RoundDecimals(int n, double x)
{
    if (n < 0)
        return x;
    const double factor = std::pow(10.0, n);
    const double t = x * factor + SignOf(x) * 0.5;
    if (!std::isfinite(t))
        return x;
    return TruncateThroughText(t) / factor;
}

double RoundToStep(double x, double step)
{
    step = std::abs(step);
    if (step == 0 || !std::isfinite(step))
        return x;
    const double t = x / step + SignOf(x) * 0.5;
    if (!std::isfinite(t))
        return x;
    return TruncateThroughText(t) * step;
}

double Dist2D(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double dz = z2 - z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// ---- Directions ----

double VectorAngle(double p, double q)
{
    if (q == 0)
        return p > 0 ? kPi / 2 : 3 * kPi / 2;
    return FullTurnAngle(std::atan2(p, q));
}

double VectorAngleVU(double u, double v)
{
    if (u == 0)
        return v > 0 ? kPi / 2 : 3 * kPi / 2;
    return FullTurnAngle(std::atan2(v, u));
}

TDirection Direction(double x1, double y1, double x2, double y2)
{
    TDirection d;
    const double length = Dist2D(x1, y1, x2, y2);
    if (!(length > 0))
        return d;  // equal points (or not-a-number): (1, 0), normal (0, 1), length 0
    d.Length = length;
    d.Dx = (x2 - x1) / length;
    d.Dy = (y2 - y1) / length;
    if (std::abs(d.Dx) < kAxisSnap) {
        d.Dx = 0.0;
        d.Dy = SignOf(d.Dy);
    } else if (std::abs(d.Dy) < kAxisSnap) {
        d.Dy = 0.0;
        d.Dx = SignOf(d.Dx);
    }
    d.Nx = -d.Dy + 0.0;
    d.Ny = d.Dx;
    return d;
}

double ArcSinOf(double x)
{
    return std::asin(std::clamp(x, -1.0, 1.0));
}

// ---- Angle units ----

double GonToRad(double g)
{
    return g * kPi / 200.0;
}

double RadToGon(double r)
{
    return r * 200.0 / kPi;
}

double DegToRad(double d)
{
    return d * kPi / 180.0;
}

double RadToDeg(double r)
{
    return r * 180.0 / kPi;
}

double DegToRadDMS(double d)
{
    const double degrees = std::trunc(d);
    const double minutesWithFraction = (d - degrees) * 60.0;
    const double minutes = std::trunc(minutesWithFraction);
    const double seconds = (minutesWithFraction - minutes) * 60.0;
    return (degrees * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerRadian;
}

TDms RadToDMS(double r)
{
    return SplitSeconds(std::abs(r) * kSecondsPerRadian, r < 0);
}

double RadToPackedDMS(double r)
{
    const TDms dms = RadToDMS(r);
    const double packed = dms.Degrees + dms.Minutes / 100.0 + dms.Seconds / 10000.0;
    return dms.Negative ? -packed : packed;
}

double FromRad(int unit, double r)
{
    switch (unit) {
    case kUnitDegrees: return RadToDeg(r);
    case kUnitDms: return RadToPackedDMS(r);
    case kUnitGon: return RadToGon(r);
    default: return r;
    }
}

double GonToMathRad(double g)
{
    return NormalizeAngle(kUnitRadians, kPi / 2 - GonToRad(g));
}

double HalfCircle(int unit)
{
    switch (unit) {
    case kUnitDegrees:
    case kUnitDms: return 180.0;
    case kUnitGon: return 200.0;
    default: return kPi;
    }
}

double NormalizeAngle(int unit, double x)
{
    if (!std::isfinite(x))
        return 0.0;
    const double full = 2 * HalfCircle(unit);
    double angle = std::fmod(x, full);
    if (angle < 0)
        angle += full;
    if (full - angle < kFullCircleTolerance)
        return 0.0;
    return angle + 0.0;  // no -0
}

double AzimuthToMath(double a)
{
    return NormalizeAngle(kUnitRadians, 5 * kPi / 2 - a);
}

// ---- Angle texts ----

std::string FormatAngle(int unit, int azimuthType, int decimals, double r, bool relative)
{
    if (!std::isfinite(r))
        return {};
    const bool azimuths = azimuthType == kAzimuthAngles;
    if (azimuths)
        r = relative ? -r : AzimuthToMath(r);
    const bool direction = azimuths && !relative;
    decimals = std::clamp(decimals, 0, kMostDecimals);
    return WithUserSeparator(unit == kUnitDms ? DmsText(r, decimals, direction)
                                              : UnitText(unit, r, decimals, direction));
}

bool ParseAngle(std::string& text, double& r, int unit, int azimuthType, bool relative)
{
    std::string lower = TrimmedLower(text);
    if (!lower.empty() && SuffixUnit(lower.back()) >= 0) {
        unit = SuffixUnit(lower.back());
        lower.pop_back();
    }
    double angle = 0.0;
    if (!(unit == kUnitDms ? ReadDms(lower, angle) : ReadInUnit(unit, lower, angle)))
        return false;
    const bool azimuths = azimuthType == kAzimuthAngles;
    if (azimuths)
        angle = relative ? -angle : AzimuthToMath(angle);
    const bool radianInput = unit != kUnitDegrees && unit != kUnitDms && unit != kUnitGon;
    if (!radianInput || azimuths)
        text = WithUserSeparator(ShortestText(angle));
    r = angle;
    return true;
}

}  // namespace pelmora
