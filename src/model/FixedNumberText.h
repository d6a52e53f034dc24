#pragma once

// Numbers written for people in fixed notation, as the table cells and the printed reports show them.

#include <string>

namespace pelmora {

// `value` with `decimals` places after a point and at most `precision` significant digits (places
// beyond them are written as zeros, so 15 digits never show binary noise); a value with more integer
// digits than `precision` is written with an exponent. Never "-0"; empty for infinities and NaN.
// Locale-free: the caller puts the decimal separator it wants in place of the point.
std::string FixedNumberText(double value, int precision, int decimals);

}  // namespace pelmora
