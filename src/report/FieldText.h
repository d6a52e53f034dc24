#pragma once

// The text of a number field of the report.

#include <string>

namespace pelmora::report {

// `value` in fixed notation with `decimals` places and at most `precision` significant digits (places
// beyond them are written as zeros); values with more integer digits than `precision` are written with
// an exponent. `separator` replaces the decimal point.
std::string FixedFieldText(double value, int precision, int decimals, const std::string& separator);

}  // namespace pelmora::report
