#pragma once

// The GPS survey file (format type 50): lines of fields separated by "|" ("#" stands for a blank inside
// a field), read after the line whose first field is "!BEGINSURVEY". A line of 3 fields and more is a
// point (name, X, Y, Z) for the coordinate table; one of 14 and more is also a station with its
// heights (fields 4, 5), description (7), latitude and longitude (10, 11, degrees, minutes and seconds)
// and two further values (13, 15), handed to StoreStation. Names longer than the tables hold are cut,
// and noted in `names`.

#include "recorder/FormatRegistry.h"

namespace pelmora {

class TShortenedNames;

void ImportGPSSurvey(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                     TShortenedNames& names, const std::function<void()>& afterLine);

}  // namespace pelmora
