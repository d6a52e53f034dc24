#include "recorder/OtherLineFormatsA.h"

#include "model/MessageTables.h"
#include "model/SurveyRecords.h"
#include "recorder/FieldNumber.h"
#include "recorder/FieldSplit.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

// Words: 11 point id, 21 horizontal and 22 vertical angle, 31 slope and 32 horizontal distance,
// 33 height difference, 42 station, 43 and 88 instrument height, 44 and 87 target height, 71 and 271
// code, 272 description, 81 easting, 82 northing, 83 height.
constexpr std::int16_t kPointId = 11;
constexpr std::int16_t kStation = 42;
constexpr std::int16_t kNote = 271;

// ---- Words ----

void AddWord(TDataWords& words, std::int16_t index, std::string_view text)
{
    TDataWord& word = words.Append();
    word.Index = index;
    word.Text.assign(TrimBlanks(text));
}

// Gives every word from position `first` on the number of its text.
void SetNumbers(TDataWords& words, int first)
{
    for (int i = first; i < words.Count(); ++i)
        words[i].Number = FieldNumber(words[i].Text);
}

// Field `Field` (from 1) of a split line gives word `Index`.
struct TFieldWord
{
    int Field;
    std::int16_t Index;
};

using TFields = std::vector<std::string>;

bool HasField(const TFields& fields, int field)
{
    return field >= 1 && field <= static_cast<int>(fields.size());
}

const std::string& Field(const TFields& fields, int field)
{
    return fields[static_cast<std::size_t>(field - 1)];
}

// The words of the fields the line holds; the fields it lacks give none.
void AddFieldWords(TDataWords& words, const TFields& fields, std::span<const TFieldWord> map)
{
    for (const TFieldWord& row : map)
        if (HasField(fields, row.Field))
            AddWord(words, row.Index, Field(fields, row.Field));
}

// The fields of a line separated by one or more blanks.
void SplitAtBlanks(std::string_view line, TFields& fields)
{
    fields.clear();
    for (;;) {
        line = TrimBlanks(line);
        if (line.empty())
            return;
        const std::size_t cut = std::min(line.find(' '), line.size());
        fields.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
    }
}

// Commas separate the fields of the comma formats; a line holding more keeps the rest in the last one.
constexpr int kMaxCommaFields = 99;

// A reader that takes one line per call; blank lines give nothing.
class TOneLineFormat : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (!source.ReadLine(mLine))
            return false;
        if (TrimBlanks(mLine).empty())
            return true;
        const int first = words.Count();
        AddLineWords(mLine, words);
        SetNumbers(words, first);
        return true;
    }

protected:
    virtual void AddLineWords(std::string_view line, TDataWords& words) = 0;

    TFields mFields;  // reused from line to line

private:
    std::string mLine;  // the same
};

// ---- Type 8: station line, measurement line and note line ----

// A line without the "- " some recorders put within its first four characters, trimmed.
std::string_view WithoutDashPrefix(std::string_view line)
{
    constexpr std::string_view kDash = "- ";
    constexpr std::size_t kDashWithin = 4;
    if (const std::size_t at = line.find(kDash); at != std::string_view::npos && at + kDash.size() <= kDashWithin)
        line.remove_prefix(at + kDash.size());
    return TrimBlanks(line);
}

// The observation fields after a point id: of a new station's first point, and of its second one.
constexpr TFieldWord kFirstSighting[] = {{4, 31}, {5, 22}, {6, 21}};
constexpr TFieldWord kSecondSighting[] = {{8, 44}, {9, 31}, {10, 22}, {11, 21}};
constexpr int kFirstPointField = 3;
constexpr int kSecondPointField = 7;
// An observation from the current station.
constexpr TFieldWord kObservation[] = {{1, 11}, {2, 44}, {3, 31}, {4, 22}, {5, 21}};
constexpr TFieldWord kStationHeights[] = {{1, 43}, {2, 44}};

class TStationBlockFormat : public TLineFormat
{
public:
    explicit TStationBlockFormat(int subtype)
        : mNoteAlways(subtype != 0)
    {
    }

    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (!source.ReadLine(mFirstLine))
            return false;
        std::string_view first = WithoutDashPrefix(mFirstLine);
        if (first.empty())
            return true;  // a blank line between blocks
        std::string_view measures;
        std::string_view note;
        if (first.front() == 'S') {  // an observation from the current station on one line
            measures = first.substr(1);
            first = mStation;
        } else {
            measures = ReadCleanLine(source, mMeasureLine);
            if (mNoteAlways || first == mStation)
                note = ReadCleanLine(source, mNoteLine);
        }
        SplitAtBlanks(measures, mFields);
        const int firstWord = words.Count();
        if (first != mStation) {
            mStation.assign(first);
            AddNewStation(words);
        } else {
            AddFieldWords(words, mFields, kObservation);
            AddWord(words, kNote, note);
        }
        SetNumbers(words, firstWord);
        return true;
    }

