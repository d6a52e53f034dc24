#include "recorder/SdrFormat.h"

#include "model/SurveyRecords.h"
#include "recorder/FieldNumber.h"
#include "recorder/FileText.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/PointIdText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace pelmora {
namespace {

// ---- The record table ----

// What a field holds. Ids lose their leading zeros (recorders write "00000031" for point 31; the
// station of an SC record 73 too, so that it matches the station of the observations); a value must
// be a number or blank; a code may be missing at the end of the line; an unused field is read but
// not checked; a mark is a word of a fixed text that the line does not hold (999 ends a record, 998
// tells what it is).
enum class TFieldKind : std::uint8_t { Id, Code, Value, Unused, Mark };

enum class TFieldRule : std::uint8_t {
    Always,
    NotInSubtypes2And3,  // the word is not given in subtypes 2 and 3
    StationPointWhenFD,  // the point id is a station point's (342) when columns 3-4 are "FD"
};

constexpr int kLineEnd = std::numeric_limits<int>::max();

// Columns of a field, 1-based and inclusive, counted from the first non-blank character of the line.
struct TColumns
{
    int First = 0;
    int Last = 0;
};

struct TSdrField
{
    std::int16_t Index = 0;  // 0: no further field
    TFieldKind Kind = TFieldKind::Mark;
    TColumns Narrow{};  // SDR2x
    TColumns Wide{};    // SDR33 and SC
    std::string_view Text{};  // of a mark
    TFieldRule Rule = TFieldRule::Always;
};

constexpr TSdrField Id(int index, TColumns narrow, TColumns wide, TFieldRule rule = TFieldRule::Always)
{
    return {static_cast<std::int16_t>(index), TFieldKind::Id, narrow, wide, {}, rule};
}
constexpr TSdrField Value(int index, TColumns narrow, TColumns wide)
{
    return {static_cast<std::int16_t>(index), TFieldKind::Value, narrow, wide};
}
constexpr TSdrField Code(int index, TColumns narrow, TColumns wide)
{
    return {static_cast<std::int16_t>(index), TFieldKind::Code, narrow, wide};
}
constexpr TSdrField Unused(int index, TColumns narrow, TColumns wide)
{
    return {static_cast<std::int16_t>(index), TFieldKind::Unused, narrow, wide};
}
constexpr TSdrField Mark(int index, std::string_view text = {}, TFieldRule rule = TFieldRule::Always)
{
    return {static_cast<std::int16_t>(index), TFieldKind::Mark, {}, {}, text, rule};
}
// SC records are read with 16-character fields only.
constexpr TSdrField ScId(int index, TColumns columns)
{
    return Id(index, columns, columns);
}
constexpr TSdrField ScValue(int index, TColumns columns)
{
    return Value(index, columns, columns);
}
constexpr TSdrField ScCode(int index, TColumns columns)
{
    return Code(index, columns, columns);
}

constexpr std::int16_t kEndOfRecord = 999;
constexpr std::int16_t kRecordKind = 998;
constexpr int kScSubtype = 5;

// Record types: the two digits of columns 1-2; a letter and a digit give (letter - 64) * 100 + digit.
constexpr int kHeaderRecord = 0;
constexpr int kC6 = 306;
constexpr int kD6 = 406;
constexpr int kD9 = 409;
constexpr int kE0 = 500;

struct TSdrRecord
{
    int Type;
    bool ScOnly;
    std::array<TSdrField, 8> Fields;
};

constexpr TSdrRecord kRecords[] = {
    // Station: a known point with its position, the instrument height and a code.
    {2, false,
     {Id(242, {5, 8}, {5, 20}), Value(81, {9, 18}, {21, 36}), Value(82, {19, 28}, {37, 52}),
      Value(83, {29, 38}, {53, 68}), Value(43, {39, 48}, {69, 84}), Code(271, {49, kLineEnd}, {85, kLineEnd})}},
    // Target height, a record of its own.
    {3, false,
     {Mark(kEndOfRecord, {}, TFieldRule::NotInSubtypes2And3), Value(44, {5, kLineEnd}, {5, kLineEnd}),
      Mark(kEndOfRecord)}},
    {5, false, {Unused(206, {5, 14}, {5, 20}), Unused(203, {15, 24}, {21, 36})}},
    // Backsight: its observation carries the orientation and is held until the next observation.
    {7, false,
     {Id(42, {5, 8}, {5, 20}), Id(11, {9, 12}, {21, 36}), Value(221, {13, 22}, {37, 52}),
      Value(21, {23, 32}, {53, 68}), Mark(kEndOfRecord)}},
    // Coordinates of a point, or of a station point when derived as "FD".
    {8, false,
     {Id(11, {5, 8}, {5, 20}, TFieldRule::StationPointWhenFD), Value(81, {9, 18}, {21, 36}),
      Value(82, {19, 28}, {37, 52}), Value(83, {29, 38}, {53, 68}), Code(271, {39, kLineEnd}, {69, kLineEnd})}},
    // Observation: slope distance, vertical and horizontal angle.
    {9, false,
     {Id(42, {5, 8}, {5, 20}), Id(11, {9, 12}, {21, 36}), Value(31, {13, 22}, {37, 52}),
      Value(22, {23, 32}, {53, 68}), Value(21, {33, 42}, {69, 84}), Code(271, {43, kLineEnd}, {85, kLineEnd})}},
    // Reduced observation: horizontal angle, horizontal distance, height difference reduced by the heights.
    {11, false,
     {Id(42, {5, 8}, {5, 20}), Id(11, {9, 12}, {21, 36}), Value(21, {13, 22}, {37, 52}),
      Value(32, {23, 32}, {53, 68}), Value(233, {33, 42}, {69, 84}), Code(271, {43, kLineEnd}, {85, kLineEnd})}},
    {15, false, {Id(42, {5, 8}, {5, 20}), Value(43, {69, 78}, {117, 132})}},
    // Observation with the target height.
    {16, false,
     {Id(42, {5, 8}, {5, 20}), Id(11, {9, 12}, {21, 36}), Value(31, {13, 22}, {37, 52}),
      Value(22, {23, 32}, {53, 68}), Value(21, {33, 42}, {69, 84}), Value(44, {43, 52}, {85, 100}),
      Code(271, {53, 68}, {101, 116})}},
    {57, true, {ScValue(44, {5, 20})}},
    {59, true,
     {ScValue(631, {23, 38}), ScValue(632, {39, 54}), ScValue(633, {55, 70}), ScValue(634, {71, 86}),
      ScValue(635, {87, 102}), ScValue(636, {103, 118})}},
    // Station position: latitude and longitude in degrees, height.
    {66, true,
     {Mark(kRecordKind, "1"), ScId(11, {5, 20}), ScValue(581, {21, 36}), ScValue(582, {37, 52}),
      ScValue(583, {53, 68}), ScCode(71, {69, 84})}},
    {67, true,
     {Mark(kRecordKind, "2"), ScId(11, {5, 20}), ScValue(681, {21, 36}), ScValue(682, {37, 52}),
      ScValue(683, {53, 68}), ScCode(71, {69, 84})}},
    {68, true,
     {Mark(kRecordKind, "1"), ScId(11, {5, 20}), ScValue(581, {21, 36}), ScValue(582, {37, 52}),
      ScValue(583, {53, 68}), ScCode(71, {69, 84})}},
    // Point.
    {69, true,
     {ScId(11, {5, 20}), ScValue(81, {21, 36}), ScValue(82, {37, 52}), ScValue(83, {53, 68}),
      ScCode(71, {69, 84})}},
    // Reduced observation; the station, in columns after the point's, is given first.
    {70, true,
     {ScId(42, {21, 36}), ScId(11, {5, 20}), ScValue(21, {37, 52}), ScValue(32, {53, 68}), ScValue(33, {69, 84}),
      ScCode(71, {85, 100})}},
    // A point that is also the station.
    {73, true, {ScId(542, {5, 20})}},
    // Target height and prism constant in millimetres.
    {77, true, {Mark(kEndOfRecord), ScValue(44, {5, 20}), ScValue(30, {21, 36})}},
    {kC6, true, {ScValue(684, {8, 23})}},
    {kD6, true, {}},  // its words (700 to 707) mean nothing to the record assembly
    // Observation.
    {kD9, true,
     {ScId(42, {5, 20}), ScId(11, {21, 36}), ScValue(31, {37, 52}), ScValue(22, {53, 68}), ScValue(21, {69, 84}),
      ScCode(71, {85, 100})}},
    {kE0, true, {ScValue(43, {21, 36})}},
};

const TSdrRecord* FindRecord(int type)
{
    for (const TSdrRecord& record : kRecords)
        if (record.Type == type)
            return &record;
    return nullptr;
}

// ---- Reading a line ----

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The framing of a file sent over a serial line: a line of STX in front, and ETX with a checksum (or
// EOT, or the old end-of-file mark) behind the records. It is no record, least of all a header.
// A trailer whose ETX was taken off leaves its five checksum digits alone on the line.
bool IsFraming(std::string_view record)
{
    constexpr std::string_view kFramingCharacters = "\x02\x03\x04\x1a";
    constexpr std::size_t kChecksumDigits = 5;
    if (record.empty())
        return false;
    const bool checksum = TrimBlanks(record).size() <= kChecksumDigits &&
                          TrimBlanks(record).find_first_not_of("0123456789") == std::string_view::npos;
    return checksum || kFramingCharacters.find(record.front()) != std::string_view::npos;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

// The record type of columns 1-2 (two digits, or a letter and a digit); -1 for a line that has none.
int RecordType(std::string_view record)
{
    if (record.size() < 2 || !IsDigit(record[1]))
        return -1;
    if (IsDigit(record[0]))
        return (record[0] - '0') * 10 + (record[1] - '0');
    return (static_cast<unsigned char>(record[0]) - 64) * 100 + (record[1] - '0');
}

// Columns of the record, cut where it ends.
std::string_view Columns(std::string_view record, TColumns columns)
{
    const auto first = static_cast<std::size_t>(columns.First - 1);
    if (first >= record.size())
        return {};
    const std::size_t width =
        columns.Last == kLineEnd ? record.size() : static_cast<std::size_t>(columns.Last - columns.First + 1);
    return record.substr(first, width);
}

// A value field that begins after the end of the line gives no word, and the line is noted: the record
// was cut short. A code there is a blank one (recorders leave a blank code out); other fields give none.
void ReadField(std::string_view record, const TSdrField& field, bool wide, TDataWords& words)
{
    const TColumns columns = wide ? field.Wide : field.Narrow;
    if (static_cast<std::size_t>(columns.First) > record.size() && field.Kind != TFieldKind::Code) {
        if (field.Kind == TFieldKind::Value)
            words.Note(TLineTrouble::OddValue, "record SDR \"" + ShownInMessage(record.substr(0, 2)) +
                                                   "\" che finisce alla colonna " + std::to_string(record.size()) +
                                                   ", prima della colonna " + std::to_string(columns.First));
        return;
    }
    TDataWord& word = words.Append();
    word.Index = field.Index;
    std::string_view text = Columns(record, columns);
    if (field.Kind == TFieldKind::Id)
        text = WithoutLeadingZeros(text);
    word.Text.assign(TrimBlanks(text));
    word.Number = FieldNumber(word.Text);
}

}  // namespace

TSdrLineFormat::TSdrLineFormat(int subtype, TAssemblySettings& settings)
    : mSubtype(subtype)
    , mSettings(settings)
{
}

std::unique_ptr<TLineFormat> TSdrLineFormat::Make(const TFormatSetup& setup, TAssemblySettings& settings)
{
    return std::make_unique<TSdrLineFormat>(setup.Subtype, settings);
}

bool TSdrLineFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mLine))
        return false;
    ParseLine(mLine, words);
    return true;
}

