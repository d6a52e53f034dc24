#pragma once

// Recorder line formats of the smaller instruments and programs, each told apart its own way:
// - 24: blocks of ten lines, eight values (station, heights, point, distance, angles, code) and two
//   lines skipped;
// - 25: one labelled value line at a time ("STAZ.", "M1:", "CODICE =", "CX=", "VA=");
// - 27: the first character of a line is the record kind, the rest its value;
// - 30: blank-separated station definitions ("100 1.55") and observations, the station's instrument
//   height looked up in the definitions read before; station names get a leading "S";
// - 34: comma-separated station ("M") and observation records;
// - 40: underscore-tagged fields that may run on over the next line, with packed sub-fields of fixed
//   columns and implied decimals; a file saved from the serial line loses its block framing (STX,
//   block number, check digits, ETX) as the download takes it off;
// - 42: tab-separated station ("S") and point ("M") lines whose columns a header describes.
// Values are metres and gon as written (scale 1; type 40 divides by its implied decimals). A value
// that is not a number gives a word whose number is not valid; a record that lacks fields it needs
// (types 27 and 34) gives the fields it has and is noted; a header that does not convert (type 42)
// ends the read with a TRecorderFileError.

#include "model/SurveyRecords.h"
#include "recorder/LineFormat.h"

#include <memory>
#include <string_view>

namespace pelmora {

// The reader of one of the format types above; nullptr for any other type.
std::unique_ptr<TLineFormat> MakeOtherLineFormatB(int formatType, int subtype);

// A packed angle of format type 40 (optional sign, three digits of degrees, two of minutes, two of
// seconds, then decimals of seconds) in gon; not valid when it is not one.
TOptReal PackedDmsToGon(std::string_view text);

}  // namespace pelmora
