#include "recorder/OtherLineFormatsB.h"

#include "model/Angles.h"
#include "model/MessageTables.h"
#include "recorder/FieldNumber.h"
#include "recorder/FieldSplit.h"
#include "recorder/FileText.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/PointIdText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using TFields = std::vector<std::string>;

// Words: 11 point id, 42 station, 43 instrument and 44 target height, 21 horizontal and 22 vertical
// angle, 31 slope and 32 horizontal distance, 33 height difference, 71 and 271 code, 272 description,
// 81 easting, 82 northing, 83 height, 283 the height of a point only.
constexpr std::int16_t kPointId = 11;
constexpr std::int16_t kStation = 42;

// ---- Words and fields ----

TDataWord& AddWord(TDataWords& words, std::int16_t index, std::string_view text)
{
    TDataWord& word = words.Append();
    word.Index = index;
    word.Text.assign(TrimBlanks(text));
    word.Number = FieldNumber(word.Text);
    return word;
}

std::string_view LeftTrimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    return text;
}

// Cuts the text at runs of blanks; no empty fields.
void SplitAtBlanks(std::string_view text, TFields& fields)
{
    fields.clear();
    for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;) {
        const std::size_t end = text.find(' ', start);
        fields.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
}

int FieldCount(const TFields& fields)
{
    return static_cast<int>(fields.size());
}

// Field `n` (from 1) as word `index`; a field the line lacks gives no word.
void AddField(TDataWords& words, std::int16_t index, const TFields& fields, int n)
{
    if (n >= 1 && n <= FieldCount(fields))
        AddWord(words, index, fields[static_cast<std::size_t>(n - 1)]);
}

// A record that lacks fields it needs gives the fields it has; the line is noted.
void NoteShortRecord(TDataWords& words, std::string_view record, int have, int need)
{
    words.Note(TLineTrouble::OddValue, "record \"" + ShownInMessage(record) + "\" di " + std::to_string(have) +
                                           " campi, ne servono " + std::to_string(need));
}

constexpr int kMaxFields = 99;

// A reader that takes one line per call.
class TSingleLineFormat : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (!source.ReadLine(mLine))
            return false;
        ParseLine(mLine, words);
        return true;
    }

protected:
    virtual void ParseLine(std::string_view line, TDataWords& words) = 0;

    TFields mFields;  // reused from line to line

private:
    std::string mLine;  // the same
};

// ---- Format type 24: blocks of ten lines ----

constexpr std::int16_t kBlockWords[] = {kStation, 43, 44, kPointId, 31, 21, 22, 71};
constexpr int kSkippedBlockLines = 2;

class TTenLineBlockFormat : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        for (std::size_t i = 0; i < std::size(kBlockWords); ++i) {
            if (!source.ReadLine(mLine))
                return i > 0;  // the missing lines of the last block give nothing
            AddWord(words, kBlockWords[i], mLine);
        }
        for (int i = 0; i < kSkippedBlockLines; ++i)
            if (!source.ReadLine(mLine))
                break;
        return true;
    }

private:
    std::string mLine;
};

// ---- Format type 25: labelled value lines ----

// The text after `label` up to `nextLabel` (to the end when it is missing or empty); nothing
// when the line holds no `label`.
std::optional<std::string_view> LabelledText(std::string_view line, std::string_view label, std::string_view nextLabel)
{
    const std::size_t start = line.find(label);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = line.substr(start + label.size());
    return nextLabel.empty() ? rest : rest.substr(0, rest.find(nextLabel));
}

// An angle written from its label as "VA=ggg.mm ss": columns 4-8, 9-10 and 12-13 joined.
std::string LabelledAngle(std::string_view fromLabel)
{
    std::string text(LineColumns(fromLabel, 4, 8));
    text.append(LineColumns(fromLabel, 9, 10));
    text.append(LineColumns(fromLabel, 12, 13));
    return text;
}

