/*
 * Turns each line of a coordinate list into words for one point: point id, two plane coordinates,
 * height and code. Separated lists split the trimmed line on the type's separator, trying a second
 * separator when the first gives fewer than two fields, and take the axis order from the table row
 * and the subtype. The column list cuts fixed columns and skips short and marker lines. Both
 * remember where the line's words start, so KeepOnlyPoints can take back everything the line added
 * when a plane coordinate is not a number. Type 47 is registered with a whole-file reader rather
 * than a line format.
 */
#include "recorder/CoordinateListFormat.h"

#include "model/MessageTables.h"
#include "model/SurveyRecords.h"
#include "recorder/FieldExchangeFile.h"
#include "recorder/FieldNumber.h"
#include "recorder/FieldSplit.h"
#include "recorder/FileText.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/PointIdText.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace pelmora {
namespace {

// Words: 11 point id, 71 and 271 code, 81 easting, 82 northing, 83 height.
constexpr std::int16_t kPointId = 11;
constexpr std::int16_t kColumnCode = 71;
// The separated lists give their code as word 271; the column list gives it as word 71.
constexpr std::int16_t kFieldCode = 271;
constexpr std::int16_t kEasting = 81;
constexpr std::int16_t kNorthing = 82;
constexpr std::int16_t kHeight = 83;

// ---- Words ----

void AddWord(TDataWords& words, std::int16_t index, std::string_view text)
{
    TDataWord& word = words.Append();
    word.Index = index;
    text = TrimBlanks(text);
    // Only the point id loses its leading zeros; every other field keeps its trimmed text. The
    // number is then read from the stored text.
    word.Text.assign(index == kPointId ? WithoutLeadingZeros(text) : text);
    word.Number = FieldNumber(word.Text);
}

// A line whose plane coordinates are not numbers (a header row, a line of another kind) is no
// point: it gives no word, so no point at 0, 0 is stored in its place, and it is noted.
void KeepOnlyPoints(TDataWords& words, int first, const std::string& where)
{
    // Only the words from `first` on are looked at, so words that earlier lines left in the same
    // TDataWords are never dropped.
    for (int i = first; i < words.Count(); ++i) {
        const TDataWord& word = words[i];
        // A blank coordinate does not reject the line: its text is empty, so it passes and the
        // point just lacks that value. The height is not checked here at all.
        if ((word.Index == kEasting || word.Index == kNorthing) && !word.Number.Valid && !word.Text.empty()) {
            words.Note(TLineTrouble::Unread,
                       where + ": \"" + ShownInMessage(word.Text) + "\" non è una coordinata, la riga non è un punto");
            // Truncate(first) removes the id and the code as well, so the line gives no word at
            // all. Note keeps only the line's first trouble.
            words.Truncate(first);
            return;
        }
    }
}

// ---- Separated lists ----

enum class TAxisOrder : std::uint8_t { EastingFirst, NorthingFirst, NorthingFirstInSubtypes };

struct TSeparatedList
{
    int FormatType;
    char Separator;
    char SecondSeparator;  // 0: none
    // NorthingFirstInSubtypes puts the northing first only when the subtype is not 0; the other
    // two orders ignore the subtype.
    TAxisOrder Order;
};

// The constructor reads its settings from this table, and the registration adds one entry for each
// row.
constexpr TSeparatedList kSeparatedLists[] = {
    {31, ',', 0, TAxisOrder::EastingFirst},
    {32, ',', 0, TAxisOrder::NorthingFirst},
    {36, ',', 0, TAxisOrder::EastingFirst},
    {37, ',', 0, TAxisOrder::EastingFirst},
    {38, ',', 0, TAxisOrder::EastingFirst},
    {41, ',', 0, TAxisOrder::NorthingFirstInSubtypes},
    {43, '\t', 0, TAxisOrder::EastingFirst},
    {44, ',', ':', TAxisOrder::NorthingFirstInSubtypes},
};

// The lookup is linear, and a type with no row throws, so the constructor throws too.
const TSeparatedList& SeparatedList(int formatType)
{
    for (const TSeparatedList& list : kSeparatedLists)
        if (list.FormatType == formatType)
            return list;
    throw TRecorderFileError("Il tipo di formato " + std::to_string(formatType) + " non è un elenco di coordinate");
}

constexpr int kMaxFields = 99;

// Fields from 1: id, first and second plane coordinate, height, code.
constexpr int kFirstCoordinateField = 2;
constexpr int kHeightField = 4;
// Field numbers count from 1; the `field` lambda in ParseLine reads mFields[number - 1].
constexpr int kCodeField = 5;

// ---- The column list ----

constexpr int kColumnListFormatType = 33;
// A line of 31 characters or fewer is skipped before any column is cut.
constexpr int kShortestColumnLine = 32;
constexpr std::string_view kSkippedLines[] = {"PUNTI", "ENDDATA"};

struct TListColumn
{
    std::int16_t Index;
    int First;
    // First and Last are inclusive column numbers counted from 1, handed to LineColumns.
    int Last;
};

// The id first: it stores the point before, which must not take this line's code.
constexpr TListColumn kListColumns[] = {
    {kPointId, 3, 10}, {kColumnCode, 1, 2}, {kEasting, 11, 20}, {kNorthing, 21, 30}, {kHeight, 31, 40},
};

bool IsSkippedLine(std::string_view line)
{
    // The length is checked on the untrimmed line. A bare "PUNTI" or "ENDDATA" is already shorter
    // than 32 characters, so the marker comparison matters only for those words padded with blanks
    // to 32 or more.
    if (line.size() < kShortestColumnLine)
        return true;
    const std::string_view trimmed = TrimBlanks(line);
    for (const std::string_view skipped : kSkippedLines)
        if (trimmed == skipped)
            return true;
    return false;
}

// ---- The field-software exchange file ----

constexpr int kExchangeFormatType = 47;

}  // namespace

