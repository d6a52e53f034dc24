#include "companion/MeasureFileReader.h"

#include "companion/NumberText.h"
#include "companion/SurveyFields.h"
#include "companion/TextLines.h"

#include <array>
#include <string>

namespace movrel {

namespace {

constexpr std::string_view kFirstLine = "MEASURE DATA FILE";
constexpr std::string_view kHeaderEnd = "******";

// The field each column code fills, in a station line and in a point line.
struct TMeasureColumn
{
    std::string_view StationField;
    std::string_view PointField;
};

constexpr std::array<TMeasureColumn, 24> kColumns{{
    {"STS", "PPD"}, {"PPH", "PPH"}, {"PSM", "PSM"}, {"INH", "INH"}, {"RTH", "RTH"}, {"RTV", "RTV"},
    {"RTD", "RTD"}, {"HOR", "HOR"}, {"VER", "VER"}, {"RTX", "RTX"}, {"RTY", "RTY"}, {"RTZ", "RTZ"},
    {"STC", "PPC"}, {"MEM", "MEM"}, {"SP", "SP"},   {"DAT", "DAT"}, {"TIM", "TIM"}, {"PRS", "PRS"},
    {"PPM", "PPM"}, {"TMP", "TMP"}, {"LN", "LN"},   {"BSPN", "BSPN"}, {"BSHA", "BSHA"}, {"TYPE", "TYPE"},
}};

bool HasDigit(std::string_view text)
{
    return text.find_first_of("0123456789") != std::string_view::npos;
}

bool HasControlCharacter(std::string_view line)
{
    for (const char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f')
            return true;
    return false;
}

// The result of a header line that is missing.
int HeaderLineMissing(int lineResult) { return lineResult == kLineEnd ? kReadEmptyFile : kReadFileError; }

}  // namespace

// An empty file is told as such; a first line beyond the piece is none of ours.
bool CMeasureFileReader::HeadHasFormat(std::string_view head, bool wholeFile) const
{
    std::string_view first;
    return TakeLine(head, first) ? first == kFirstLine : wholeFile;
}

int CMeasureFileReader::ReadRecords()
{
    if (OpenInput() != kReadOk)
        return kReadOpenFailed;
    DecodeText();
    const int header = ReadHeader();
    if (header != kReadOk)
        return header;
    std::string_view line;
    while (ReadLine(line) == kLineRead)
        ParseMeasureLine(line);
    Tell(CountedSentence(mUnreadLines.Count(),
                         "1 line could not be read (no TAB between its values, or characters that are no text) and "
                         "gave no record: line %1.",
                         "%1 lines could not be read (no TAB between their values, or characters that are no text) "
                         "and gave no record; the first is line %2.",
                         QString::fromLatin1(mUnreadLines.First())));
    return CloseInput() == kReadOk ? kReadOk : kReadCloseFailed;
}

int CMeasureFileReader::ReadHeader()
{
    std::string_view line;
    // The first line was judged as the file was loaded.
    if (const int result = SkipLines(5); result != kReadOk)
        return result;
    if (const int result = ReadColumnCodes(mStationColumns); result != kReadOk)
        return result;
    if (const int result = SkipLines(1); result != kReadOk)
        return result;
    if (const int result = ReadColumnCodes(mPointColumns); result != kReadOk)
        return result;
    for (;;) {
        if (const int result = ReadLine(line); result != kLineRead)
            return HeaderLineMissing(result);
        if (line == kHeaderEnd)
            return kReadOk;
    }
}

int CMeasureFileReader::SkipLines(int count)
{
    std::string_view line;
    for (int i = 0; i < count; ++i)
        if (const int result = ReadLine(line); result != kLineRead)
            return HeaderLineMissing(result);
    return kReadOk;
}

// A count line, then one code a line.
int CMeasureFileReader::ReadColumnCodes(std::vector<int>& codes)
{
    std::string_view line;
    if (const int result = ReadLine(line); result != kLineRead)
        return HeaderLineMissing(result);
    const int count = LeadingInt(line);
    if (count < 0 || count > kMaxColumns)
        return kReadNotMeasureFile;
    codes.clear();
    for (int i = 0; i < count; ++i) {
        if (const int result = ReadLine(line); result != kLineRead)
            return HeaderLineMissing(result);
        codes.push_back(LeadingInt(line));
    }
    return kReadOk;
}

void CMeasureFileReader::ParseMeasureLine(std::string_view line)
{
    if (line.empty() || line.front() == 'C')
        return;
    std::size_t tab = line.find('\t');
    // A data line is TAB-separated text: one without a TAB, or with control characters (binary data
    // in the file), gives no record and is told.
    if (tab == std::string_view::npos || HasControlCharacter(line)) {
        mUnreadLines.Add(std::to_string(LineNumber()));
        return;
    }

    // The kind letter and the number; a line that starts with its TAB is a point without a number.
    // The number field is the record's own: without a number it is 0, and the name column names it.
    const std::string_view first = line.substr(0, tab);
    const bool station = first.starts_with('S');
    mRecord = CSurveyRecord{};
    mRecord.Kind = station ? kStation : kPoint;
    const TSurveyField& number = *FindSurveyField(station ? "STA" : "PPT");
    if (SetField(mRecord, number, first.empty() ? first : first.substr(1)) != TFieldText::Taken)
        SetFieldFromText(mRecord, number, "0");

    // Each code takes the next field; the last code takes the rest of the line. A line with
    // fewer fields fills the first codes and gives the rest of the line to the code it ends at.
    const std::vector<int>& codes = station ? mStationColumns : mPointColumns;
    std::string_view rest = line.substr(tab + 1);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool last = i + 1 == codes.size();
        tab = last ? std::string_view::npos : rest.find('\t');
        SetColumn(codes[i], rest.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        rest.remove_prefix(tab + 1);
    }
    AddRecord(mRecord);
}

void CMeasureFileReader::SetColumn(int code, std::string_view field)
{
    if (code < 0 || code >= static_cast<int>(kColumns.size()))
        return;
    const bool station = mRecord.Kind == kStation;
    const TMeasureColumn& column = kColumns[static_cast<std::size_t>(code)];
    SetField(mRecord, *FindSurveyField(station ? column.StationField : column.PointField), field);
    // The name column also gives the number when it is one. An empty name, or one without a digit,
    // counts as a number but gives none: the number of the first field stays.
    if (code == 0 && IsNumber(field) && HasDigit(field))
        SetField(mRecord, *FindSurveyField(station ? "STA" : "PPT"), field);
}

}  // namespace movrel
