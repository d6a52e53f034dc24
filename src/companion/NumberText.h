#pragma once

#include <optional>
#include <string_view>

namespace movrel {

// Numbers in survey files, read locale-free whatever the user's locale.
// Leading white space is skipped, the conversion stops at the first character that does not fit,
// and text without a number (or out of range) gives 0.
int LeadingInt(std::string_view text);
double LeadingReal(std::string_view text);

// The same conversions, telling text that begins with no number (or one out of range, or "nan" and
// "inf", which no survey value is) as none.
std::optional<int> LeadingIntIfAny(std::string_view text);
std::optional<double> LeadingRealIfAny(std::string_view text);

// Whether a field counts as a number: digits, a sign or a point first, at most one point after it;
// before a point other characters after the first are passed over, after it they are not.
// An empty field counts as a number.
bool IsNumber(std::string_view text);

// The text without white space at either end.
std::string_view Trimmed(std::string_view text);

}  // namespace movrel