private:
    static std::string_view ReadCleanLine(TLineSource& source, std::string& line)
    {
        if (!source.ReadLine(line))
            line.clear();
        return WithoutDashPrefix(line);
    }

    void AddNewStation(TDataWords& words)
    {
        AddWord(words, kStation, mStation);
        AddFieldWords(words, mFields, kStationHeights);
        AddSighting(words, kFirstPointField, kFirstSighting);
        AddSighting(words, kSecondPointField, kSecondSighting);
    }

    // A point id sighted with its fields; an id that names the station itself gives nothing.
    void AddSighting(TDataWords& words, int pointField, std::span<const TFieldWord> map)
    {
        if (!HasField(mFields, pointField) || Field(mFields, pointField) == mStation)
            return;
        AddWord(words, kPointId, Field(mFields, pointField));
        AddFieldWords(words, mFields, map);
        AddWord(words, kNote, {});
    }

    bool mNoteAlways = false;  // subtype 0 reads a note line only after an observation
    std::string mStation;      // the station of the last station line
    std::string mFirstLine;
    std::string mMeasureLine;
    std::string mNoteLine;
    TFields mFields;
};

// ---- Type 9: records in fixed columns ----

constexpr int kToLineEnd = std::numeric_limits<int>::max();

struct TColumnWord
{
    std::int16_t Index;
    int First;  // from 1
    int Last;   // kToLineEnd: the rest of the line
};

constexpr TColumnWord kStationColumns[] = {{42, 11, 18}, {43, 26, 33}};
constexpr TColumnWord kObservationColumns[] = {{11, 3, 8},   {44, 11, 16}, {22, 18, 27},
                                               {21, 29, 38}, {31, 40, 49}, {271, 54, kToLineEnd}};

struct TColumnRecord
{
    std::string_view Start;  // what the line begins with
    std::span<const TColumnWord> Columns;
};

constexpr TColumnRecord kColumnRecords[] = {{"Num", kStationColumns}, {"P.", kObservationColumns}};

class TColumnRecordFormat : public TOneLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        for (const TColumnRecord& record : kColumnRecords)
            if (line.starts_with(record.Start))
                for (const TColumnWord& column : record.Columns)
                    AddWord(words, column.Index, LineColumns(line, column.First, column.Last));
    }
};

// ---- Type 12: fields separated by single blanks ----

struct TBlankFieldWord
{
    int Field;
    std::int16_t Index;
    std::int16_t IndexInSubtype0;
};

// Field 3 is not read; field 10 holds the rest of the line.
constexpr TBlankFieldWord kBlankFields[] = {{1, 42, 42}, {2, 11, 11}, {4, 271, 271}, {5, 43, 43}, {6, 44, 44},
                                            {7, 22, 33}, {8, 21, 21},   {9, 31, 32},   {10, 272, 272}};
constexpr int kBlankFieldCount = 10;

class TBlankFieldFormat : public TOneLineFormat
{
public:
    explicit TBlankFieldFormat(int subtype)
        : mSubtype0(subtype == 0)
    {
    }

protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitLine(line);
        for (const TBlankFieldWord& row : kBlankFields)
            if (HasField(mFields, row.Field))
                AddWord(words, mSubtype0 ? row.IndexInSubtype0 : row.Index, Field(mFields, row.Field));
    }

private:
    // Each blank ends a field, so two blanks in a row hold an empty one; after nine fields the rest
    // of the line is the tenth. The text after a "- " is the record.
    void SplitLine(std::string_view line)
    {
        while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ')
            line.remove_prefix(1);
        mText.assign(line);
        mText += ' ';
        std::string_view rest = mText;
        if (const std::size_t dash = rest.find("- "); dash != std::string_view::npos)
            rest.remove_prefix(dash + 2);
        SplitFields(rest, ' ', mFields, kBlankFieldCount - 1);
    }

    bool mSubtype0 = false;
    std::string mText;
};

// ---- Comma records: type 13 numbered, type 14 named ----

enum class TSubtypes : std::uint8_t { Any, Zero, Other };

bool Matches(TSubtypes subtypes, int subtype)
{
    return subtypes == TSubtypes::Any || (subtypes == TSubtypes::Zero) == (subtype == 0);
}

constexpr TFieldWord kStationRecord[] = {{2, 42}, {3, 88}};
constexpr TFieldWord kObservationRecord[] = {{2, 11}, {3, 31}, {4, 22}, {5, 21}, {6, 44}, {7, 271}};
constexpr TFieldWord kObservedPointRecord[] = {{2, 11}, {3, 31}, {4, 22}, {5, 21}, {6, 81},
                                               {7, 82}, {8, 83}, {9, 44}, {10, 271}};
