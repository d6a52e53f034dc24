#pragma once

// The two roundings of the report layout: every millimetre value becomes device dots through them.

#include <cmath>
#include <cstdint>
#include <limits>

namespace pelmora::report {

// R(v): nearest integer, halves to the even neighbour; clamped to the 32-bit range.
inline std::int32_t RoundEven(double v)
{
    if (!(v == v))
        return 0;
    const double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

// T(v): truncated toward zero; clamped to the 32-bit range.
inline std::int32_t Truncate(double v)
{
    return RoundEven(std::trunc(v));
}

}  // namespace pelmora::report
