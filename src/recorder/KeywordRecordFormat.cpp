// The comma-separated records of the keyword family: records with a record kind (format type 17),
// keyword lines with fields from column 9 (19), records of keyed fields (28) and named records with
// fields by position (29 and 35). The units that a units line (19), a mode record (28) or header
// comments (29 and 35) declare are honoured, and so is the order of coordinates that the header gives.

#include "model/SurveyRecords.h"
#include "recorder/FieldSplit.h"
#include "recorder/KeywordFormat.h"
#include "recorder/KeywordWords.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

using namespace keyword;

namespace {

constexpr int kMaxFields = 99;

// The words of the fields of a record; `fields[0]` is the record's first field (its name or number).
void AddFieldWords(std::span<const TFieldWord> table, const std::vector<std::string>& fields, bool alternative,
                   TDataWords& words)
{
    for (const TFieldWord& row : table) {
        if (row.Index == 0)
            break;
        if (row.Field < 0 || static_cast<std::size_t>(row.Field) >= fields.size())
            continue;  // a missing field gives no word
        AddWord(words, row.IndexFor(alternative), fields[static_cast<std::size_t>(row.Field)]);
    }
}

// ---- Format type 17: "1", the record kind, an unused field, then the values ----

struct TKindRecord
{
    int Kind;
    std::array<TFieldWord, 6> Words;  // fields counted from 0: the values begin with field 3
};

constexpr TKindRecord kKindRecords[] = {
    {0, {{{3, 42}, {4, 71}, {5, 43}}}},                                // station
    {1, {{{3, 42}, {3, 11}, {4, 71}, {5, 81}, {6, 82}, {7, 83}}}},     // station point
    {2, {{{3, 11}, {4, 71}, {5, 31}, {6, 21}, {7, 22}, {8, 44}}}},     // observation
    {3, {{{3, 11}, {4, 71}, {5, 81}, {6, 82}, {7, 83}}}},              // point
    {4, {{{3, 11}, {4, 71}, {5, 81}, {6, 82}, {7, 83}}}},              // point
};

constexpr int kDataRecordNumber = 1;

class TKindRecordFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mFields, kMaxFields);
        if (mFields.size() < 2 || WholeNumber(mFields[0]) != kDataRecordNumber)
            return;
        const std::optional<int> kind = WholeNumber(mFields[1]);
        for (const TKindRecord& record : kKindRecords) {
            if (record.Kind != kind)
                continue;
            const int first = words.Count();
            AddFieldWords(record.Words, mFields, false, words);
            for (int i = first; i < words.Count(); ++i)
                if (words[i].Index == kPointIdWord)
                    words[i].Text.assign(WithoutLeadingD(words[i].Text));
            return;
        }
    }

private:
    std::vector<std::string> mFields;
};

// ---- Format type 19: a keyword, then from column 9 the values separated by commas ----

struct TFieldKeyword
{
    std::string_view Keyword;
    std::array<std::int16_t, 3> Words;  // in field order; 0: no further word
    int Needed;                         // fields the record must have
};

// The three-letter keywords come first: a line is matched by the first keyword it begins with.
constexpr TFieldKeyword kFieldKeywords[] = {
    {"STN", {42, 43, 71}, 3}, {"XYZ", {81, 82, 83}, 3}, {"BKB", {11, 21}, 2}, {"BS", {11, 44}, 1},
    {"FS", {11, 44, 71}, 3},  {"SS", {11, 44, 71}, 3},  {"HV", {21, 22}, 2},  {"SD", {21, 22, 31}, 3},
    {"HD", {21, 32, 33}, 3},
};

constexpr std::size_t kFieldKeywordDataStart = 8;

// "UNITS M,D": metres (M) or feet (F), then degrees written ddd.mmss (D) or gon (G).
constexpr std::string_view kUnitsKeyword = "UNITS";

TDeclaredUnits UnitsOfLine(std::string_view data, std::vector<std::string>& fields)
{
    SplitFields(TrimBlanks(data), ',', fields, kMaxFields);
    TDeclaredUnits units;
    if (!fields.empty() && UpperKey(fields[0], 1) == "F")
        units.Length = TLengthUnit::Foot;
    if (fields.size() > 1 && UpperKey(fields[1], 1) == "D")
        units.Angle = TAngleUnit::PackedDms;
    return units;
}

class TFieldKeywordFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        if (line.starts_with(kUnitsKeyword)) {
            mUnits = UnitsOfLine(line.substr(kUnitsKeyword.size()), mFields);
            return;
        }
        const TFieldKeyword* keyword = nullptr;
        for (const TFieldKeyword& row : kFieldKeywords)
            if (line.starts_with(row.Keyword)) {
                keyword = &row;
                break;
            }
        if (!keyword)
            return;
        const std::string_view data = line.size() > kFieldKeywordDataStart ? line.substr(kFieldKeywordDataStart) : "";
        SplitFields(TrimBlanks(data), ',', mFields, kMaxFields);
        if (mFields.size() < static_cast<std::size_t>(keyword->Needed))
            words.Note(TLineTrouble::OddValue, "record \"" + std::string(keyword->Keyword) + "\" con " +
                                                   std::to_string(mFields.size()) + " campi: ne servono " +
                                                   std::to_string(keyword->Needed));
        for (std::size_t i = 0; i < keyword->Words.size() && i < mFields.size(); ++i)
            if (keyword->Words[i] != 0)
                AddWord(words, keyword->Words[i], mFields[i]);
    }

private:
    std::vector<std::string> mFields;
};

// ---- Format type 28: records of fields led by a two-character key ----

struct TFieldKey
{
    std::string_view Key;
    std::int16_t Index;
};

// Besides side shots (SS), the observations of a traverse: backsight and foresight, direct and
// reverse (BD, BR, FD, FR), and traverse shots (TR) carry the same keyed fields.
constexpr std::string_view kKeyedRecordNames[] = {"SP", "OC", "BK", "LS", "SS", "BD", "BR", "FD", "FR", "TR"};

constexpr TFieldKey kFieldKeys[] = {
    {"OP", 42}, {"PN", 11}, {"BP", 11}, {"FP", 11}, {"HI", 43}, {"--", 71}, {"HR", 44},
    {"AR", 21}, {"BS", 21}, {"ZE", 22}, {"SD", 31}, {"E ", 81}, {"N ", 82}, {"EL", 283},
};

// The record of an occupied point: its coordinates are the point's own.
constexpr std::string_view kOccupiedPointRecord = "OC";
constexpr std::string_view kNoteKey = "--";

// The mode record declares the units: "AU" 0 degrees written ddd.mmss, 1 gon; "UN" 0 foot, 1 metre,
// 2 US survey foot. Recorders that echo their records as notes ("--MO,...") declare them there too.
constexpr std::string_view kModeRecords[] = {"MO", "--MO"};

TDeclaredUnits UnitsOfMode(const std::vector<std::string>& fields, TDeclaredUnits units)
{
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string key = UpperKey(fields[i], 2);
        const std::string_view value = TrimBlanks(std::string_view(fields[i]).substr(key.size()));
        if (key == "AU")
            units.Angle = value == "1" ? TAngleUnit::Gon : TAngleUnit::PackedDms;
        else if (key == "UN")
            units.Length = value == "0" ? TLengthUnit::Foot : value == "2" ? TLengthUnit::UsFoot : TLengthUnit::Metre;
    }
    return units;
}

class TKeyedFieldFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mFields, kMaxFields);
        const std::string_view name = mFields.front();
        for (const std::string_view mode : kModeRecords)
            if (name == mode && (!mModeRead || mode == kModeRecords[0])) {
                mUnits = UnitsOfMode(mFields, {});
                mModeRead = mode == kModeRecords[0];
                return;
            }
        bool known = false;
        for (const std::string_view recordName : kKeyedRecordNames)
            known = known || name.starts_with(recordName);
        if (!known)
            return;
        const bool occupiedPoint = name.starts_with(kOccupiedPointRecord);
        for (std::size_t i = 1; i < mFields.size(); ++i) {
            const std::string_view field = mFields[i];
            const std::string key = UpperKey(field, 2);
            const std::string_view value = LeftTrimmed(field.substr(key.size()));
            for (const TFieldKey& row : kFieldKeys) {
                if (row.Key != key)
                    continue;
                if (row.Index == 43 || row.Index == 44)
                    AddWord(words, kEndOfRecordWord, {});  // a height begins the next record
                AddWord(words, row.Index, value);
                // Without a point id the coordinates of the occupied point would go to the next point.
                if (occupiedPoint && row.Index == kStationWord)
                    AddWord(words, kPointIdWord, value);
                break;
            }
            if (key == kNoteKey)
                break;  // the note is the last field and runs on over its commas: "--CK.,BS"
        }
    }

private:
    std::vector<std::string> mFields;
    bool mModeRead = false;  // a mode record of its own wins over one echoed as a note
};

// ---- Format types 29 and 35: named records with their fields by position ----

struct TNamedRecord
{
    std::array<std::string_view, 5> Names;
    std::array<TFieldWord, 6> Words;  // field n is the n-th after the name; AltIndex: angles zeroed on the backsight
};

