#pragma once

// Small helpers for the texts the dialogues send to instruments.

#include <string>
#include <string_view>

namespace pelmora {

// Control bytes of the dialogues.
inline constexpr char kStx = 2;
inline constexpr char kEtx = 3;
inline constexpr char kEot = 4;
inline constexpr char kEnq = 5;
inline constexpr char kAck = 6;
inline constexpr char kNak = 21;
inline constexpr char kSub = 26;
inline constexpr char kGs = 29;
inline constexpr char kUs = 31;
inline constexpr std::string_view kCrLf = "\r\n";

// The number in decimal, locale-free.
std::string DecimalText(int value);

// Whether a text from the user or a job list may go into an instrument command: no "/" (the
// instruments' command separator) and no control characters. Empty texts are safe.
bool IsSafeCommandText(std::string_view text);

// The text with the letters a-z made capitals; other bytes stay.
std::string UpperCaseAscii(std::string text);

// The text without leading and trailing blanks.
std::string_view TrimmedText(std::string_view text);

}  // namespace pelmora
