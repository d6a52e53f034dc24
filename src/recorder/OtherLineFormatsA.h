#pragma once

// Recorder line formats whose records are told apart by a record number, a leading marker or their
// place in a group of lines, with values in fixed columns, in blank- or comma-separated fields, or one
// per line:
// - type 8: a station line, its measurement line and, for observations, a note line (heights in mm);
// - type 9: "Num" station lines and "P." observation lines, values in fixed columns;
// - type 12: one observation a line, its fields separated by single blanks;
// - type 13: comma-separated records numbered by their first field;
// - type 14: comma-separated records of a point, named by the first two letters of their second field;
// - type 15: one value a line; a marker line ("*" a station, "S" or "D" an observation) names the
//   lines that follow it (an observation's point id, on its last line, goes in front of its values);
// - types 16 and 20: one observation a line, comma-separated fields in a fixed order.
// Texts are trimmed of blanks and control characters. Numbers are read with a decimal point whatever
// the locale; a value that is not a number gives a word whose number is not valid. A field that a
// record needs but the line lacks gives no word, and blank lines give nothing.

#include "recorder/LineFormat.h"

#include <memory>

namespace pelmora {

// The reader of one of the format types above; nullptr for any other type.
std::unique_ptr<TLineFormat> MakeOtherLineFormatA(int formatType, int subtype);

}  // namespace pelmora