constexpr TFieldWord kPointRecord[] = {{2, 11}, {3, 81}, {4, 82}, {5, 83}, {6, 271}};
constexpr TFieldWord kAngleRecord[] = {{4, 21}};

struct TNumberedRecord
{
    int Number;
    TSubtypes Subtypes;
    std::span<const TFieldWord> Words;
};

// Record 4 gives nothing in subtypes other than 0.
constexpr TNumberedRecord kNumberedRecords[] = {
    {1, TSubtypes::Any, kStationRecord},        {2, TSubtypes::Any, kObservationRecord},
    {4, TSubtypes::Zero, kObservedPointRecord}, {5, TSubtypes::Zero, kPointRecord},
    {5, TSubtypes::Other, kAngleRecord},
};
constexpr int kNumberedFieldCount = 10;

// The whole part of a record number; 0 (no record) when the text is none or lies far out of range.
int RecordNumber(std::string_view text)
{
    constexpr double kLargest = 1e9;
    const TOptReal number = FieldNumber(text);
    return number.Valid && std::fabs(number.Value) < kLargest ? static_cast<int>(std::trunc(number.Value)) : 0;
}

class TNumberedRecordFormat : public TOneLineFormat
{
public:
    explicit TNumberedRecordFormat(int subtype)
        : mSubtype(subtype)
    {
    }

protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mFields, kNumberedFieldCount - 1);
        const int number = RecordNumber(Field(mFields, 1));
        for (const TNumberedRecord& record : kNumberedRecords)
            if (record.Number == number && Matches(record.Subtypes, mSubtype))
                AddFieldWords(words, mFields, record.Words);
    }

private:
    int mSubtype = 0;
};

// Type 14: what a record does with the point id of its first field.
enum class TPointIdUse : std::uint8_t { Point, StationAndPoint, Dropped };

constexpr TFieldWord kSetupRecord[] = {{3, 81}, {4, 82}, {5, 83}, {6, 271}};
constexpr TFieldWord kOrientationRecord[] = {{3, 42}, {4, 11}, {5, 43}, {8, 21}};
constexpr TFieldWord kTraverseRecord[] = {{3, 81}, {4, 82}, {5, 83}, {6, 44},
                                          {7, 31}, {8, 21}, {9, 22}, {10, 271}};

struct TNamedRecord
{
    std::string_view Name;  // the first two characters of field 2
    TPointIdUse PointId;
    std::span<const TFieldWord> Words;
};

constexpr TNamedRecord kNamedRecords[] = {
    {"MI", TPointIdUse::StationAndPoint, kSetupRecord},
    {"OP", TPointIdUse::Dropped, kOrientationRecord},
    {"TR", TPointIdUse::Point, kTraverseRecord},
};
constexpr TNamedRecord kOtherNamedRecord = {{}, TPointIdUse::Point, {}};

const TNamedRecord& NamedRecord(const TFields& fields)
{
    if (HasField(fields, 2))
        for (const TNamedRecord& record : kNamedRecords)
            if (Field(fields, 2).starts_with(record.Name))
                return record;
    return kOtherNamedRecord;
}

class TNamedRecordFormat : public TOneLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mFields, kMaxCommaFields);
        const TNamedRecord& record = NamedRecord(mFields);
        const std::string& pointId = Field(mFields, 1);
        if (record.PointId == TPointIdUse::StationAndPoint)
            AddWord(words, kStation, pointId);
        if (record.PointId != TPointIdUse::Dropped)
            AddWord(words, kPointId, pointId);
        AddFieldWords(words, mFields, record.Words);
    }
};

// ---- Type 15: one value a line ----

// The value of a line: without its first character and, when it holds one, everything up to the first "-".
std::string_view LineValue(std::string_view line)
{
    line.remove_prefix(std::min<std::size_t>(1, line.size()));
    if (const std::size_t dash = line.find('-'); dash != std::string_view::npos)
        line.remove_prefix(dash + 1);
    return TrimBlanks(line);
}

struct TValueBlock
{
    std::string_view Marker;
    std::span<const std::int16_t> Words;  // of the lines that follow the marker, in order
};

constexpr std::int16_t kStationBlock[] = {42, 88};
constexpr std::int16_t kObservationBlock[] = {21, 22, 31, 87, 11};
constexpr TValueBlock kValueBlocks[] = {{"*", kStationBlock}, {"S", kObservationBlock}, {"D", kObservationBlock}};

class TValuePerLineFormat : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (!source.ReadLine(mLine))
            return false;
        const std::string_view marker = LineValue(mLine);
        const int first = words.Count();
        for (const TValueBlock& block : kValueBlocks) {
            if (marker != block.Marker)
                continue;
            // At the end of the file the missing lines give nothing.
            for (std::size_t i = 0; i < block.Words.size() && source.ReadLine(mLine); ++i)
                AddWord(words, block.Words[i], LineValue(mLine));
            break;
        }
        PointIdInFront(words, first);
        SetNumbers(words, first);
        return true;
    }

