#include "recorder/CardFormat.h"

#include "model/MessageTables.h"
#include "model/SurveyRecords.h"
#include "recorder/EndMark.h"
#include "recorder/FieldNumber.h"
#include "recorder/FieldSplit.h"
#include "recorder/FileText.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pelmora {
namespace {

constexpr int kCardFormatType = 2;
constexpr int kFieldPerLineFormatType = 6;
constexpr int kOneLineFormatType = 11;

// ---- Words ----

// A value that is not a number gives a word whose number is not valid (the frame notes the line).
void AddWord(TDataWords& words, std::int16_t index, std::string_view text)
{
    TDataWord& word = words.Append();
    word.Index = index;
    word.Text.assign(TrimBlanks(text));
    word.Number = FieldNumber(word.Text);
}

// ---- Cards ----

// The end mark of a card file, a line "EOF" alone: it gives nothing and no card goes on over it. A card
// that merely holds those letters (a code "GEOF", a point "TEOFILO") is a card.
bool IsEndMark(std::string_view line)
{
    return IsMarkLine(line, "EOF");
}

// The whole part of the number in columns 1-2; 0 (no record type) when they hold none.
int CardRecordType(std::string_view line)
{
    const TOptReal number = FieldNumber(TrimBlanks(LineColumns(line, 1, 2)));
    return number.Valid ? static_cast<int>(std::trunc(number.Value)) : 0;
}

// ---- Bar records ----

struct TBarRecord
{
    std::string_view Name;
    int LinesInType6;  // the lines that follow the name line in format type 6; 0: not read there
    int FieldCount;    // the fields that give words, from the first; 0: no words in format type 11
    std::array<std::int16_t, 6> Words;
    bool DistanceFirstInSubtypes;  // subtypes other than 0 give the last two fields in the other order
};

// Words: 42 station, 11 point id, 71 code, 43 instrument and 44 target height, 21 horizontal and
// 22 vertical angle, 31 slope and 32 horizontal distance, 33 height difference, 82 northing, 81 easting,
// 83 height.
constexpr TBarRecord kBarRecords[] = {
    {"S|", 9, 3, {42, 71, 43}, false},
    {"P|", 6, 6, {11, 71, 44, 21, 22, 31}, false},
    {"R|", 6, 6, {11, 71, 44, 21, 33, 32}, true},
    {"C|", 0, 6, {11, 71, 44, 82, 81, 83}, false},
    {"L|", 4, 0, {}, false},
};

constexpr char kGroupSeparator = 29;
constexpr int kMaxBarFields = 99;

const TBarRecord* FindBarRecord(std::string_view line)
{
    const std::string_view name = line.substr(0, 2);
    for (const TBarRecord& record : kBarRecords)
        if (name == record.Name)
            return &record;
    return nullptr;
}

// The word of field i (from 0), 0 for a field that gives none.
std::int16_t BarWord(const TBarRecord& record, int i, int subtype)
{
    if (i >= record.FieldCount)
        return 0;
    if (record.DistanceFirstInSubtypes && subtype != 0 && i >= record.FieldCount - 2)
        i = 2 * record.FieldCount - 3 - i;  // the last two change places
    return record.Words[static_cast<std::size_t>(i)];
}

}  // namespace

// ---- Cards ----

TCardLineFormat::TCardLineFormat(TCardLayout layout)
    : mLayout(std::move(layout))
{
}

std::unique_ptr<TLineFormat> TCardLineFormat::Make(const TFormatSetup& setup, TAssemblySettings& /*settings*/)
{
    return std::make_unique<TCardLineFormat>(LoadCardLayout(setup.ProgramFolder, setup.Subtype));
}

bool TCardLineFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mLine))
        return false;
    if (IsEndMark(mLine))
        return true;
    if (mLine.empty() || mLine.front() != ' ')
        mLine.insert(mLine.begin(), ' ');
    const TCardRecordType* type = mLayout.RecordType(CardRecordType(mLine));
    if (!type || type->Kind <= 0)
        return true;
    std::string_view rest = std::string_view(mLine).substr(2);
    for (const TCardField& field : type->Fields) {
        if (rest.empty()) {
            if (!ReadContinuation(source))
                break;  // the card gives the fields the file holds
            rest = mLine;
        }
        rest.remove_prefix(std::min<std::size_t>(1, rest.size()));  // the separator
        const std::string_view text = rest.substr(0, static_cast<std::size_t>(field.Width));
        rest.remove_prefix(text.size());
        if (const int index = CardFieldWordIndex(field.Code); index != 0)
            AddWord(words, static_cast<std::int16_t>(index), text);
    }
    return true;
}

// The next line goes on with the card, unless the file ends or the line is an end mark (which would
// only give wrong values); the end mark is consumed, as it gives nothing anyway.
bool TCardLineFormat::ReadContinuation(TLineSource& source)
{
    return source.ReadLine(mLine) && !IsEndMark(mLine);
}

// ---- Bar records ----

TBarLineFormat::TBarLineFormat(int formatType, int subtype)
    : mFormatType(formatType)
    , mSubtype(subtype)
{
    if (formatType != kFieldPerLineFormatType && formatType != kOneLineFormatType)
        throw TRecorderFileError("Il tipo di formato " + std::to_string(formatType) + " non è un formato a barre");
}

std::unique_ptr<TLineFormat> TBarLineFormat::Make(const TFormatSetup& setup, TAssemblySettings& /*settings*/)
{
    const int subtype = LoadBarSubtype(setup.ProgramFolder).value_or(setup.Subtype);
    return std::make_unique<TBarLineFormat>(setup.FormatType, subtype);
}

bool TBarLineFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (mFormatType == kFieldPerLineFormatType)
        return ReadFieldPerLine(source, words);
    if (!source.ReadLine(mLine))
        return false;
    ParseLine(mLine, words);
    return true;
}

// A name line and the lines of its fields; at the end of the file the missing fields give nothing.
bool TBarLineFormat::ReadFieldPerLine(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mLine))
        return false;
    const TBarRecord* record = FindBarRecord(mLine);
    if (!record)
        return true;
    for (int i = 0; i < record->LinesInType6 && source.ReadLine(mLine); ++i)
        if (const std::int16_t index = BarWord(*record, i, mSubtype); index != 0)
            AddWord(words, index, mLine);
    return true;
}

void TBarLineFormat::ParseLine(std::string_view line, TDataWords& words)
{
    const TBarRecord* record = FindBarRecord(line);
    if (!record || record->FieldCount == 0)
        return;
    std::string_view rest = line.substr(record->Name.size());
    if (!rest.empty() && rest.front() == kGroupSeparator)
        rest.remove_prefix(1);
    SplitFields(rest, kGroupSeparator, mFields, kMaxBarFields);
    const int count = std::min(static_cast<int>(mFields.size()), record->FieldCount);
    if (count < record->FieldCount)
        words.Note(TLineTrouble::OddValue, "record \"" + std::string(record->Name) + "\" di " +
                                               std::to_string(mFields.size()) + " campi, ne servono " +
                                               std::to_string(record->FieldCount));
    for (int i = 0; i < count; ++i)
        AddWord(words, BarWord(*record, i, mSubtype), mFields[static_cast<std::size_t>(i)]);
}

void RegisterCardFormats(std::vector<TLineFormatEntry>& table)
{
    table.push_back({kCardFormatType, &TCardLineFormat::Make});
    table.push_back({kFieldPerLineFormatType, &TBarLineFormat::Make});
    table.push_back({kOneLineFormatType, &TBarLineFormat::Make});
}

}  // namespace pelmora