class TLabelledValueFormat : public TSingleLineFormat
{
protected:
    void ParseLine(std::string_view line, TDataWords& words) override
    {
        line = LeftTrimmed(line);
        if (line.starts_with("CODICE =")) {
            std::string_view id = TrimBlanks(LineColumns(line, 10, static_cast<int>(line.size())));
            while (id.starts_with('.'))
                id.remove_prefix(1);
            AddWord(words, kPointId, id);
        } else if (line.starts_with("CX=")) {
            const std::array<std::string_view, 4> labels = {"CX=", "CY=", "CZ=", ""};
            const std::array<std::int16_t, 3> axes = {81, 82, 83};
            for (std::size_t i = 0; i < axes.size(); ++i)
                if (const auto text = LabelledText(line, labels[i], labels[i + 1]))
                    AddWord(words, axes[i], *text);
        } else if (line.starts_with("VA=")) {
            AddWord(words, 22, LabelledAngle(line));
            if (const std::size_t hz = line.find("HA="); hz != std::string_view::npos)
                AddWord(words, 21, LabelledAngle(line.substr(hz)));
            if (const auto distance = LabelledText(line, "SD=", ""))
                AddWord(words, 31, *distance);
        } else if (line.starts_with("M1:")) {
            AddWord(words, 43, line.substr(3));
        } else if (line.starts_with("STAZ.")) {
            std::string station(TrimBlanks(line.substr(5)));
            for (char& c : station)
                if (c == 'O')
                    c = '0';  // a letter O typed for a zero
            AddWord(words, kStation, station);
        }
    }
};

// ---- Format type 27: a kind character and its value ----

struct TKindWords
{
    char Kind;
    std::int16_t Index;
    std::int16_t SameValueIndex;  // a second word with the same text; 0 for none
};

constexpr TKindWords kKinds[] = {
    {'+', kStation, kPointId}, {'2', kPointId, 0}, {'.', kPointId, 0}, {',', 43, 0}, {'5', 71, 0},
    {'/', 71, 0}, {'3', 71, 0}, {'0', 44, 0}, {'4', 44, 0}, {'8', 81, 0}, {'7', 82, 0}, {'9', 283, 0},
};

// Kinds whose value holds vertical angle, horizontal angle and slope distance.
constexpr std::string_view kObservationKinds = "?=";
constexpr std::int16_t kObservationWords[] = {22, 21, 31};

class TKindCharacterFormat : public TSingleLineFormat
{
protected:
    void ParseLine(std::string_view line, TDataWords& words) override
    {
        if (line.empty())
            return;
        const char kind = line.front();
        const std::string_view value = LeftTrimmed(line.substr(1));
        if (kObservationKinds.find(kind) != std::string_view::npos) {
            SplitAtBlanks(value, mFields);
            const int need = static_cast<int>(std::size(kObservationWords));
            if (FieldCount(mFields) < need)
                NoteShortRecord(words, line.substr(0, 1), FieldCount(mFields), need);
            for (int i = 0; i < need; ++i)
                AddField(words, kObservationWords[i], mFields, i + 1);
            return;
        }
        for (const TKindWords& row : kKinds)
            if (row.Kind == kind) {
                AddWord(words, row.Index, value);
                if (row.SameValueIndex != 0)
                    AddWord(words, row.SameValueIndex, value);
                return;
            }
    }
};

// ---- Format type 30: station table and observations ----

// Station names are the file's names with this in front.
constexpr std::string_view kStationMark = "S";
// A station table entry: the marked name padded and cut to this width, then the instrument height.
constexpr std::size_t kStationNameWidth = 15;
// The characters of a line a message shows.
constexpr std::size_t kShownStationLine = 60;

