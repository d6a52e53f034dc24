#include "recorder/KeywordFormat.h"

#include "model/SurveyRecords.h"
#include "recorder/FieldNumber.h"
#include "recorder/FieldSplit.h"
#include "recorder/FormatRegistry.h"
#include "recorder/KeywordWords.h"
#include "recorder/LineSource.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>
#include <vector>

namespace pelmora {

using namespace keyword;

bool TKeywordLineFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mLine))
        return false;
    ParseLine(mLine, words);
    return true;
}

void TKeywordLineFormat::ParseLine(std::string_view line, TDataWords& words)
{
    const int first = words.Count();
    AddLineWords(line, words);
    SetNumbers(words, first);
    ToProgramUnits(words, first, mUnits);
}

namespace {

// A keyword (or tag, or key) and the word it gives.
struct TKeywordWord
{
    std::string_view Keyword;
    std::int16_t Index;
};

const TKeywordWord* FindKeyword(std::span<const TKeywordWord> table, std::string_view keyword)
{
    for (const TKeywordWord& row : table)
        if (row.Keyword == keyword)
            return &row;
    return nullptr;
}

// ---- Format type 1: items of a numeric label, "=" and a value, separated by commas ----

struct TLabelWord
{
    int Label;
    std::int16_t Index;
};

// Labels 30, 51, 56, 58, 59 and 74 give words the record assembly ignores.
constexpr TLabelWord kLabels[] = {
    {0, 272}, {2, 42}, {3, 43}, {4, 71}, {5, 11}, {62, 11}, {6, 44}, {7, 21}, {21, 21}, {8, 22}, {9, 31},
    {10, 33}, {11, 32}, {17, 317}, {18, 318}, {24, 324}, {25, 325}, {30, 201}, {37, 82}, {40, 82}, {38, 81},
    {41, 81}, {39, 83}, {42, 83}, {49, 233}, {51, 202}, {56, 203}, {58, 204}, {59, 205}, {74, 206},
};

constexpr int kMaxItems = 99;

// Label 23 declares the units of the values after it: four digits, the first the angle unit (1 gon,
// 2 and 3 degrees, minutes and seconds written ddd.mmss, 4 mil), the second the length unit (1 metre,
// 2 foot); the last two (temperature and pressure) mean nothing to the values read. Files that declare
// angle digit 2 hold their angles as ddd.mmss (their minutes and seconds never reach 60, as decimals
// of a degree would), so 2 is not read as decimal degrees.
constexpr int kUnitLabel = 23;

TDeclaredUnits UnitsOfLabel(std::string_view value)
{
    value = TrimBlanks(value);
    TDeclaredUnits units;
    if (!value.empty()) {
        constexpr TAngleUnit kAngles[] = {TAngleUnit::Gon, TAngleUnit::PackedDms, TAngleUnit::PackedDms,
                                          TAngleUnit::Mil};
        const int angle = value[0] - '1';
        if (angle >= 0 && angle < 4)
            units.Angle = kAngles[angle];
    }
    if (value.size() > 1 && value[1] == '2')
        units.Length = TLengthUnit::Foot;
    return units;
}

// The position of a station: the coordinates (labels 37 to 42) between a station label (2) and the next
// point label. Recorders write it after the station's own point record, so it mostly repeats a point
// already read and gives nothing; a station whose position the file gives nowhere else becomes a point
// of its own name, which the program draws as a station.
class TStationPosition
{
public:
    static bool IsCoordinateLabel(int label) { return label >= 37 && label <= 42; }
    bool IsOpen() const { return mOpen; }

    // A coordinate of the point being read, or of the station while its position is open.
    void Coordinate(int label, std::string_view value)
    {
        const auto axis = static_cast<std::size_t>((label - 37) % 3);  // northing, easting, height
        if (mOpen) {
            mStation[axis] = std::string(TrimBlanks(value));
            mGiven = true;
        } else if (!mPoint.empty()) {
            mPoints[mPoint][axis] = std::string(TrimBlanks(value));
        }
    }

    // A station label opens a position, and a point label closes it: the station is given as a
    // point in front of the label's own words when its position is new.
    void StationLabel(std::string_view name, TDataWords& words)
    {
        Close(words);
        mName.assign(TrimBlanks(name));
        mOpen = true;
    }
    void PointLabel(std::string_view name, TDataWords& words)
    {
        Close(words);
        mPoint.assign(TrimBlanks(name));
    }

    void Close(TDataWords& words)
    {
        if (mOpen && mGiven && !Repeats()) {
            AddWord(words, kPointIdWord, mName);
            constexpr std::int16_t kAxes[] = {82, 81, 83};
            for (std::size_t axis = 0; axis < 3; ++axis)
                if (!mStation[axis].empty())
                    AddWord(words, kAxes[axis], mStation[axis]);
        }
        mOpen = mGiven = false;
        mStation = {};
    }

private:
    using TCoordinates = std::array<std::string, 3>;

