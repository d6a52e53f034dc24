#pragma once

// The exchange file of the handheld field software (format type 47): one comma-separated file of
// sections, each line led by its tag:
//   "[LOC]" a point, "[TPS]" a total-station observation, "[REF]" the GPS reference station,
//   "[GPS]" a GPS station, "[BSL]" a baseline from the reference and "[CFT]" the values that complete it.
// Lines with another tag ("[JOB]" among them) or with fewer fields than their section needs give
// nothing. Points go to the coordinate table and observations to the field book through the record
// sinks; stations and baselines (rows of kind 2) are handed to the sinks too, which keep none of them.
// Values are read with a decimal point; a blank one is not valid, and so is a field that holds
// something other than a number, which is noted with its line (as is a line too short for its section).
// A point whose easting or northing is blank is not stored (no position is made up): it is noted, and
// its height goes to the point of the same name, as in the files read through data words.

#include "recorder/LineFormat.h"
#include "recorder/RecordAssembler.h"

#include <functional>

namespace pelmora {

class TLineSource;
class TReadNotes;

// Reads the whole of `source`, counting points, measures, baselines (auxiliary rows) and stations in
// `counts` as they are stored, noting the lines it cannot read whole, and calls `afterLine` after each line.
void ReadFieldExchangeFile(const TFormatSetup& setup, TLineSource& source, TAssemblyCounts& counts,
                           TReadNotes& notes, const std::function<void()>& afterLine);

}  // namespace pelmora
