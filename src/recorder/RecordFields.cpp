/*
 * Turns numbers and texts into the fixed-width fields of recorder-file lines. Numbers go through
 * FixedChars, which uses std::to_chars and so does not depend on the locale. FixedText first
 * nudges exact ties away from zero and then drops the sign of a negative zero. The padding helpers
 * all pass their text through Fits, so a text longer than its field throws TFieldFitError naming
 * the field instead of being cut.
 */
#include "recorder/RecordFields.h"

#include <charconv>
#include <cmath>

namespace pelmora {
namespace {

// The shared length check of the padders: it returns a copy of the text only when it fits, so each
// padder adds exactly width minus its size characters.
std::string Fits(std::string_view text, int width, TWriteField field)
{
    if (static_cast<int>(text.size()) > width)
        throw TFieldFitError(field, std::string(text), width);
    return std::string(text);
}

// True when the text holds only '0' and '.', as in "0.000"; used to spot a result that rounded to
// zero, whose sign must not be shown.
bool AllZeros(std::string_view digits)
{
    return digits.find_first_not_of("0.") == std::string_view::npos;
}

// Writes into the caller's buffer and returns a view of it, so the view is valid only while that
// buffer lives.
std::string_view FixedChars(double value, int decimals, char (&buffer)[400])
{
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// True when `value` lies exactly half-way between two numbers of `decimals` places. Such values are
// rounded away from zero, as people round (0.5 mm is 1 mm); everything else rounds to the nearest.
bool IsExactTie(double value, int decimals)
{
    // The cheap test comes first: the value times 10^decimals must have a fractional part within
    // 1e-6 of one half, e.g. 0.125 at 2 decimals gives 12.5.
    const double scaled = std::fabs(value) * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::floor(scaled) - 0.5) > 1e-6)
        return false;
    // Every double in the range of a tie ends within 80 places: its exact digits tell.
    char buffer[400];
    // The exact digits of 0.125 end in "5" and zeros from the third decimal on; 0.005 at 2
    // decimals passes the cheap test, but the stored double shows further nonzero digits here, so
    // it is not a tie.
    const std::string_view exact = FixedChars(value, decimals + 80, buffer);
    const std::string_view tail = exact.substr(exact.size() - 80);
    return tail.front() == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos;
}

}  // namespace

std::string FixedText(double value, int decimals, TWriteField field)
{
    if (!std::isfinite(value))
        throw TFieldFitError(field, std::isnan(value) ? "NaN" : (value > 0 ? "+Inf" : "-Inf"), 0,
                             TFitProblem::NotANumber);
    // Moving a tie one step outward makes to_chars round it away from zero: 0.125 at 2 decimals
    // becomes "0.13", and -0.125 becomes "-0.13".
    if (IsExactTie(value, decimals))
        value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
    char buffer[400];  // room for any finite double in fixed notation
    std::string_view text = FixedChars(value, decimals, buffer);
    // -0.0004 at 3 decimals prints "-0.000"; the sign is dropped so a zero is never written
    // negative.
    if (text.starts_with('-') && AllZeros(text.substr(1)))
        text.remove_prefix(1);
    return std::string(text);
}

std::string RightIn(std::string_view text, int width, TWriteField field)
{
    const std::string fitting = Fits(text, width, field);
    // Fits has made sure the size is at most width, so the count of blanks cannot go negative.
    return std::string(static_cast<std::size_t>(width) - fitting.size(), ' ') + fitting;
}

std::string LeftIn(std::string_view text, int width, TWriteField field)
{
    std::string fitting = Fits(text, width, field);
    fitting.resize(static_cast<std::size_t>(width), ' ');
    return fitting;
}

std::string ZeroPadded(std::string_view text, int width, TWriteField field)
{
    const std::string fitting = Fits(text, width, field);
    return std::string(static_cast<std::size_t>(width) - fitting.size(), '0') + fitting;
}

std::string SignedZeroPadded(double value, double scale, int decimals, int digits, TWriteField field)
{
    // The scaled magnitude is rounded before the sign is chosen, so -0.0004 with scale 1000 and 0
    // decimals becomes "0" and gets "+".
    const std::string magnitude = FixedText(std::fabs(value) * scale, decimals, field);
    const char sign = value < 0 && !AllZeros(magnitude) ? '-' : '+';
    try {
        return sign + ZeroPadded(magnitude, digits, field);
    } catch (const TFieldFitError&) {
        // The error reports the signed, unscaled value and a width that counts the sign place, not
        // the scaled magnitude that failed.
        throw TFieldFitError(field, FixedText(value, decimals, field), digits + 1);
    }
}

std::string ZeroPaddedNumber(double value, int decimals, int width, TWriteField field)
{
    const std::string text = FixedText(value, decimals, field);
    if (!text.starts_with('-'))
        return ZeroPadded(text, width, field);
    // The length test counts the "-" too: -1.5 with 1 decimal in width 6 passes and becomes "-"
    // plus "001.5", which is "-001.5".
    if (static_cast<int>(text.size()) > width)
        throw TFieldFitError(field, text, width);
    return '-' + ZeroPadded(std::string_view(text).substr(1), width - 1, field);
}

std::string_view Unseparated(std::string_view text, char separator, TWriteField field)
{
    return Unseparated(text, std::string_view(&separator, 1), field);
}

std::string_view Unseparated(std::string_view text, std::string_view separators, TWriteField field)
{
    if (text.find_first_of(separators) != std::string_view::npos)
        throw TFieldFitError(field, std::string(text), 0, TFitProblem::HoldsSeparator);
    return text;
}

std::string JoinFields(std::initializer_list<std::string_view> fields, char separator)
{
    std::string line;
    bool first = true;
    // The separator goes only between fields, never at either end; an empty list gives an empty
    // line.
    for (const std::string_view field : fields) {
        if (!first)
            line += separator;
        line += field;
        first = false;
    }
    return line;
}

std::string BlockNumber(int sequence, int digits)
{
    // The modulus is 10 to the power of digits: with 3 digits, 12345 becomes "345" and 1002
    // becomes "002".
    int modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    const std::string number = std::to_string(sequence % modulus);
    return std::string(static_cast<std::size_t>(digits) - number.size(), '0') + number;
}

}  // namespace pelmora
