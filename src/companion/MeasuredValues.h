#pragma once

// The measured values of a record (coordinates, angles, distances) that an output leaves out because its
// lines write others in their place: counted by record and told, so that no value goes without a word.

#include "companion/ConvertNotices.h"
#include "companion/SurveyRecord.h"

#include <string>
#include <vector>

namespace movrel {

// The values a record's line writes, by member.
using TWrittenValues = std::vector<double CSurveyRecord::*>;

// Counts the record, by `name` and the values it has that are not written, when there are any.
void CountValuesLeftOut(const CSurveyRecord& record, const std::string& name, const TWrittenValues& written,
                        TCounted& leftOut);

// The notice of the records counted, whose values the lines of a format cannot write: `line` names them
// for one record, `lines` for several; empty for none.
QString ValuesLeftOutNotice(const TCounted& leftOut, const char* line, const char* lines);

}  // namespace movrel
