#pragma once

// Record texts as the readers leave them: cut to the width of the field and padded with blanks up to it.

#include "model/ShortString.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pelmora {

template <int N>
void SetPadded(TShortString<N>& target, std::string_view text)
{
    char padded[N];
    const std::size_t length = std::min<std::size_t>(text.size(), N);
    if (length > 0)
        std::memcpy(padded, text.data(), length);
    std::memset(padded + length, ' ', N - length);
    target.Assign({padded, static_cast<std::size_t>(N)});
}

// The text without the blanks and control characters in front.
inline std::string_view LeftTrimmed(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    return text.substr(first);
}

}  // namespace pelmora
