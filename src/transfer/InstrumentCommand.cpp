/*
 * Implements the text helpers for instrument commands: locale-free decimal text, the check for
 * command-safe text, ASCII upper-casing and trimming of blanks.
 */
#include "transfer/InstrumentCommand.h"

#include <algorithm>
#include <charconv>

namespace pelmora {

std::string DecimalText(int value)
{
    // Sixteen characters hold any 32-bit int with its sign (at most 11), so to_chars cannot run
    // out of room here.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

bool IsSafeCommandText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 32 and 127 are the ASCII control codes, so kStx to kUs can never reach a
        // command.
        return c == '/' || byte < 32 || byte == 127;
    });
}

std::string UpperCaseAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

std::string_view TrimmedText(std::string_view text)
{
    // Only spaces are trimmed; tabs and line ends stay.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace pelmora