constexpr TNamedRecord kNamedRecords[] = {
    {{"MC", "UP", "MP", "CC", "RE"}, {{{1, 11}, {2, 271}, {3, 81}, {4, 82}, {5, 83}}}},
    {{"ST"}, {{{1, 42}, {2, 271}, {5, 43}, {6, 321, 44}}}},
    {{"CP"}, {{{1, 11}, {3, 44}, {4, 31}, {5, 21}, {6, 22}, {8, 271}}}},
    {{"SS"}, {{{1, 11}, {2, 44}, {3, 31}, {4, 21}, {5, 22}, {7, 271}}}},
    {{"SO"}, {{{1, 11}, {3, 44}, {4, 31}, {5, 21}, {6, 22}}}},
    {{"F1", "F2"}, {{{1, 11}, {2, 44}, {3, 31}, {4, 421, 21}, {5, 22}}}},
};

// The comment records of the header: one tells that horizontal angles are read from the backsight,
// others declare the units and the order of the coordinates, for the rest of the file.
constexpr std::string_view kCommentRecord = "CO";
constexpr std::string_view kZeroedOnBacksight = "HA Raw data: HA zero to BS";

struct TUnitSetting
{
    std::string_view Comment;
    TDeclaredUnits Units;  // of the angles with an angle comment, of the lengths with a distance one
};

constexpr std::string_view kAngleUnits = "Angle Units:";
constexpr TUnitSetting kAngleSettings[] = {
    {"Gons", {TAngleUnit::Gon}},
    {"Degrees", {TAngleUnit::Degrees}},
    {"DDDMMSS", {TAngleUnit::PackedDms}},
    {"Mils", {TAngleUnit::Mil}},
};
constexpr std::string_view kDistanceUnits = "Dist Units:";
constexpr TUnitSetting kDistanceSettings[] = {
    {"Metres", {TAngleUnit::Gon, TLengthUnit::Metre}},
    {"Meters", {TAngleUnit::Gon, TLengthUnit::Metre}},
    {"Feet", {TAngleUnit::Gon, TLengthUnit::Foot}},
    {"Feet US", {TAngleUnit::Gon, TLengthUnit::UsFoot}},
    {"US Feet", {TAngleUnit::Gon, TLengthUnit::UsFoot}},
};
constexpr std::string_view kCoordOrder = "Coord Order:";
constexpr std::string_view kNorthingFirst = "NEZ";

const TUnitSetting* FindSetting(std::span<const TUnitSetting> settings, std::string_view comment, std::string_view label)
{
    if (!comment.starts_with(label))
        return nullptr;
    const std::string_view value = TrimBlanks(comment.substr(label.size()));
    for (const TUnitSetting& setting : settings)
        if (setting.Comment == value)
            return &setting;
    return nullptr;
}

// Coordinate records give the easting first, unless the header says the northing comes first.
void SwapPlaneCoordinates(TDataWords& words, int first)
{
    for (int i = first; i < words.Count(); ++i) {
        if (words[i].Index == 81)
            words[i].Index = 82;
        else if (words[i].Index == 82)
            words[i].Index = 81;
    }
}

class TNamedRecordFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        line = LeftTrimmed(line);
        SplitFields(line, ',', mFields, kMaxFields);
        const std::string_view name = line.substr(0, 2);
        if (name == kCommentRecord) {
            if (mFields.size() > 1)
                ReadComment(mFields[1]);
            return;
        }
        for (const TNamedRecord& record : kNamedRecords)
            for (const std::string_view recordName : record.Names)
                if (!recordName.empty() && recordName == name) {
                    const int first = words.Count();
                    AddFieldWords(record.Words, mFields, mZeroedOnBacksight, words);
                    if (mNorthingFirst)
                        SwapPlaneCoordinates(words, first);
                    return;
                }
    }

private:
    void ReadComment(std::string_view comment)
    {
        if (comment == kZeroedOnBacksight)
            mZeroedOnBacksight = true;
        else if (const TUnitSetting* angle = FindSetting(kAngleSettings, comment, kAngleUnits))
            mUnits.Angle = angle->Units.Angle;
        else if (const TUnitSetting* distance = FindSetting(kDistanceSettings, comment, kDistanceUnits))
            mUnits.Length = distance->Units.Length;
        else if (comment.starts_with(kCoordOrder))
            mNorthingFirst = TrimBlanks(comment.substr(kCoordOrder.size())) == kNorthingFirst;
    }

    std::vector<std::string> mFields;
    bool mZeroedOnBacksight = false;
    bool mNorthingFirst = false;
};

}  // namespace

std::unique_ptr<TLineFormat> MakeKeywordRecordFormat(int formatType, int)
{
    switch (formatType) {
    case 17: return std::make_unique<TKindRecordFormat>();
    case 19: return std::make_unique<TFieldKeywordFormat>();
    case 28: return std::make_unique<TKeyedFieldFormat>();
    case 29:
    case 35: return std::make_unique<TNamedRecordFormat>();
    default: return nullptr;
    }
}

}  // namespace pelmora
