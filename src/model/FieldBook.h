#pragma once

#include "model/RecordList.h"
#include "model/SurveyRecords.h"

#include <string>
#include <string_view>

namespace pelmora {

// The field book: the measures of the job, in the order added (App().FieldBook).
class TFieldBook : public TRecordList<TFieldBookRec>
{
public:
    // The description of the first row whose point name, trimmed, equals the trimmed `pointName`
    // (case counts), as stored with its trailing blanks. False when no row matches, and then
    // `description` is left as it was.
    bool DescriptionOf(std::string_view pointName, std::string& description) const;
};

}  // namespace pelmora