class TStationTableFormat : public TSingleLineFormat
{
protected:
    void ParseLine(std::string_view line, TDataWords& words) override
    {
        line = LeftTrimmed(line);
        if (line.find_first_not_of("0123456789./ ") != std::string_view::npos) {
            NoteNotOurs(line, words);  // a letter (or a sign) in a name, a code or a value
            return;
        }
        const std::size_t slash = line.find('/');
        const std::size_t blank = line.find(' ');
        SplitAtBlanks(line, mFields);
        const int count = FieldCount(mFields);
        if (slash != std::string_view::npos) {
            if (slash >= 1 && slash < blank)
                AddStationPointObservation(words, slash);
            else
                NoteNotOurs(line, words);
        } else if (count == 1) {
            NoteNotOurs(line, words);
        } else if (count >= 2 && count <= 4) {
            std::string entry = std::string(kStationMark) + mFields[0];
            entry.resize(kStationNameWidth, ' ');
            mStations.push_back(entry + mFields[1]);
        } else if (count >= 5) {
            const std::string station = std::string(kStationMark).append(mFields[1]);
            AddWord(words, kStation, station);
            AddHeight(words, station);
            AddField(words, kPointId, mFields, 1);
            constexpr std::int16_t kObservation[] = {31, 22, 21, 44, 271};
            for (int i = 0; i < 5; ++i)
                AddField(words, kObservation[i], mFields, i + 3);
        }
    }

private:
    // Only lines of digits, points, blanks and a slash between station and point are read: a line that
    // gives nothing but carries a number (an observation of point P13 or with code 7A, a lone value) is
    // told, so no observation is lost without a word. Blank lines and lines of words carry none.
    static void NoteNotOurs(std::string_view line, TDataWords& words)
    {
        if (line.find_first_of("0123456789") == std::string_view::npos)
            return;
        words.Note(TLineTrouble::Unread, "\"" + ShownInMessage(TrimBlanks(line), kShownStationLine) +
                                             "\" non è una stazione né un'osservazione di questo formato (nomi, "
                                             "codici e valori di sole cifre)");
    }

    // Field 1 is "station/point".
    void AddStationPointObservation(TDataWords& words, std::size_t slash)
    {
        const std::string_view first = mFields[0];
        const std::string station = std::string(kStationMark).append(first.substr(0, slash));
        AddWord(words, kStation, station);
        AddWord(words, kPointId, std::string(kStationMark).append(first.substr(slash + 1)));
        AddHeight(words, station);
        constexpr std::int16_t kObservation[] = {31, 22, 21, 44};
        for (int i = 0; i < 4; ++i)
            AddField(words, kObservation[i], mFields, i + 2);
    }

    // The instrument height of the station from the table (no text when it holds none). The whole
    // name must match: S1 is not S10.
    void AddHeight(TDataWords& words, std::string_view station)
    {
        std::string_view height;
        for (const std::string& entry : mStations)
            if (TrimBlanks(std::string_view(entry).substr(0, kStationNameWidth)) == TrimBlanks(station)) {
                height = std::string_view(entry).substr(kStationNameWidth);
                break;
            }
        AddWord(words, 43, height);
    }

    std::vector<std::string> mStations;  // kept for the whole read
};

// ---- Format type 34: station and observation records ----

struct TObservationKind
{
    std::string_view Kind;
    int LastField;                      // the fields up to it must exist
    std::array<std::int16_t, 6> Words;  // from field 7 on
};

constexpr TObservationKind kObservationKindsOf34[] = {
    {"Eh", 12, {82, 81, 83, 31, 22, 21}},
    {"Ea", 9, {31, 22, 21}},
    {"Ee", 8, {22, 21}},
};

constexpr int kFirstObservationField = 7;

// Leading zeros of an id are no part of it (an id of zeros is point 0).
void AddId(TDataWords& words, std::int16_t index, const TFields& fields, int n)
{
    if (n <= FieldCount(fields))
        AddWord(words, index, WithoutLeadingZeros(fields[static_cast<std::size_t>(n - 1)]));
}

class TStationRecordFormat : public TSingleLineFormat
{
protected:
    void ParseLine(std::string_view line, TDataWords& words) override
    {
        SplitFields(line, ',', mFields, kMaxFields);
        const std::string& first = mFields[0];
        if (first == "M") {
            AddId(words, kStation, mFields, 3);
            AddId(words, kPointId, mFields, 3);
            AddField(words, 71, mFields, 4);
            AddField(words, 43, mFields, 5);
            return;
        }
        const TOptReal number = FieldNumber(first);
        if (!number.Valid || number.Value == 0)
            return;
        const TObservationKind* kind = FindKind();
        if (kind && FieldCount(mFields) < kind->LastField)
            NoteShortRecord(words, kind->Kind, FieldCount(mFields), kind->LastField);
        AddId(words, kPointId, mFields, 1);
        AddField(words, 71, mFields, 4);
        AddField(words, 44, mFields, 5);
        if (!kind)
            return;
        for (int n = kFirstObservationField; n <= kind->LastField; ++n)
            AddField(words, kind->Words[static_cast<std::size_t>(n - kFirstObservationField)], mFields, n);
    }

private:
    const TObservationKind* FindKind() const
    {
        if (mFields.size() < 2)
            return nullptr;
        for (const TObservationKind& kind : kObservationKindsOf34)
            if (mFields[1] == kind.Kind)
                return &kind;
        return nullptr;
    }
};

