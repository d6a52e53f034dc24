#pragma once

// What a line reader's words are expected to be, and the check that names the row and the word.

#include "recorder/DataWord.h"

#include <optional>
#include <string>
#include <vector>

namespace pelmora::test {

// One expected data word: index, text, and its number when that must be valid (nothing: not valid).
struct TWantWord
{
    int Index;
    std::string Text;
    std::optional<double> Number = std::nullopt;
};

// "11 'P1' 1; 21 '' invalid 0; ..." for failure messages.
std::string DescribeWords(const TDataWords& words);

// The words must be the wanted ones, in order. Numbers compare within `tolerance` times their size
// (at least 1); a tolerance of 0 asks for equal doubles.
void ExpectWords(const TDataWords& words, const std::vector<TWantWord>& want, const std::string& where,
                 double tolerance = 0);

}  // namespace pelmora::test
