#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace pelmora {

// A text of fixed capacity as records and binary files hold it: a length byte followed by the
// capacity's 8-bit characters. Assignment cuts the text to the capacity. The memory image is exactly
// Capacity + 1 bytes, so records that contain short strings can be stored and read as they are.
template <int Capacity>
struct TShortString
{
    static_assert(Capacity >= 1 && Capacity <= 255, "a short string holds 1 to 255 characters");

    std::uint8_t Length = 0;
    char Chars[Capacity] = {};

    TShortString() = default;
    TShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose

    TShortString& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }

    // The bytes behind the length are zeroed, as in a new record.
    void Assign(std::string_view text)
    {
        const std::size_t length = std::min<std::size_t>(text.size(), Capacity);
        if (length > 0)  // an empty view may have no data at all
            std::memcpy(Chars, text.data(), length);
        std::memset(Chars + length, 0, Capacity - length);
        Length = static_cast<std::uint8_t>(length);
    }

    // A length byte read from a damaged file never reaches beyond the capacity.
    int Size() const { return std::min<int>(Length, Capacity); }
    bool Empty() const { return Size() == 0; }
    std::string_view View() const { return {Chars, static_cast<std::size_t>(Size())}; }
    std::string Str() const { return std::string(View()); }

    static constexpr int capacity() { return Capacity; }

    friend bool operator==(const TShortString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TShortString& a, const TShortString& b) { return a.View() == b.View(); }
};

static_assert(sizeof(TShortString<15>) == 16 && alignof(TShortString<15>) == 1);
static_assert(std::is_trivially_copyable_v<TShortString<255>>);

}  // namespace pelmora