private:
    // The point id comes last in the file, but opens the record: the values before it are its own,
    // not those of the point before.
    static void PointIdInFront(TDataWords& words, int first)
    {
        for (int i = words.Count() - 1; i > first; --i)
            if (words[i].Index == kPointId) {
                for (int k = i; k > first; --k)
                    std::swap(words[k], words[k - 1]);
                return;
            }
    }

    std::string mLine;  // reused from line to line
};

// ---- Types 16 and 20: comma fields in a fixed order ----

constexpr int kAnySubtype = -1;
constexpr int kOrderMarkerField = 9;

struct TFieldOrder
{
    int FormatType;
    int Subtype;                 // kAnySubtype: every subtype
    std::string_view Marker;     // what field 9 must hold; empty: anything
    std::array<std::int16_t, 8> Words;  // of fields 1 to 8
};

// The first row that fits the line is taken.
constexpr TFieldOrder kFieldOrders[] = {
    {16, 1, {}, {42, 11, 32, 21, 33, 43, 44, 71}},
    {16, kAnySubtype, {}, {42, 11, 21, 22, 31, 43, 44, 71}},
    {20, kAnySubtype, "M2", {42, 43, 44, 11, 32, 21, 33, 71}},
    {20, kAnySubtype, "M3", {42, 43, 44, 11, 81, 82, 83, 71}},
    {20, kAnySubtype, {}, {42, 43, 44, 11, 31, 21, 22, 71}},
};

class TFixedOrderFormat : public TOneLineFormat
{
public:
    TFixedOrderFormat(int formatType, int subtype)
        : mFormatType(formatType)
        , mSubtype(subtype)
    {
    }

protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mFields, kMaxCommaFields);
        const TFieldOrder& order = OrderOf(mFields);
        for (std::size_t i = 0; i < order.Words.size() && i < mFields.size(); ++i)
            AddWord(words, order.Words[i], mFields[i]);
    }

private:
    const TFieldOrder& OrderOf(const TFields& fields) const
    {
        const std::string_view marker =
            HasField(fields, kOrderMarkerField) ? std::string_view(Field(fields, kOrderMarkerField)) : std::string_view();
        for (const TFieldOrder& order : kFieldOrders)
            if (order.FormatType == mFormatType && (order.Subtype == kAnySubtype || order.Subtype == mSubtype) &&
                (order.Marker.empty() || order.Marker == marker))
                return order;
        return kFieldOrders[0];  // not reached: every type has a row for any line
    }

    int mFormatType = 0;
    int mSubtype = 0;
};

// ---- The table of types ----

using TMaker = std::unique_ptr<TLineFormat> (*)(int formatType, int subtype);

// A reader given what its constructor takes: the type and subtype, the subtype, or nothing.
template <class TFormat>
std::unique_ptr<TLineFormat> MakeFormat(int formatType, int subtype)
{
    if constexpr (std::is_constructible_v<TFormat, int, int>)
        return std::make_unique<TFormat>(formatType, subtype);
    else if constexpr (std::is_constructible_v<TFormat, int>)
        return std::make_unique<TFormat>(subtype);
    else
        return std::make_unique<TFormat>();
}

struct TOtherFormat
{
    int FormatType;
    TMaker Make;
};

constexpr TOtherFormat kOtherFormats[] = {
    {8, &MakeFormat<TStationBlockFormat>},    {9, &MakeFormat<TColumnRecordFormat>},
    {12, &MakeFormat<TBlankFieldFormat>},     {13, &MakeFormat<TNumberedRecordFormat>},
    {14, &MakeFormat<TNamedRecordFormat>},    {15, &MakeFormat<TValuePerLineFormat>},
    {16, &MakeFormat<TFixedOrderFormat>},     {20, &MakeFormat<TFixedOrderFormat>},
};

std::unique_ptr<TLineFormat> MakeForSetup(const TFormatSetup& setup, TAssemblySettings& /*settings*/)
{
    return MakeOtherLineFormatA(setup.FormatType, setup.Subtype);
}

}  // namespace

std::unique_ptr<TLineFormat> MakeOtherLineFormatA(int formatType, int subtype)
{
    for (const TOtherFormat& format : kOtherFormats)
        if (format.FormatType == formatType)
            return format.Make(formatType, subtype);
    return nullptr;
}

void RegisterOtherLineFormatsA(std::vector<TLineFormatEntry>& table)
{
    for (const TOtherFormat& format : kOtherFormats)
        table.push_back({format.FormatType, &MakeForSetup});
}

}  // namespace pelmora
