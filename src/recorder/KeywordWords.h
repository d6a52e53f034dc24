#pragma once

// What the keyword and labelled line readers share: making words from value texts, the numbers of
// the words, and the small text chores of keys and ids. Used only by the KeywordFormat sources.

#include "recorder/DataWord.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmora::keyword {

// A word of a field: field number `Field` of a record gives word `Index`, or `AltIndex` while the
// reader's alternative reading is on (reduced distances, angles zeroed on the backsight, ...).
// AltIndex 0: the same word either way.
struct TFieldWord
{
    int Field = 0;
    std::int16_t Index = 0;
    std::int16_t AltIndex = 0;

    std::int16_t IndexFor(bool alternative) const { return alternative && AltIndex != 0 ? AltIndex : Index; }
};

constexpr std::int16_t kPointIdWord = 11;
constexpr std::int16_t kStationWord = 42;
constexpr std::int16_t kEndOfRecordWord = 999;

// A new word of the given index whose text is `text` trimmed of blanks.
TDataWord& AddWord(TDataWords& words, std::int16_t index, std::string_view text);

// Gives every word from position `first` on the number of its text (StrToFloatSafe; not valid
// when the text does not convert).
void SetNumbers(TDataWords& words, int first);

// An id some recorders write with a leading "D": "D12" gives "12"; an id "D" alone stays.
std::string_view WithoutLeadingD(std::string_view id);

std::string_view LeftTrimmed(std::string_view text);

// The first `length` characters of the text (fewer when it is shorter), ASCII letters in upper case.
std::string UpperKey(std::string_view text, std::size_t length);

// The text as a whole number rounded to the nearest, halves to the even neighbour; nothing when
// the text is not a number or the number lies far out of range. `truncate` takes the integer part instead.
std::optional<int> WholeNumber(std::string_view text, bool truncate = false);

}  // namespace pelmora::keyword