// ---- Format type 40: underscore-tagged fields ----

constexpr char kFieldMark = '_';
constexpr char kValueCut = '`';             // only the part after the last one is the value
constexpr std::size_t kLongestField = 4096;  // a field running on beyond this is dropped
constexpr double kFeetPerMetre = 3.2808398501;
constexpr int kToTheEnd = 1 << 20;

TOptReal Scaled(TOptReal number, double divisor)
{
    if (number.Valid)
        number.Value /= divisor;
    return number;
}

// An angle of a sub-field: its text without the unit letter behind it, divided, or read as a
// packed angle.
void AddAngle(TDataWords& words, std::int16_t index, std::string_view text, double divisor, bool packed)
{
    text = TrimBlanks(text);
    while (!text.empty() && ((text.back() >= 'a' && text.back() <= 'z') || (text.back() >= 'A' && text.back() <= 'Z')))
        text.remove_suffix(1);
    TDataWord& word = AddWord(words, index, text);
    word.Number = packed ? PackedDmsToGon(word.Text) : Scaled(word.Number, divisor);
}

void AddValue(TDataWords& words, std::int16_t index, std::string_view text, double divisor)
{
    TDataWord& word = AddWord(words, index, text);
    word.Number = Scaled(word.Number, divisor);
}

// The letter that marks packed angles, at a column of the data (from 1).
bool PackedAt(std::string_view data, std::size_t column)
{
    return column >= 1 && column <= data.size() && data[column - 1] == 'd';
}

// Sub-fields of values in fixed columns of the data.
struct TColumnValue
{
    std::int16_t Index;  // 0: no more values
    int First;
    int Last;
    double Divisor;
    bool Angle;
};

struct TColumnSubTag
{
    char SubTag;
    int PackedColumn;  // where "d" marks packed angles; 0: never
    std::array<TColumnValue, 5> Values;
};

constexpr TColumnSubTag kColumnSubTags[] = {
    {'R', 26, {{{32, 1, 9, 1e3, false}, {22, 11, 17, 1e4, true}, {21, 18, 25, 1e4, true}, {33, 27, 35, 1e3, false}}}},
    {'*', 29, {{{32, 1, 10, 1e4, false}, {22, 12, 19, 1e5, true}, {21, 20, 28, 1e5, true}, {33, 30, 39, 1e4, false}}}},
    {'U', 37, {{{82, 1, 9, 1e3, false}, {81, 10, 18, 1e3, false}, {33, 19, 27, 1e3, false}, {83, 19, 27, 1e3, false},
                {21, 30, 36, 1e4, true}}}},
    {'/', 44, {{{82, 1, 11, 1e4, false}, {81, 12, 22, 1e4, false}, {33, 23, 33, 1e4, false},
                {83, 23, 33, 1e4, false}, {21, 35, 43, 1e5, true}}}},
    {'a', 10, {{{21, 1, 9, 1e4, true}}}},
    {'b', 10, {{{22, 1, 9, 1e4, true}}}},
    {'c', 0, {{{31, 1, 9, 1e3, false}}}},
    {'x', 0, {{{82, 1, kToTheEnd, 1e3, false}}}},
    {'y', 0, {{{81, 1, kToTheEnd, 1e3, false}}}},
    {'z', 0, {{{83, 1, kToTheEnd, 1e3, false}}}},
};

void AddColumnValues(const TColumnSubTag& subTag, std::string_view data, TDataWords& words)
{
    const bool packed = PackedAt(data, static_cast<std::size_t>(subTag.PackedColumn));
    for (const TColumnValue& value : subTag.Values) {
        if (value.Index == 0)
            break;
        if (static_cast<int>(data.size()) < value.First)
            continue;
        const std::string_view text = LineColumns(data, value.First, value.Last);
        if (value.Angle)
            AddAngle(words, value.Index, text, value.Divisor, packed);
        else
            AddValue(words, value.Index, text, value.Divisor);
    }
}

