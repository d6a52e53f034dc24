#pragma once

// The fields of the recorder-file writer's lines: numbers in fixed notation, locale-free, and texts
// set in fields of a fixed width. A text that does not fit its field is refused (TFieldFitError),
// never cut.

#include "recorder/RecordWriter.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelmora {

// `value` in fixed notation with `decimals` places and a point, whatever the locale ("-0.000" is
// written "0.000"). Refuses a value that is not a finite number.
std::string FixedText(double value, int decimals, TWriteField field);

// The text with blanks in front (RightIn) or behind (LeftIn), or "0" characters in front
// (ZeroPadded), to `width` characters. Refuses a longer text.
std::string RightIn(std::string_view text, int width, TWriteField field);
std::string LeftIn(std::string_view text, int width, TWriteField field);
std::string ZeroPadded(std::string_view text, int width, TWriteField field);

// "+" or "-" and the absolute value with `decimals` places, times `scale`, zero-padded to `digits`
// characters: "-00012346" for -12.3456 with scale 1000, 0 decimals and 8 digits. A value that rounds
// to zero has the sign "+".
std::string SignedZeroPadded(double value, double scale, int decimals, int digits, TWriteField field);

// The value with `decimals` places zero-padded to `width` characters in all, a negative value with
// its "-" in front of the zeros: "-0000000012.34500" for -12.345 with 5 decimals in 17.
std::string ZeroPaddedNumber(double value, int decimals, int width, TWriteField field);

// The text itself; refused when it holds the character that separates the fields of its line, or
// any of `separators` (the characters that mean something to the reader inside a line).
std::string_view Unseparated(std::string_view text, char separator, TWriteField field);
std::string_view Unseparated(std::string_view text, std::string_view separators, TWriteField field);

// The fields one after the other with `separator` between them.
std::string JoinFields(std::initializer_list<std::string_view> fields, char separator);

// The sequence number of a point as an instrument numbers its blocks: the last `digits` digits,
// zero-padded (block 10001 of a four-digit counter is 0001).
std::string BlockNumber(int sequence, int digits);

}  // namespace pelmora
