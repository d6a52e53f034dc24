#include "recorder/FieldNumber.h"

#include <charconv>
#include <cmath>

namespace pelmora {

TOptReal FieldNumber(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!text.empty() && text.front() == '+' && (text.size() == 1 || isDigit(text[1]) || text[1] == '.'))
        text.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return {};
    return {true, value};
}

}  // namespace pelmora
