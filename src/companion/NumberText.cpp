/*
 * Reads numbers from survey text locale-free on top of std::from_chars. NumberStart skips leading
 * blanks and one '+', Leading converts the number at the front, and the public functions return it
 * either as an optional or with 0 when there is none. IsNumber and Trimmed work directly on the
 * characters.
 */
#include "companion/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <system_error>

namespace movrel {

namespace {

// The cast to unsigned char keeps negative char values valid for isspace.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text from its first non-blank character on, without a leading "+" (from_chars takes none).
std::string_view NumberStart(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // Only one '+' is removed, so "++5" gives no number.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

template <typename T, typename... TArgs>
std::optional<T> Leading(std::string_view text, TArgs... args)
{
    text = NumberStart(text);
    T value{};
    // from_chars stops at the first character that does not fit, so "12abc" gives 12; text without
    // digits, or a value out of range, sets error and gives none.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, args...);
    if (error != std::errc{})
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> LeadingIntIfAny(std::string_view text) { return Leading<int>(text, 10); }

std::optional<double> LeadingRealIfAny(std::string_view text)
{
    return Leading<double>(text, std::chars_format::general);
}

int LeadingInt(std::string_view text) { return LeadingIntIfAny(text).value_or(0); }

double LeadingReal(std::string_view text) { return LeadingRealIfAny(text).value_or(0.0); }

bool IsNumber(std::string_view text)
{
    if (text.empty())
        return true;
    const char first = text.front();
    bool pointSeen = first == '.';
    if (!IsDigit(first) && first != '+' && first != '-' && !pointSeen)
        return false;
    // Example: "12a3.4" counts as a number, because the 'a' comes before the point; "1.2a" does
    // not, because the 'a' comes after it.
    for (char c : text.substr(1)) {
        if (IsDigit(c))
            continue;
        if (pointSeen)
            return false;
        pointSeen = c == '.';
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace movrel
