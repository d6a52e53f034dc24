#pragma once

#include "companion/FormatReader.h"

#include <string>

namespace movrel {

// Column layouts of a CSV point list.
enum TCsvLayout : int { kCsvPnXYCode = 0, kCsvPnXYZCode = 1, kCsvPnXY = 2, kCsvPnXYZ = 3 };

// The choices of the "CSV Import Options" dialog.
struct TCsvImportOptions
{
    std::string Separator = ",";  // "\t" typed as backslash and t stands for a TAB
    bool InvertXY = false;        // exchange the X and Y columns
    int Layout = kCsvPnXYCode;
};

// Reads a point list with one point a line: name, X, Y, then Z and a code as the layout says.
// Blank lines are passed over; any other line that does not fit cancels the import. A name is kept
// whole: a whole number as the point's number, any other text as its description (number 0). An empty
// value is absent, as is one that holds no number (counted and told).
class CCsvReader : public CFormatReader
{
public:
    CCsvReader(const QString& inputPath, CSurveyData& data, TCsvImportOptions options);

    // The separator with each backslash-t turned into a TAB.
    static std::string EffectiveSeparator(std::string_view typed);

protected:
    int ReadRecords() override;
    int WrongFormatResult() const override { return kReadNotCsv; }

private:
    int ParseCsvLine(std::string_view line, std::string_view separator);
    void SetName(std::string_view name);

    TCsvImportOptions mOptions;
    CSurveyRecord mRecord;
};

}  // namespace movrel
