/*
 * Lays values out by a C-style format without any locale. FormatText copies the literal text
 * between conversions and turns "%%" into one percent sign. Each other conversion is parsed by
 * ParseConversion and handed with the next argument to Convert, which picks IntegerText, RealText
 * or TextText; all three finish in Pad. Arguments are used strictly in order, one per parsed
 * conversion, and TFormatArg converts a number between integer and real when the conversion asks
 * for the other kind.
 */
#include "companion/FormatText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace movrel {
namespace {

// One parsed conversion such as "%+011.3f".
struct TConversion
{
    bool LeftAlign = false;
    bool ZeroPad = false;
    char SignChar = 0;  // '+' or ' ' for values that are not negative
    // Both Width and Precision are capped at kMaxWidth by ReadCount.
    int Width = 0;
    int Precision = -1;  // -1: none given
    // Stays 0 when the format ends inside a conversion, which Convert then writes as nothing.
    char Type = 0;
};

// Also caps precision. Because the count never exceeds it before the multiply, 400 * 10 + 9 is the
// largest intermediate value.
constexpr int kMaxWidth = 400;  // wider than any double in fixed notation

// Reads a run of digits (bounded so that no count overflows).
int ReadCount(std::string_view format, std::size_t& pos)
{
    int count = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        // Example: "99999" steps through 9, 99, 400 and then stays at 400.
        count = std::min(count * 10 + (format[pos] - '0'), kMaxWidth);
        ++pos;
    }
    return count;
}

// Parses the conversion after its '%'; pos ends after the conversion letter.
TConversion ParseConversion(std::string_view format, std::size_t& pos)
{
    TConversion conversion;
    // Flags may come in any order and repeat. '+' wins over ' ' whichever comes first, and '#' is
    // accepted and ignored.
    for (; pos < format.size(); ++pos) {
        const char flag = format[pos];
        if (flag == '-')
            conversion.LeftAlign = true;
        else if (flag == '0')
            conversion.ZeroPad = true;
        else if (flag == '+')
            conversion.SignChar = '+';
        else if (flag == ' ' && conversion.SignChar != '+')
            conversion.SignChar = ' ';
        else if (flag != '#')
            break;
    }
    conversion.Width = ReadCount(format, pos);
    // A point with no digits after it gives precision 0, as in C.
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        conversion.Precision = ReadCount(format, pos);
    }
    // Any character here becomes the type, including '*'. An unknown type still uses up an
    // argument in FormatText.
    if (pos < format.size())
        conversion.Type = format[pos++];
    return conversion;
}

// Puts sign and digits together and fills the width: with zeros between them when asked, else
// with blanks on the free side.
std::string Pad(const TConversion& conversion, std::string_view sign, std::string_view body, bool zeroAllowed)
{
    const std::size_t length = sign.size() + body.size();
    // Example: width 8, sign "-", body "3.50" gives length 5 and fill 3. That yields "   -3.50"
    // right-aligned, "-0003.50" zero-padded and "-3.50   " left-aligned.
    const std::size_t fill = length < std::size_t(conversion.Width) ? conversion.Width - length : 0;
    std::string text;
    text.reserve(length + fill);
    if (conversion.LeftAlign) {
        text.append(sign).append(body).append(fill, ' ');
    } else if (conversion.ZeroPad && zeroAllowed) {
        text.append(sign).append(fill, '0').append(body);
    } else {
        text.append(fill, ' ').append(sign).append(body);
    }
    return text;
}

// The returned view points into `storage`, so the caller's char must outlive its use in Pad. With
// no sign the view is empty.
std::string_view SignOf(bool negative, const TConversion& conversion, char& storage)
{
    storage = negative ? '-' : conversion.SignChar;
    return storage ? std::string_view(&storage, 1) : std::string_view();
}

std::string IntegerText(long long value, const TConversion& conversion)
{
    const bool negative = value < 0;
    // Subtracting in unsigned arithmetic gives the magnitude of the most negative value without
    // signed overflow.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // 24 chars hold the 20 digits of the largest unsigned long long.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
    std::string body(digits.data(), end);
    // As in C, a zero with precision 0 has no digits: "%+.0d" of 0 gives "+", and "%.0d" gives
    // only padding.
    if (conversion.Precision == 0 && magnitude == 0)
        body.clear();
    else if (conversion.Precision > 0 && body.size() < std::size_t(conversion.Precision))
        body.insert(0, conversion.Precision - body.size(), '0');
    char sign = 0;
    // A precision turns the zero flag off, as it does in C.
    return Pad(conversion, SignOf(negative, conversion, sign), body, conversion.Precision < 0);
}

std::string RealText(double value, const TConversion& conversion)
{
    // Six decimals when none are given; larger precisions are cut to 60.
    const int decimals = conversion.Precision < 0 ? 6 : std::min(conversion.Precision, 60);
    // signbit rather than a comparison, so -0.0 prints as "-0.000000".
    const bool negative = std::signbit(value);
    // Room for the 309 integer digits of the largest double plus 60 decimals.
    std::array<char, kMaxWidth + 64> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                            std::chars_format::fixed, decimals);
    // The "0" fallback is taken only when to_chars reports an error.
    const std::string_view body = error == std::errc() ? std::string_view(digits.data(), end - digits.data())
                                                       : std::string_view("0");
    char sign = 0;
    return Pad(conversion, SignOf(negative, conversion, sign), body, std::isfinite(value));
}

std::string TextText(std::string_view value, const TConversion& conversion)
{
    // Precision cuts the text to that many bytes; without one the whole text is kept.
    if (conversion.Precision >= 0 && value.size() > std::size_t(conversion.Precision))
        value = value.substr(0, conversion.Precision);
    return Pad(conversion, {}, value, false);
}

std::string Convert(const TConversion& conversion, const TFormatArg& arg)
{
    // An unknown type writes nothing but its argument is still consumed by FormatText.
    switch (conversion.Type) {
    case 'd':
    case 'i': return IntegerText(arg.Integer(), conversion);
    case 'f': return RealText(arg.Real(), conversion);
    case 's': return TextText(arg.Text(), conversion);
    default: return {};
    }
}

}  // namespace

long long TFormatArg::Integer() const
{
    // Text arguments also land here and give mInteger's default of 0.
    if (mType != TType::Real)
        return mInteger;
    // Values outside the long long range, or NaN and infinity, give 0 rather than an undefined
    // cast; the others are truncated toward zero.
    if (!std::isfinite(mReal) || std::fabs(mReal) >= 9.2e18)
        return 0;
    return static_cast<long long>(mReal);
}

double TFormatArg::Real() const
{
    // A text argument gives the default 0.
    return mType == TType::Integer ? static_cast<double>(mInteger) : mReal;
}

std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args)
{
    std::string text;
    auto next = args.begin();
    std::size_t pos = 0;
    while (pos < format.size()) {
        const std::size_t percent = format.find('%', pos);
        // With no '%' left, percent is npos and substr takes the rest of the format before the
        // loop ends.
        text.append(format.substr(pos, percent - pos));
        if (percent == std::string_view::npos)
            break;
        pos = percent + 1;
        if (pos < format.size() && format[pos] == '%') {
            text += '%';
            ++pos;
            continue;
        }
        const TConversion conversion = ParseConversion(format, pos);
        // Once the arguments run out, later conversions write nothing; surplus arguments are
        // ignored.
        if (next != args.end())
            text += Convert(conversion, *next++);
    }
    return text;
}

}  // namespace movrel