constexpr std::string_view kSigns = "+-";

// Sub-fields of two angles: the vertical one up to the sign of the horizontal one, which has a
// fixed length.
struct TAngleSubTag
{
    char SubTag;
    std::size_t HzLength;
    double Divisor;
    std::size_t PackedOffset;  // the "d" lies this many columns after the horizontal angle's sign
};

constexpr TAngleSubTag kAngleSubTags[] = {{'\'', 9, 1e5, 15}, {'<', 8, 1e4, 14}};

void AddAngles(const TAngleSubTag& subTag, std::string_view data, TDataWords& words)
{
    const std::size_t sign = data.find_first_of(kSigns, 1);
    const bool packed = sign != std::string_view::npos && PackedAt(data, sign + 1 + subTag.PackedOffset);
    AddAngle(words, 22, data.substr(0, sign), subTag.Divisor, packed);
    if (sign != std::string_view::npos)
        AddAngle(words, 21, data.substr(sign, subTag.HzLength), subTag.Divisor, packed);
}

// Sub-fields of a polar observation: slope distance up to its unit letter, vertical angle, signed
// horizontal angle, signed horizontal distance.
struct TPolarSubTag
{
    char SubTag;
    double DistanceDivisor;
    double AngleDivisor;
};

constexpr TPolarSubTag kPolarSubTags[] = {{'?', 1e3, 1e4}, {'(', 1e4, 1e5}, {'W', 1e4, 1e5}};
constexpr std::size_t kHorizontalDistanceLength = 9;

void AddPolar(const TPolarSubTag& subTag, std::string_view data, TDataWords& words)
{
    std::size_t unit = data.find('m');
    const bool feet = unit == std::string_view::npos;
    if (feet)
        unit = data.find('f');
    if (unit == std::string_view::npos)
        return;
    TDataWord& distance = AddWord(words, 31, data.substr(0, unit));
    distance.Number = Scaled(distance.Number, feet ? subTag.DistanceDivisor * kFeetPerMetre : subTag.DistanceDivisor);
    const std::size_t vertical = unit + 1;
    const std::size_t hzSign = data.find_first_of(kSigns, vertical);
    const std::size_t nextSign = hzSign == std::string_view::npos ? hzSign : data.find_first_of(kSigns, hzSign + 1);
    const std::string_view hz = hzSign == std::string_view::npos ? std::string_view() : data.substr(hzSign, nextSign - hzSign);
    const bool packed = !hz.empty() && hz.back() == 'd';
    AddAngle(words, 22, data.substr(vertical, hzSign - vertical), subTag.AngleDivisor, packed);
    if (hzSign == std::string_view::npos)
        return;
    AddAngle(words, 21, hz, subTag.AngleDivisor, packed);
    if (nextSign != std::string_view::npos)
        AddValue(words, 32, data.substr(nextSign, kHorizontalDistanceLength), subTag.DistanceDivisor);
}

void AddSubField(std::string_view value, TDataWords& words)
{
    if (value.empty())
        return;
    const char subTag = value.front();
    const std::string_view data = value.substr(1);
    for (const TColumnSubTag& row : kColumnSubTags)
        if (row.SubTag == subTag)
            return AddColumnValues(row, data, words);
    for (const TAngleSubTag& row : kAngleSubTags)
        if (row.SubTag == subTag)
            return AddAngles(row, data, words);
    for (const TPolarSubTag& row : kPolarSubTags)
        if (row.SubTag == subTag)
            return AddPolar(row, data, words);
}

struct TTagWord
{
    char Tag;
    std::int16_t Index;
};

constexpr TTagWord kTags[] = {{'\'', kStation}, {'+', kPointId}, {',', 44}, {')', 43}, {'*', 71}};
constexpr char kSubFieldTag = ' ';
constexpr std::int16_t kCode = 71;

