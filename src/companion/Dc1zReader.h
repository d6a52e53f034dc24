#pragma once

#include "companion/FormatReader.h"

#include <string>

namespace movrel {

// Reads a DC1-Z file: tagged lines ("TAG:value") after an "ENQ:DC1" line, or the point-list
// variant whose first line names the job and whose lines are "NNNN  code:X:Y:Z:".
class CDc1zReader : public CFormatReader
{
public:
    using CFormatReader::CFormatReader;

protected:
    int ReadRecords() override;
    int WrongFormatResult() const override { return kReadNotDc1z; }

private:
    enum class TMode { Tagged, PointList };

    void ReadTagged();
    // Gathers one record from the lines up to the next record-starting tag; false at the end.
    bool ParseTaggedRecord();
    bool StartRecord(std::string_view tag, std::string_view value);
    void AddPointListHeader(std::string_view firstLine);
    void ParsePointLine(std::string_view line);
    // A file whose point lines never look like "NNNN  code:X:Y:Z:" is no point list.
    void CheckPointListShape(std::string_view line);
    bool PointListShapeFailed() const;

    CSurveyRecord mRecord;
    std::string mPendingLine;
    bool mHasPendingLine = false;
    TMode mMode = TMode::Tagged;
    int mPointLines = 0;
    int mShapedPointLines = 0;
};

}  // namespace movrel
