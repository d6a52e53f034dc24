#pragma once

#include "companion/FormatReader.h"

#include <vector>

namespace movrel {

// Reads a measure file ("MEASURE DATA FILE"): a header that lists the column codes of station
// and point lines, then TAB-separated data lines ("S<number>" for a station, else a point). An empty
// value is absent, as is one that holds no number; data lines that cannot be read are told.
class CMeasureFileReader : public CFormatReader
{
public:
    using CFormatReader::CFormatReader;

    // Column lists longer than this are not a measure file's.
    static constexpr int kMaxColumns = 256;

protected:
    int ReadRecords() override;
    int WrongFormatResult() const override { return kReadNotMeasureFile; }
    // The first line says "MEASURE DATA FILE".
    bool HeadHasFormat(std::string_view head, bool wholeFile) const override;

private:
    int ReadHeader();
    int SkipLines(int count);
    int ReadColumnCodes(std::vector<int>& codes);
    void ParseMeasureLine(std::string_view line);
    void SetColumn(int code, std::string_view field);

    TCounted mUnreadLines;  // data lines that gave no record, the first by its number
    std::vector<int> mStationColumns;
    std::vector<int> mPointColumns;
    CSurveyRecord mRecord;
};

}  // namespace movrel
