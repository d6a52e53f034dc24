#include "companion/Dc1zReader.h"

#include "companion/NumberText.h"
#include "companion/SurveyFields.h"
#include "companion/TextLines.h"

namespace movrel {

namespace {

constexpr std::string_view kTaggedFirstLine = "ENQ:DC1";
// Any other first line of this length or less is no DC1-Z line.
constexpr std::size_t kMaxShortFirstLine = 6;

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

bool StartsTaggedRecord(std::string_view line)
{
    return KindStartedBy(SplitTagged(line).Tag) >= 0;
}

bool IsNotBlank(std::string_view line) { return !Trimmed(line).empty(); }

// Shorter lines of a point list give no record.
bool IsPointLine(std::string_view line) { return line.size() > 5; }

// "NNNN" (four digits or blanks, at least one digit), two characters, then fields that end with ':'.
bool HasPointLineShape(std::string_view line)
{
    const std::string_view number = line.substr(0, 4);
    const bool numbered = number.find_first_not_of("0123456789 ") == std::string_view::npos
                          && number.find_first_of("0123456789") != std::string_view::npos;
    return numbered && line.find(':', 6) != std::string_view::npos;
}

struct TLineSample
{
    int Counted = 0;
    bool Shaped = false;
};

// Looks for a line of the given shape among the first lines that count (the others are passed over).
TLineSample SampleLines(std::string_view lines, bool (*counts)(std::string_view), bool (*shaped)(std::string_view))
{
    TLineSample sample;
    std::string_view line;
    while (!sample.Shaped && sample.Counted < CDc1zReader::kJudgedLines && TakeLine(lines, line)) {
        if (counts(line)) {
            ++sample.Counted;
            sample.Shaped = shaped(line);
        }
    }
    return sample;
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

// The first line chooses the form; one of the first lines after it must then begin a record: a tagged
// line that starts one, or a point line of the list's shape. The first lines of a large file of another
// kind give none, and it is refused before it is loaded whole.
bool CDc1zReader::HeadHasFormat(std::string_view head, bool wholeFile) const
{
    std::string_view first;
    if (!TakeLine(head, first))
        return wholeFile;  // an empty file is told as such; a first line beyond the piece is no DC1-Z line
    if (first.size() > kMaxFirstLine)
        return false;
    if (first == kTaggedFirstLine) {
        const TLineSample sample = SampleLines(head, IsNotBlank, StartsTaggedRecord);
        return sample.Shaped || (sample.Counted == 0 && wholeFile);  // the opening line alone is an empty job
    }
    return first.size() > kMaxShortFirstLine && SampleLines(head, IsPointLine, HasPointLineShape).Shaped;
}

int CDc1zReader::ReadRecords()
{
    if (OpenInput() != kReadOk)
        return kReadOpenFailed;
    DecodeText();
    std::string_view line;
    const int first = ReadLine(line);
    if (first != kLineRead)
        return first == kLineEnd ? kReadEmptyFile : kReadFileError;

    int result = kReadNotDc1z;
    if (line == kTaggedFirstLine) {
        mMode = TMode::Tagged;
        result = ReadTagged();
    } else if (line.size() > kMaxShortFirstLine) {
        mMode = TMode::PointList;
        result = ReadPointList(std::string(line));
    }
    if (result != kReadOk)
        return result;
    return CloseInput() == kReadOk ? kReadOk : kReadCloseFailed;
}

// The opening line alone, or with blank lines, is an empty job (other first lines were refused as the
// file was loaded).
int CDc1zReader::ReadTagged()
{
    while (ParseTaggedRecord()) {
    }
    return mData.GetSize() > 0 ? kReadOk : kReadEmptyFile;
}

// The name line becomes the job header once a point line follows it; it is kept as a copy (of at most
// kMaxFirstLine characters), since a line read from a UTF-8 file lasts only until the next is read.
// Without a point line the file is no point list.
int CDc1zReader::ReadPointList(const std::string& nameLine)
{
    bool headerAdded = false;
    std::string_view line;
    while (ReadLine(line) == kLineRead) {
        if (!IsPointLine(line))
            continue;
        if (!headerAdded) {
            AddPointListHeader(nameLine);
            headerAdded = true;
        }
        ParsePointLine(line);
    }
    return headerAdded ? kReadOk : kReadNotDc1z;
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
    if (!StartRecord(first.Tag, first.Value))
        return true;  // a line outside any record is passed over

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
            SetField(mRecord, *field, tagged.Value);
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
    SetIdentity(*FindSurveyField(tag), value);
    return true;
}

// The tag that starts a record: a station or point without a number has the number 0, as the records
// name such points (by their name), where another empty value is absent.
void CDc1zReader::SetIdentity(const TSurveyField& field, std::string_view value)
{
    if (SetField(mRecord, field, value) != TFieldText::Taken && field.Id != "STL")
        SetFieldFromText(mRecord, field, "0");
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
    if (!IsPointLine(line))
        return;
    mRecord = CSurveyRecord{};
    mRecord.Kind = kPoint;
    SetIdentity(*FindSurveyField("PPT"), line.substr(0, 4));
    std::string_view rest = line.size() > 6 ? line.substr(6) : std::string_view{};
    bool complete = true;
    for (const char* id : {"PPC", "RTX", "RTY", "RTZ"})
        SetField(mRecord, *FindSurveyField(id), NextColonField(rest, complete));
    AddRecord(mRecord);
}

}  // namespace movrel
