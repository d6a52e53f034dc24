#pragma once

// The keyword and labelled recorder formats: lines whose values are known by a label or keyword
// written beside them, not by their place. One label or keyword per line or item (format types 1,
// 3, 5, 26, 45; KeywordFormat.cpp), comma-separated records named by their first field (17, 19, 28,
// 29 and 35; KeywordRecordFormat.cpp) and blocks of one field per line (18; KeywordBlockFormat.cpp).
// Each reader maps its vocabulary to data words by a table; keywords a table does not list give no
// word, and a value that is not a number gives a word whose number is not valid.

#include "recorder/DeclaredUnits.h"
#include "recorder/LineFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

// A reader that takes one line per call.
class TKeywordLineFormat : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line given without its line end, with their numbers.
    void ParseLine(std::string_view line, TDataWords& words);

protected:
    // Appends the words of the line; their numbers are set afterwards, and turned into gon and metres
    // from the units the file has declared so far.
    virtual void AddLineWords(std::string_view line, TDataWords& words) = 0;

    TDeclaredUnits mUnits;  // set by the readers whose files declare their units

private:
    std::string mLine;  // reused from line to line
};

// The reader of a format type of this family; nullptr for any other type.
std::unique_ptr<TLineFormat> MakeKeywordFormat(int formatType, int subtype);

// The readers of each source file; nullptr for a type the file does not read.
std::unique_ptr<TLineFormat> MakeKeywordLineFormat(int formatType, int subtype);
std::unique_ptr<TLineFormat> MakeKeywordRecordFormat(int formatType, int subtype);
std::unique_ptr<TLineFormat> MakeKeywordBlockFormat(int formatType, int subtype);

}  // namespace pelmora