    bool Repeats() const
    {
        const auto point = mPoints.find(mName);
        if (point == mPoints.end())
            return false;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const TOptReal station = FieldNumber(mStation[axis]);
            const TOptReal known = FieldNumber(point->second[axis]);
            if (station.Valid != known.Valid || station.Value != known.Value)
                return false;
        }
        return true;
    }

    bool mOpen = false;
    bool mGiven = false;
    std::string mName;
    TCoordinates mStation;
    std::string mPoint;
    std::unordered_map<std::string, TCoordinates> mPoints;  // the coordinates read for each point
};

constexpr int kStationLabel = 2;
constexpr int kPointLabels[] = {5, 62};

class TLabelFormat : public TKeywordLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (TKeywordLineFormat::ReadWords(source, words))
            return true;
        const int first = words.Count();
        mStation.Close(words);  // the position of a station at the end of the file
        SetNumbers(words, first);
        ToProgramUnits(words, first, mUnits);
        return !words.Empty();
    }

protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mItems, kMaxItems);
        for (const std::string& item : mItems) {
            const std::size_t equals = item.find('=');
            if (equals == std::string::npos)
                continue;
            // A label that is not a number is no label (it would read as 0, a note).
            const std::optional<int> label = WholeNumber(std::string_view(item).substr(0, equals), true);
            if (!label)
                continue;
            const std::string_view value = std::string_view(item).substr(equals + 1);
            if (*label == kUnitLabel)
                mUnits = UnitsOfLabel(value);
            if (*label == kStationLabel)
                mStation.StationLabel(value, words);
            if (std::find(std::begin(kPointLabels), std::end(kPointLabels), *label) != std::end(kPointLabels))
                mStation.PointLabel(value, words);
            if (TStationPosition::IsCoordinateLabel(*label)) {
                mStation.Coordinate(*label, value);
                if (mStation.IsOpen())
                    continue;
            }
            for (const TLabelWord& row : kLabels)
                if (row.Label == *label) {
                    AddWord(words, row.Index, value);
                    break;
                }
        }
    }

private:
    std::vector<std::string> mItems;
    TStationPosition mStation;
};

// ---- Format type 3: one two-letter keyword per line, its value after a blank or a comma ----

struct TShortKeyword
{
    std::string_view Keyword;
    std::int16_t Index;
    std::int16_t IndexInSubtype2 = 0;  // 0: the same in every subtype
    std::int16_t Twin = 0;             // a second word with the same text
    bool Id = false;                   // a leading "D" is dropped
};

constexpr TShortKeyword kShortKeywords[] = {
    {"ST", 42, 0, 0, true}, {"HS", 43, 0, 44}, {"I@", 71}, {"PN", 11, 0, 0, true}, {"HP", 44},
    {"AZ", 21}, {"ZN", 22, 33}, {"ZH", 33}, {"DO", 32}, {"DT", 31, 32}, {"PX", 81}, {"PY", 82}, {"PQ", 283},
};

// Keywords read as another.
constexpr std::pair<std::string_view, std::string_view> kKeywordAliases[] = {
    {"IS", "I@"}, {"IP", "I@"}, {"TI", "I@"}, {"PT", "PN"},
};

class TShortKeywordFormat : public TKeywordLineFormat
{
public:
    explicit TShortKeywordFormat(int subtype)
        : mSubtype(subtype)
    {
    }

protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        mText.assign(LeftTrimmed(line));
        mText += ' ';
        std::string_view text = mText;
        // A line number in front: "12- PN 1001".
        if (const std::size_t dash = text.find("- "); dash != std::string_view::npos && dash <= 2)
            text = LeftTrimmed(text.substr(dash + 2));
        const std::size_t cut = text.find(mSubtype != 0 ? ',' : ' ');
        if (cut == std::string_view::npos)
            return;
        std::string keyword = UpperKey(text, 2);
        for (const auto& [alias, meaning] : kKeywordAliases)
            if (keyword == alias)
                keyword = meaning;
        const std::string_view value = LeftTrimmed(text.substr(cut + 1));
        for (const TShortKeyword& row : kShortKeywords) {
            if (row.Keyword != keyword)
                continue;
            const std::int16_t index = mSubtype == 2 && row.IndexInSubtype2 != 0 ? row.IndexInSubtype2 : row.Index;
            AddWord(words, index, row.Id ? WithoutLeadingD(TrimBlanks(value)) : value);
            if (row.Twin != 0)
                AddWord(words, row.Twin, value);
            return;
        }
    }

