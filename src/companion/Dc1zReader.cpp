#include "companion/Dc1zReader.h"

#include "companion/NumberText.h"
#include "companion/SurveyFields.h"

namespace movrel {

namespace {

constexpr std::string_view kTaggedFirstLine = "ENQ:DC1";
constexpr int kShapeSampleLines = 64;

struct TTaggedLine
{
    std::string_view Tag;
    std::string_view Value;
};

// "TAG:value": the tag is the first three characters, the value begins at the fifth.
TTaggedLine SplitTagged(std::string_view line)
{
    return {line.substr(0, 3), line.size() > 4 ? line.substr(4) : std::string_view{}};
}

// The DC1-Z tag that starts a record of each kind.
int KindStartedBy(std::string_view tag)
{
    if (tag == "STL")
        return kJobHeader;
    if (tag == "STA")
        return kStation;
    if (tag == "PPT")
        return kPoint;
    return -1;
}

// The next ':'-terminated field of a point line; empty once a ':' is missing.
std::string_view NextColonField(std::string_view& rest, bool& complete)
{
    const std::size_t colon = complete ? rest.find(':') : std::string_view::npos;
    if (colon == std::string_view::npos) {
        complete = false;
        return {};
    }
    std::string_view field = rest.substr(0, colon);
    rest.remove_prefix(colon + 1);
    return field;
}

}  // namespace

int CDc1zReader::ReadRecords()
{
    if (OpenInput() != kReadOk)
        return kReadOpenFailed;
    std::string_view line;
    const int first = ReadLine(line);
    if (first != kLineRead)
        return first == kLineEnd ? kReadEmptyFile : kReadFileError;

    int result = kReadNotDc1z;
    if (line == kTaggedFirstLine) {
        mMode = TMode::Tagged;
        result = ReadTagged();
    } else if (line.size() > 6) {
        mMode = TMode::PointList;
        result = ReadPointList(line);
    }
    if (result != kReadOk)
        return result;
    return CloseInput() == kReadOk ? kReadOk : kReadCloseFailed;
}

// The opening line alone, or with blank lines, is an empty job; other lines that give no record make
// it a file of another kind.
int CDc1zReader::ReadTagged()
{
    while (ParseTaggedRecord()) {
    }
    if (mData.GetSize() > 0)
        return kReadOk;
    return mLinesOutsideRecords > 0 ? kReadNotDc1z : kReadEmptyFile;
}

// The name line becomes the job header once a point line follows it (the line stays in the loaded
// file, so no copy of it is made before then). Without a point line of the list's shape the file is no
// point list.
int CDc1zReader::ReadPointList(std::string_view nameLine)
{
    bool headerAdded = false;
    std::string_view line;
    while (ReadLine(line) == kLineRead) {
        if (line.size() <= 5)
            continue;  // gives no record
        if (!headerAdded) {
            AddPointListHeader(nameLine);
            headerAdded = true;
        }
        ParsePointLine(line);
    }
    return PointListShapeFailed() ? kReadNotDc1z : kReadOk;
}

bool CDc1zReader::ParseTaggedRecord()
{
    std::string_view line;
    if (mHasPendingLine) {
        line = mPendingLine;
        mHasPendingLine = false;
    } else if (ReadLine(line) != kLineRead) {
        return false;
    }
    const TTaggedLine first = SplitTagged(line);
    if (!StartRecord(first.Tag, first.Value)) {
        // A line outside any record is passed over.
        if (!Trimmed(line).empty())
            ++mLinesOutsideRecords;
        return true;
    }

    const TFlagWord word = WordOfKind(mRecord.Kind);
    while (ReadLine(line) == kLineRead) {
        const TTaggedLine tagged = SplitTagged(line);
        if (KindStartedBy(tagged.Tag) >= 0) {
            mPendingLine.assign(line);
            mHasPendingLine = true;
            AddRecord(mRecord);
            return true;
        }
        const TSurveyField* field = FindSurveyField(tagged.Tag);
        if (field && field->Word == word && IsDc1zTag(*field))
            SetFieldFromText(mRecord, *field, tagged.Value);
    }
    AddRecord(mRecord);
    return false;
}

bool CDc1zReader::StartRecord(std::string_view tag, std::string_view value)
{
    const int kind = KindStartedBy(tag);
    if (kind < 0)
        return false;
    mRecord = CSurveyRecord{};
    mRecord.Kind = kind;
    SetFieldFromText(mRecord, *FindSurveyField(tag), value);
    return true;
}

// The job name stands from the seventh character on, followed by one closing character.
void CDc1zReader::AddPointListHeader(std::string_view firstLine)
{
    std::string_view name = firstLine.substr(6);
    name.remove_suffix(name.empty() ? 0 : 1);
    CSurveyRecord header;
    header.Kind = kJobHeader;
    SetFieldFromText(header, *FindSurveyField("STL"), name);
    AddRecord(header);
}

// "NNNN", two skipped characters, then "code:X:Y:Z:"; anything after the fourth ':' is ignored.
void CDc1zReader::ParsePointLine(std::string_view line)
{
    if (line.size() <= 5)
        return;
    CheckPointListShape(line);
    mRecord = CSurveyRecord{};
    mRecord.Kind = kPoint;
    mRecord.PPT = LeadingInt(line.substr(0, 4));
    std::string_view rest = line.size() > 6 ? line.substr(6) : std::string_view{};
    bool complete = true;
    mRecord.PPC = std::string(NextColonField(rest, complete));
    mRecord.RTX = LeadingReal(NextColonField(rest, complete));
    mRecord.RTY = LeadingReal(NextColonField(rest, complete));
    mRecord.RTZ = LeadingReal(NextColonField(rest, complete));
    mRecord.PointFlags = FieldMask({"PPT", "PPC", "RTX", "RTY", "RTZ"});
    AddRecord(mRecord);
}

// The number: four digits or blanks with at least one digit; the fields after it: at least one ':'.
// The first lines decide: when none of them has this shape the file is not a point list, and
// reading stops before a large file of another kind becomes millions of records.
void CDc1zReader::CheckPointListShape(std::string_view line)
{
    const std::string_view number = line.substr(0, 4);
    const bool numbered = number.find_first_not_of("0123456789 ") == std::string_view::npos
                          && number.find_first_of("0123456789") != std::string_view::npos;
    if (numbered && line.find(':', 6) != std::string_view::npos)
        ++mShapedPointLines;
    ++mPointLines;
    if (PointListShapeFailed() && mPointLines >= kShapeSampleLines)
        Stop(kReadNotDc1z);
}

bool CDc1zReader::PointListShapeFailed() const
{
    return mShapedPointLines == 0;
}

}  // namespace movrel
