#pragma once

// What the data words measure, by their index: the words the record assembly takes as angles, as
// lengths, or as other values. Readers that convert a file's units and the frame's check of values
// that do not convert use this one list.

#include <cstdint>

namespace pelmora {

enum class TWordKind : std::uint8_t { Angle, Length, OtherValue, Text };

TWordKind KindOfWord(int index);

inline bool IsValueWord(int index)
{
    return KindOfWord(index) != TWordKind::Text;
}

}  // namespace pelmora