private:
    int mSubtype;
    std::string mText;
};

// ---- Format type 5: a keyword in columns 1-3, the value from column 12 on ----

constexpr TKeywordWord kColumnKeywords[] = {
    {"STA", 42}, {"H-S", 43}, {"NUM", 11}, {"COD", 71}, {"H-P", 44}, {"AZI", 21}, {"ZEN", 22}, {"DIS", 31},
};

constexpr std::size_t kColumnValueStart = 11;

class TColumnKeywordFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        if (const TKeywordWord* row = FindKeyword(kColumnKeywords, line.substr(0, 3)))
            AddWord(words, row->Index, line.size() > kColumnValueStart ? line.substr(kColumnValueStart) : "");
    }
};

// ---- Format type 26: a two-letter key, a colon and a value ----

constexpr TKeywordWord kColonKeys[] = {
    {"IH", 43}, {"PD", 71}, {"SH", 44}, {"HZ", 21}, {"VT", 22}, {"DS", 31},
    {"XC", 81}, {"YC", 82}, {"ZC", 283}, {"TE", 203}, {"BS", 206},
};

// "AC:OS" announces a station: the next point id is the station's, and its point too.
constexpr std::string_view kStationAnnouncement = "OS";

class TColonKeyFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        line = LeftTrimmed(line);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        const std::string key = UpperKey(line, 2);
        const std::string_view value = TrimBlanks(line.substr(colon + 1));
        if (key == "AC") {
            if (value == kStationAnnouncement)
                mStationBlank = true;
            return;
        }
        if (key == "PN") {
            if (mStationBlank) {
                AddWord(words, kStationWord, value);
                mStationBlank = value.empty();
            }
            AddWord(words, kPointIdWord, value);
            return;
        }
        if (const TKeywordWord* row = FindKeyword(kColonKeys, key))
            AddWord(words, row->Index, value);
    }

private:
    bool mStationBlank = true;  // no station named yet: the record assembly starts without one
};

// ---- Format type 45: a three-letter tag, a colon and a value ----

constexpr TKeywordWord kTags[] = {
    {"STS", 42}, {"INH", 43}, {"PPD", 11}, {"PPC", 71}, {"PPH", 44}, {"RTH", 21}, {"RTV", 22}, {"RTD", 31},
};

// "ENQ:DC1..." turns on the check character at the end of every value, any other "ENQ" turns it off.
constexpr std::string_view kModeTag = "ENQ";
constexpr std::string_view kCheckCharacterMode = "DC1";

class TTaggedFormat : public TKeywordLineFormat
{
protected:
    void AddLineWords(std::string_view line, TDataWords& words) override
    {
        line = LeftTrimmed(line);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon < 3)
            return;
        const std::string_view tag = line.substr(colon - 3, 3);
        std::string_view value = TrimBlanks(line.substr(colon + 1));
        if (mCheckCharacter && !value.empty())
            value = TrimBlanks(value.substr(0, value.size() - 1));
        if (tag == kModeTag) {
            mCheckCharacter = value.starts_with(kCheckCharacterMode) && value.size() > kCheckCharacterMode.size();
            return;
        }
        if (const TKeywordWord* row = FindKeyword(kTags, tag))
            AddWord(words, row->Index, value);
    }

private:
    bool mCheckCharacter = false;
};

// ---- The family's format types ----

constexpr int kFamilyTypes[] = {1, 3, 5, 17, 18, 19, 26, 28, 29, 35, 45};

std::unique_ptr<TLineFormat> MakeReader(const TFormatSetup& setup, TAssemblySettings&)
{
    return MakeKeywordFormat(setup.FormatType, setup.Subtype);
}

}  // namespace

std::unique_ptr<TLineFormat> MakeKeywordLineFormat(int formatType, int subtype)
{
    switch (formatType) {
    case 1: return std::make_unique<TLabelFormat>();
    case 3: return std::make_unique<TShortKeywordFormat>(subtype);
    case 5: return std::make_unique<TColumnKeywordFormat>();
    case 26: return std::make_unique<TColonKeyFormat>();
    case 45: return std::make_unique<TTaggedFormat>();
    default: return nullptr;
    }
}

std::unique_ptr<TLineFormat> MakeKeywordFormat(int formatType, int subtype)
{
    if (auto format = MakeKeywordLineFormat(formatType, subtype))
        return format;
    if (auto format = MakeKeywordRecordFormat(formatType, subtype))
        return format;
    return MakeKeywordBlockFormat(formatType, subtype);
}

void RegisterKeywordFormats(std::vector<TLineFormatEntry>& table)
{
    for (const int formatType : kFamilyTypes)
        table.push_back({formatType, &MakeReader});
}

}  // namespace pelmora
