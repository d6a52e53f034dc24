#pragma once

#include "companion/FormatReader.h"

#include <string>

namespace movrel {

// Reads a DC1-Z file: tagged lines ("TAG:value") after an "ENQ:DC1" line, or the point-list
// variant whose first line names the job and whose lines are "NNNN  code:X:Y:Z:". A file that gives
// no record (a lone line, a name line without point lines, the opening line alone) is refused: it is
// no survey job.
class CDc1zReader : public CFormatReader
{
public:
    using CFormatReader::CFormatReader;

    // No DC1-Z first line ("ENQ:DC1" or a job's name) comes near this length.
    static constexpr qsizetype kMaxFirstLine = 64 * 1024;

protected:
    int ReadRecords() override;
    int WrongFormatResult() const override { return kReadNotDc1z; }
    qsizetype MaxFirstLineLength() const override { return kMaxFirstLine; }

private:
    enum class TMode { Tagged, PointList };

    // kReadOk, or why the file gives no record.
    int ReadTagged();
    int ReadPointList(std::string_view nameLine);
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
    int mLinesOutsideRecords = 0;  // tagged lines that start no record and belong to none
};

}  // namespace movrel
