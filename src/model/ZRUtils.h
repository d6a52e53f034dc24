#pragma once

// Small free routines used all over the program: fixed-width text fields, the tolerant number parse,
// file and folder chores, the program's data folder and the six-bit line armour of the handheld job
// exchange. Texts are 8-bit byte strings; positions are 1-based as in the recorder files.

#include "platform/Clock.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// S when it is shorter than N, else its first (LeftFixed) or last (RightFixed) N characters.
std::string LeftFixed(std::string_view s, int n);
std::string RightFixed(std::string_view s, int n);

// 1-based position of the first `sub` in `s` at or after `start`, 0 when absent; start 0 searches from the start.
int PosFrom(int start, std::string_view sub, std::string_view s);

// N blanks (none for N <= 0).
std::string Blanks(int n);

// Tolerant number parses: never throw. `error` is 0 on success, else the 1-based position in `s` of the
// first character that does not fit (1 for an empty text); the value is then not meaningful.
// Both the point and the decimal separator of the user's locale are accepted; blanks around the number are.
double StrToFloatSafe(std::string_view s, int& error);
std::int32_t StrToIntSafe(std::string_view s, int& error);

void SwapDouble(double& a, double& b);

// Size in bytes of a file, 0 when it cannot be opened.
std::int64_t FileSizeOf(const QString& fileName);

// False when the name holds "*" or "?".
bool NoWildcards(std::string_view fileName);

// Waits the given seconds on `clock`, rounded to the millisecond and at most a day; zero, negative or
// not-a-number values do not wait.
void SleepSeconds(double seconds, TClock& clock = SystemClock());

// S with its trailing number advanced by `step`, keeping the width of a zero-padded number
// ("P009" -> "P010", "A99" -> "A100", "X" -> "X1"). Whole steps are exact on runs of any length;
// the number never goes below zero ("P001" - 5 -> "P000").
std::string IncTrailingNumber(std::string_view s, double step);

// The six-bit armour: any bytes become a line of printable characters ending with a point, and back.
std::string Pack6(std::string_view bytes);
// Returns false when the text held a character outside the armour's table (taken as 0).
bool Unpack6(std::string_view text, std::string& bytes);

// The program's data folder, with a trailing "/": $PELMORA_DATA_DIR when set, else the user's data
// location for "Pelmora"; created when missing.
QString DataFolder();

// Creates the folder and any missing parents; true when it exists afterwards.
bool ForceFolder(const QString& folder);

}  // namespace pelmora