// A field without its mark: the tag character, then the value.
void AddTaggedField(std::string_view field, TDataWords& words)
{
    if (field.empty())
        return;
    char tag = field.front();
    if (tag >= 'a' && tag <= 'z')
        tag = static_cast<char>(tag - 'a' + 'A');
    std::string_view value = LeftTrimmed(field.substr(1));
    if (const std::size_t cut = value.rfind(kValueCut); cut != std::string_view::npos)
        value.remove_prefix(cut + 1);
    if (tag == kSubFieldTag)
        return AddSubField(value, words);
    for (const TTagWord& row : kTags)
        if (row.Tag == tag) {
            TDataWord& word = AddWord(words, row.Index, value);
            if (row.Index == kCode)
                word.Number = {};
            return;
        }
}

// A block of the serial line as a capture saved it: STX, the data, the block number and three check
// digits, ETX. The download takes this framing off; a file saved from the line still holds it.
constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr std::size_t kBlockTail = 4;  // block number and check digits

// The XOR of the data and the block number, as three digits.
std::string BlockCheckDigits(std::string_view dataAndNumber)
{
    unsigned check = 0;
    for (const char c : dataAndNumber)
        check ^= static_cast<unsigned char>(c);
    std::string digits = "00" + std::to_string(check);
    return digits.substr(digits.size() - 3);
}

// The data of a line without the framing of its block; a line of control characters only (an EOT)
// gives nothing. A block whose check digits do not match its data is read and noted.
std::string_view WithoutBlockFraming(std::string_view line, TDataWords& words)
{
    if (line.empty() || line.front() != kStx)
        return line.find_first_not_of("\x04\x1a") == std::string_view::npos ? std::string_view() : line;
    line.remove_prefix(1);
    line = line.substr(0, line.find(kEtx));
    if (line.size() < kBlockTail ||
        line.substr(line.size() - kBlockTail).find_first_not_of("0123456789") != std::string_view::npos) {
        words.Note(TLineTrouble::OddValue, "blocco senza numero e cifre di controllo");
        return line;
    }
    const std::string_view tail = line.substr(line.size() - kBlockTail);
    if (BlockCheckDigits(line.substr(0, line.size() - kBlockTail + 1)) != tail.substr(1))
        words.Note(TLineTrouble::OddValue, "cifre di controllo del blocco " + std::string(tail.substr(0, 1)) +
                                               " errate: i suoi valori possono essere sbagliati");
    return line.substr(0, line.size() - kBlockTail);
}

class TUnderscoreFieldFormat : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (!source.ReadLine(mLine)) {
            // The field still open at the end of the file is the last one.
            if (mPending.size() <= 1)
                return false;
            AddTaggedField(std::string_view(mPending).substr(1), words);
            mPending.clear();
            return true;
        }
        mText.assign(mPending).append(WithoutBlockFraming(mLine, words));
        mPending.clear();
        const std::string_view text = mText;
        for (std::size_t mark = text.find(kFieldMark); mark != std::string_view::npos;) {
            const std::size_t next = text.find(kFieldMark, mark + 1);
            if (next == std::string_view::npos) {
                if (text.size() - mark <= kLongestField)
                    mPending.assign(text.substr(mark));  // goes on in the next line
                break;
            }
            AddTaggedField(text.substr(mark + 1, next - mark - 1), words);
            mark = next;
        }
        return true;
    }

private:
    std::string mLine;
    std::string mText;
    std::string mPending;
};

// ---- Format type 42: columns described by a header ----

constexpr std::string_view kStationHeader = "station survey format";
constexpr std::string_view kPointHeader = "points survey format";
constexpr std::string_view kDataStart = "******";
constexpr int kMaxColumns = 1000;

struct TColumnCode
{
    int Code;
    std::int16_t Index;
};

constexpr TColumnCode kColumnCodes[] = {
    {0, kPointId}, {1, 44}, {3, 43}, {4, 21}, {5, 22}, {6, 31}, {7, 32},
    {8, 33}, {9, 81}, {10, 82}, {11, 83}, {12, 71}, {13, 272},
};

// A header number: a whole number and nothing else.
int StrictInteger(std::string_view text)
{
    text = TrimBlanks(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size())
        throw TRecorderFileError("\"" + ShownInMessage(text) + "\" non è un numero intero");
    return value;
}