void TSdrLineFormat::ParseLine(std::string_view line, TDataWords& words)
{
    const std::string_view record = TrimLeft(line);
    if (IsFraming(record))
        return;
    RefuseBinaryLine(record, "SDR");
    if (Columns(record, {3, 4}) == "MC")
        return;  // computed by the recorder: read from the observations instead
    const int type = RecordType(record);
    if (type == kHeaderRecord) {
        ReadHeader(record);
        return;
    }
    const TSdrRecord* entry = FindRecord(type);
    if (!entry || (entry->ScOnly && mSubtype != kScSubtype))
        return;
    const bool wide = mSubtype % 2 != 0;
    const bool derivedStation = Columns(record, {3, 4}) == "FD";
    for (const TSdrField& field : entry->Fields) {
        if (field.Index == 0)
            break;
        if (field.Rule == TFieldRule::NotInSubtypes2And3 && (mSubtype == 2 || mSubtype == 3))
            continue;
        if (field.Kind == TFieldKind::Mark) {
            TDataWord& word = words.Append();
            word.Index = field.Index;
            word.Text.assign(field.Text);
            word.Number = FieldNumber(field.Text);
            continue;
        }
        const int first = words.Count();
        ReadField(record, field, wide, words);
        if (words.Count() > first && field.Rule == TFieldRule::StationPointWhenFD && derivedStation)
            words[first].Index = 342;
    }
}

// Column 41 gives the angle unit, column 45 the order of the coordinates (1: northing first) and
// columns 5-8 the version, which corrects the subtype of the data format.
void TSdrLineFormat::ReadHeader(std::string_view record)
{
    mSettings.AngleUnit = Columns(record, {41, 41}) == "1" ? TFileAngleUnit::Degrees : TFileAngleUnit::Gon;
    mSettings.AxisSwap = Columns(record, {45, 45}) == "1";
    const std::string_view version = Columns(record, {5, 8});
    if (version == "SDR3") {
        if (mSubtype == 0 || mSubtype == 2)
            ++mSubtype;
    } else if (version == "SDR2") {
        if (mSubtype == 1 || mSubtype == 3)
            --mSubtype;
    } else if (version == "SC V") {
        mSubtype = kScSubtype;
    }
}

void RegisterSdrFormats(std::vector<TLineFormatEntry>& table)
{
    table.push_back({7, &TSdrLineFormat::Make});
}

}  // namespace pelmora
