#pragma once

#include "companion/FormatReader.h"

#include <string>

namespace movrel {

// Reads a DC1-Z file: tagged lines ("TAG:value") after an "ENQ:DC1" line, or the point-list
// variant whose first line names the job and whose lines are "NNNN  code:X:Y:Z:". A file whose first
// lines hold no record (a lone line, a name line without point lines, lines of other text) is refused
// before more than its first piece is loaded: it is no survey job. The opening line alone is an empty job.
class CDc1zReader : public CFormatReader
{
public:
    using CFormatReader::CFormatReader;

    // No DC1-Z first line ("ENQ:DC1" or a job's name) comes near this length.
    static constexpr qsizetype kMaxFirstLine = 64 * 1024;
    // The first lines on which the file's form is judged: one of them must begin a record.
    static constexpr int kJudgedLines = 64;

protected:
    int ReadRecords() override;
    int WrongFormatResult() const override { return kReadNotDc1z; }
    bool HeadHasFormat(std::string_view head, bool wholeFile) const override;

private:
    enum class TMode { Tagged, PointList };

    int ReadTagged();
    int ReadPointList(const std::string& nameLine);
    // Gathers one record from the lines up to the next record-starting tag; false at the end.
    bool ParseTaggedRecord();
    bool StartRecord(std::string_view tag, std::string_view value);
    void SetIdentity(const TSurveyField& field, std::string_view value);
    void AddPointListHeader(std::string_view firstLine);
    void ParsePointLine(std::string_view line);

    CSurveyRecord mRecord;
    std::string mPendingLine;
    bool mHasPendingLine = false;
    TMode mMode = TMode::Tagged;
};

}  // namespace movrel
