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

// The layout of the last CSV line parsed; the CSV writer follows it.
extern int gCsvLayout;

// Reads a point list with one point a line: number, X, Y, then Z and a code as the layout says.
// Blank lines are passed over; any other line that does not fit cancels the import.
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

    TCsvImportOptions mOptions;
    CSurveyRecord mRecord;
};

}  // namespace movrel
