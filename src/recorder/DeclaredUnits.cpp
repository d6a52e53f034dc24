/*
 * Converts recorder values written in a file's declared units into gon and metres. AngleInGon
 * reads an angle straight from text, using its own digit parser for packed "ddd.mmss" angles and
 * FieldNumber followed by a scale factor otherwise. ToProgramUnits works on words already parsed:
 * from a start index it looks up each word's kind and rescales angles and lengths in place. Words
 * 581 and 582 are left as written. It does nothing when the declared units are already the
 * program's.
 */
#include "recorder/DeclaredUnits.h"

#include "recorder/FieldNumber.h"
#include "recorder/WordKinds.h"

#include <charconv>
#include <cmath>

namespace pelmora {
namespace {

constexpr double kMetresPerFoot = 0.3048;
// The US survey foot, 1200/3937 m, about 0.3048006 m, slightly longer than the international foot.
constexpr double kMetresPerUsFoot = 1200.0 / 3937.0;

// Latitude and longitude are degrees whatever the file's unit of angles.
bool IsGeographic(int index)
{
    return index == 581 || index == 582;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "ddd.mmss" with any decimals of seconds after the four digits: 123.4512 is 123 degrees 45 minutes
// 12 seconds; missing digits are zeros (123.45 is 123 degrees 45 minutes).
TOptReal PackedDmsInGon(std::string_view text)
{
    text = TrimBlanks(text);
    double sign = 1;
    // The sign is removed before the digit checks and applied to the whole result, so "-123.4512"
    // gives the negative of 123.4512.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // Without a decimal point the fraction is empty, so minutes and seconds are 0.
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        for (const char c : digits)
            if (!IsDigit(c))
                return false;
        return true;
    };
    // An empty whole part (".45") or any non-digit character in either part gives no value.
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction))
        return {};
    // A missing digit counts as '0', so "123.4" reads minutes as 40, not 4.
    const auto pair = [&](std::size_t at) {
        const char tens = at < fraction.size() ? fraction[at] : '0';
        const char units = at + 1 < fraction.size() ? fraction[at + 1] : '0';
        return (tens - '0') * 10 + (units - '0');
    };
    const int minutes = pair(0);
    double seconds = pair(2);
    // Digits after the fourth are decimals of seconds: in "123.451275" the rest "75" adds 0.75, so
    // seconds are 12.75.
    if (fraction.size() > 4) {
        double decimals = 0;
        const std::string_view rest = fraction.substr(4);
        std::from_chars(rest.data(), rest.data() + rest.size(), decimals);
        seconds += decimals / std::pow(10.0, static_cast<double>(rest.size()));
    }
    const TOptReal degrees = FieldNumber(whole);
    // Minutes or seconds of 60 or more give no value: "123.6000" is rejected.
    if (!degrees.Valid || minutes >= 60 || seconds >= 60)
        return {};
    // Degrees are scaled by 400/360: "90.0000" gives 100 gon.
    return {true, sign * (degrees.Value + minutes / 60.0 + seconds / 3600.0) * 400.0 / 360.0};
}

// An angle written as a plain number of the unit (not a packed one).
double DecimalAngleInGon(double value, TAngleUnit unit)
{
    // Mils are scaled by 400/6400, 6400 mil a circle. Gon and packed values pass unchanged here;
    // packed text is parsed by PackedDmsInGon.
    switch (unit) {
    case TAngleUnit::Degrees: return value * 400.0 / 360.0;
    case TAngleUnit::Mil: return value * 400.0 / 6400.0;
    case TAngleUnit::Gon:
    case TAngleUnit::PackedDms: break;
    }
    return value;
}

}  // namespace

TOptReal AngleInGon(std::string_view text, TAngleUnit unit)
{
    if (unit == TAngleUnit::PackedDms)
        return PackedDmsInGon(text);
    // The Valid flag comes from FieldNumber; only the value is rescaled.
    TOptReal angle = FieldNumber(TrimBlanks(text));
    angle.Value = DecimalAngleInGon(angle.Value, unit);
    return angle;
}

double LengthInMetres(double value, TLengthUnit unit)
{
    switch (unit) {
    case TLengthUnit::Foot: return value * kMetresPerFoot;
    case TLengthUnit::UsFoot: return value * kMetresPerUsFoot;
    case TLengthUnit::Metre: break;
    }
    return value;
}

void ToProgramUnits(TDataWords& words, int first, const TDeclaredUnits& units)
{
    // Nothing is changed when the declared units are already the program's.
    if (units.AreProgramUnits())
        return;
    for (int i = first; i < words.Count(); ++i) {
        TDataWord& word = words[i];
        const TWordKind kind = KindOfWord(word.Index);
        if (kind == TWordKind::Angle && !IsGeographic(word.Index)) {
            // A packed angle is read again from its text, since its number was read as a plain
            // decimal. A blank packed field keeps its number unchanged, because DecimalAngleInGon
            // leaves PackedDms values as they are.
            if (units.Angle == TAngleUnit::PackedDms && !TrimBlanks(word.Text).empty())
                word.Number = AngleInGon(word.Text, units.Angle);
            else if (word.Number.Valid)
                word.Number.Value = DecimalAngleInGon(word.Number.Value, units.Angle);
        } else if (kind == TWordKind::Length && word.Number.Valid) {
            // Lengths whose number did not convert are left alone.
            word.Number.Value = LengthInMetres(word.Number.Value, units.Length);
        }
    }
}

}  // namespace pelmora
