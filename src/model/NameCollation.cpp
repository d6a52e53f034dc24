/*
 * Case-folds single bytes through a 256-entry table built at compile time and compares names with
 * it. SameNameIgnoringCase tests whether the folded bytes are equal. CompareNames orders by folded
 * bytes, then by length, then by raw bytes, so names that differ only in case still get one fixed
 * order.
 */
#include "model/NameCollation.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pelmora {
namespace {

constexpr std::array<std::uint8_t, 256> MakeFoldTable()
{
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<std::uint8_t>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = static_cast<std::uint8_t>(c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c)  // À to Þ, but × (0xD7) has no case
        if (c != 0xD7)
            table[c] = static_cast<std::uint8_t>(c + 0x20);
    table[0x8A] = 0x9A;  // Š
    table[0x8C] = 0x9C;  // Œ
    table[0x8E] = 0x9E;  // Ž
    table[0x9F] = 0xFF;  // Ÿ
    return table;
}

constexpr std::array<std::uint8_t, 256> kFold = MakeFoldTable();

std::uint8_t Folded(char c)
{
    // The cast to unsigned makes bytes 0x80 to 0xFF index entries 128 to 255 instead of a negative
    // position.
    return kFold[static_cast<std::uint8_t>(c)];
}

}  // namespace

char FoldNameChar(char c)
{
    return static_cast<char>(Folded(c));
}

std::string FoldName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldNameChar(c);
    return folded;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i]))
            return false;
    return true;
}

int CompareNames(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (Folded(a[i]) != Folded(b[i]))
            return Folded(a[i]) < Folded(b[i]) ? -1 : 1;
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Reached only by names that are equal after folding, such as "Ab" and "aB": 'A' (0x41) is
    // below 'a' (0x61), so "Ab" sorts first.
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}  // namespace pelmora