class THeaderColumnsFormat : public TSingleLineFormat
{
protected:
    void ParseLine(std::string_view line, TDataWords& words) override
    {
        if (mExpectCount)
            return StartCodes(StrictInteger(line));
        if (mCodesLeft > 0) {
            mTarget->push_back(StrictInteger(line));
            --mCodesLeft;
            return;
        }
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed == kStationHeader || trimmed == kPointHeader) {
            mTarget = trimmed == kStationHeader ? &mStationCodes : &mPointCodes;
            mExpectCount = true;
        } else if (trimmed == kDataStart) {
            mData = true;
        } else if (mData && (line.starts_with('S') || line.starts_with('M'))) {
            AddColumns(line, words);
        }
    }

private:
    void StartCodes(int count)
    {
        if (count < 0 || count > kMaxColumns)
            throw TRecorderFileError("Intestazione di " + std::to_string(count) + " colonne: al più " +
                                     std::to_string(kMaxColumns));
        mExpectCount = false;
        mTarget->clear();
        mCodesLeft = count;
    }

    void AddColumns(std::string_view line, TDataWords& words)
    {
        const bool station = line.front() == 'S';
        const std::vector<int>& codes = station ? mStationCodes : mPointCodes;
        SplitFields(line, '\t', mFields, kMaxColumns + 1);
        for (std::size_t n = 1; n < mFields.size() && n <= codes.size(); ++n) {
            const int code = codes[n - 1];
            if (station && code == 0)
                AddWord(words, kStation, mFields[n]);
            if (const std::int16_t index = WordOfCode(code); index != 0)
                AddWord(words, index, mFields[n]);
        }
    }

    // Codes beyond the table are word indexes as they stand; 0 for one no word can have.
    static std::int16_t WordOfCode(int code)
    {
        for (const TColumnCode& row : kColumnCodes)
            if (row.Code == code)
                return row.Index;
        return code > 0 && code <= INT16_MAX ? static_cast<std::int16_t>(code) : 0;
    }

    std::vector<int> mStationCodes;
    std::vector<int> mPointCodes;
    std::vector<int>* mTarget = nullptr;
    bool mExpectCount = false;
    int mCodesLeft = 0;
    bool mData = false;
};

// ---- Registration ----

struct TOtherFormat
{
    int FormatType;
    std::unique_ptr<TLineFormat> (*Make)();
};

template <class T>
std::unique_ptr<TLineFormat> MakeFormat()
{
    return std::make_unique<T>();
}

constexpr TOtherFormat kOtherFormats[] = {
    {24, &MakeFormat<TTenLineBlockFormat>},  {25, &MakeFormat<TLabelledValueFormat>},
    {27, &MakeFormat<TKindCharacterFormat>}, {30, &MakeFormat<TStationTableFormat>},
    {34, &MakeFormat<TStationRecordFormat>}, {40, &MakeFormat<TUnderscoreFieldFormat>},
    {42, &MakeFormat<THeaderColumnsFormat>},
};

std::unique_ptr<TLineFormat> MakeForSetup(const TFormatSetup& setup, TAssemblySettings& /*settings*/)
{
    return MakeOtherLineFormatB(setup.FormatType, setup.Subtype);
}

}  // namespace

std::unique_ptr<TLineFormat> MakeOtherLineFormatB(int formatType, int /*subtype*/)
{
    for (const TOtherFormat& format : kOtherFormats)
        if (format.FormatType == formatType)
            return format.Make();
    return nullptr;
}

TOptReal PackedDmsToGon(std::string_view text)
{
    text = TrimBlanks(text);
    std::string angle;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-')
            angle = "-";
        text.remove_prefix(1);
    }
    constexpr std::size_t kPackedDigits = 7;
    if (text.size() < kPackedDigits || text.substr(0, kPackedDigits).find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    angle.append(text.substr(0, 3)).append("d").append(text.substr(3, 2)).append("'").append(text.substr(5, 2));
    if (text.size() > kPackedDigits)
        angle.append(".").append(text.substr(kPackedDigits));
    double radians = 0;
    if (!ParseAngle(angle, radians, kUnitDms, 0, false))
        return {};
    return {true, RadToGon(radians)};
}

void RegisterOtherLineFormatsB(std::vector<TLineFormatEntry>& table)
{
    for (const TOtherFormat& format : kOtherFormats)
        table.push_back({format.FormatType, &MakeForSetup});
}

}  // namespace pelmora