// ---- Separated lists ----

TSeparatedListFormat::TSeparatedListFormat(int formatType, int subtype)
{
    const TSeparatedList& list = SeparatedList(formatType);
    mSeparator = list.Separator;
    mSecondSeparator = list.SecondSeparator;
    // Example: type 41 with subtype 0 gives easting first and with subtype 2 northing first; type
    // 32 gives northing first in every subtype.
    mNorthingFirst = list.Order == TAxisOrder::NorthingFirst ||
                     (list.Order == TAxisOrder::NorthingFirstInSubtypes && subtype != 0);
}

std::unique_ptr<TLineFormat> TSeparatedListFormat::Make(const TFormatSetup& setup, TAssemblySettings& /*settings*/)
{
    return std::make_unique<TSeparatedListFormat>(setup.FormatType, setup.Subtype);
}

// Returns false only when the source has no more lines. A line that gives no word still returns
// true, so reading goes on.
bool TSeparatedListFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mLine))
        return false;
    ParseLine(mLine, words);
    return true;
}

void TSeparatedListFormat::ParseLine(std::string_view line, TDataWords& words)
{
    line = TrimBlanks(line);
    if (line.empty())
        return;
    SplitFields(line, mSeparator, mFields, kMaxFields);
    // Only a type with a second separator (44) tries it, and only when the first split leaves
    // fewer than two fields.
    if (mFields.size() < 2 && mSecondSeparator != 0)
        SplitFields(line, mSecondSeparator, mFields, kMaxFields);
    const int count = static_cast<int>(mFields.size());
    // A line with just one field gives no word, not even its id.
    if (count < 2)
        return;
    const auto field = [this](int number) -> const std::string& { return mFields[static_cast<std::size_t>(number - 1)]; };
    const int first = words.Count();
    AddWord(words, kPointId, field(1));
    const std::int16_t axes[2] = {mNorthingFirst ? kNorthing : kEasting, mNorthingFirst ? kEasting : kNorthing};
    // With two fields only the first plane coordinate is added. The second one and the height come
    // only when the line has those fields.
    for (int i = 0; i < 2 && kFirstCoordinateField + i <= count; ++i)
        AddWord(words, axes[i], field(kFirstCoordinateField + i));
    if (count >= kHeightField)
        AddWord(words, kHeight, field(kHeightField));
    // A line without code gives a blank one: the code of the line before is not this point's.
    AddWord(words, kFieldCode, count >= kCodeField ? std::string_view(field(kCodeField)) : std::string_view());
    // The note names fields 2-3 whatever the axis order.
    KeepOnlyPoints(words, first, "campi " + std::to_string(kFirstCoordinateField) + "-" +
                                     std::to_string(kFirstCoordinateField + 1));
}

// ---- The column list ----

std::unique_ptr<TLineFormat> TColumnListFormat::Make(const TFormatSetup& /*setup*/, TAssemblySettings& /*settings*/)
{
    return std::make_unique<TColumnListFormat>();
}

bool TColumnListFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mLine))
        return false;
    ParseLine(mLine, words);
    return true;
}

// Every column gives a word even when it is blank, and the id comes first as kListColumns orders
// it.
void TColumnListFormat::ParseLine(std::string_view line, TDataWords& words)
{
    if (IsSkippedLine(line))
        return;
    const int first = words.Count();
    for (const TListColumn& column : kListColumns)
        AddWord(words, column.Index, LineColumns(line, column.First, column.Last));
    KeepOnlyPoints(words, first, "colonne 11-30");
}

void RegisterCoordinateListFormats(std::vector<TLineFormatEntry>& table)
{
    for (const TSeparatedList& list : kSeparatedLists)
        table.push_back({list.FormatType, &TSeparatedListFormat::Make});
    table.push_back({kColumnListFormatType, &TColumnListFormat::Make});
    // Type 47 has no line format factory; ReadFieldExchangeFile reads that file instead.
    table.push_back({kExchangeFormatType, nullptr, &ReadFieldExchangeFile});
}

}  // namespace pelmora
