#pragma once

// The fields of one line of a side-importer file, numbered from 1 and trimmed of blanks.

#include "model/SurveyRecords.h"
#include "recorder/FieldSplit.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TSideImportFields
{
public:
    // Cuts the line at each `separator`; `blankStandIn` in a field comes out as a blank (the files
    // write a blank inside a field that way), before the field is trimmed.
    void Split(std::string_view line, char separator, char blankStandIn)
    {
        constexpr int kMaxFields = 99;
        SplitFields(line, separator, mFields, kMaxFields);
        for (std::string& field : mFields) {
            std::replace(field.begin(), field.end(), blankStandIn, ' ');
            field = std::string(TrimBlanks(field));
        }
    }

    int Count() const { return static_cast<int>(mFields.size()); }
    bool Has(int number) const { return number >= 1 && number <= Count(); }
    // Field `number`, or the empty text when the line has fewer.
    std::string_view operator[](int number) const
    {
        return Has(number) ? std::string_view(mFields[static_cast<std::size_t>(number - 1)]) : std::string_view();
    }

private:
    std::vector<std::string> mFields;
};

}  // namespace pelmora
