#pragma once

#include <cstdint>

namespace movrel {

// Whether every field of the mask is present in the flag word. The writers choose a record's
// layout by the set of fields it carries.
inline bool HasAllFields(std::uint32_t flags, std::uint32_t mask)
{
    return (flags & mask) == mask;
}

}  // namespace movrel
