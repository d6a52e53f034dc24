#include "recorder/ZeissFormat.h"

#include "model/MessageTables.h"
#include "recorder/DeclaredUnits.h"
#include "recorder/FieldNumber.h"
#include "recorder/FileText.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/PointIdText.h"
#include "recorder/WordKinds.h"

#include <array>
#include <string>

namespace pelmora {

// ---- The three formats ----

struct TZeissVariant
{
    // Where a line's columns start: R5 lines carry an address column of 9 characters in front
    // (subtypes other than 0 and 2); REC500 lines shift with their first word; M5 lines never shift.
    enum class TOffsetRule { R5AddressColumn, FirstWord, None };
    // What shows that a line has an address block.
    enum class TAddressMark { KrColumns, Always, PiColumns };

    struct TValueBlock
    {
        int Column;      // first column of the block, before the line's offset
        int Width;
        int ValueFirst;  // characters of the block (from 1) that hold the value
        int ValueLast;
    };

    int FormatType;
    bool LeftTrim;
    TOffsetRule Offset;
    TAddressMark Address;
    int AddressOrigin;  // an address field's column is its start column + offset + this
    std::array<TValueBlock, 3> Blocks;
    bool ReadsSetUpValues;     // "Rb", "Rf", "Rz"
    int SetUpHeightSubtype;    // the subtype whose "Z " is a set-up height; -1: none
    bool PairRule;             // subtypes 0 and 1: two address words may be station and point
    bool BlankColumnsChecked;  // layout fields of index 0 or less must be blank
    bool HeightsNeedPointId;   // without a point id only heights are read
    bool DropsBlankStation;    // a blank station field gives no word
};

namespace {

using TOffsetRule = TZeissVariant::TOffsetRule;
using TAddressMark = TZeissVariant::TAddressMark;
using TValueBlock = TZeissVariant::TValueBlock;

// The value of an R4/R5 block is its characters 3 to 14: the twelve columns in front of the unit,
// where the instruments (and this program's writer) put the number right-aligned.
constexpr TZeissVariant kVariants[] = {
    {21, true, TOffsetRule::R5AddressColumn, TAddressMark::KrColumns, 10,
        {{{19, 19, 3, 14}, {39, 19, 3, 14}, {59, 19, 3, 14}}}, false, -1, true, false, false, false},
    {22, false, TOffsetRule::FirstWord, TAddressMark::Always, 8,
        {{{37, 14, 3, 14}, {52, 15, 3, 15}, {68, 11, 3, 11}}}, true, 2, false, true, false, false},
    {23, true, TOffsetRule::None, TAddressMark::PiColumns, 21,
        {{{50, 22, 3, 17}, {73, 22, 3, 17}, {96, 22, 3, 17}}}, true, 5, false, false, true, true},
};

constexpr std::int16_t kEndOfRecord = 999;
constexpr std::int16_t kStationMarkerWord = 998;
constexpr std::int16_t kReferenceCodeWord = 207;
constexpr std::int16_t kSetUpHeight4 = 483;
constexpr std::int16_t kSetUpHeight5 = 383;
constexpr std::size_t kMaxLineLength = 4096;  // Zeiss lines hold about 120 characters

// ---- Identifiers of the value blocks ----

enum class TIdentifierKind { Plain, SetUpValue, Height };

struct TIdentifier
{
    const char* Text;
    std::int16_t Index;
    TIdentifierKind Kind = TIdentifierKind::Plain;
};

constexpr TIdentifier kIdentifiers[] = {
    {"th", 44, TIdentifierKind::Height}, {"hp", 44, TIdentifierKind::Height},
    {"ih", 43, TIdentifierKind::Height}, {"hs", 43, TIdentifierKind::Height},
    {"dZ", 233}, {"HD", 32}, {"E ", 32}, {"Hz", 21}, {"h ", 33}, {"SD", 31}, {"D ", 31}, {"V1", 22}, {"V2", 22},
    {"X ", 81}, {"E_", 81}, {"x ", 281}, {"Y ", 82}, {"N_", 82}, {"y ", 282}, {"Z ", 83},
    {"Rb", 331, TIdentifierKind::SetUpValue}, {"Rf", 332, TIdentifierKind::SetUpValue},
    {"Rz", 333, TIdentifierKind::SetUpValue},
};

constexpr std::string_view kHeightIdentifier = "Z ";

const TIdentifier* FindIdentifier(std::string_view text)
{
    for (const TIdentifier& identifier : kIdentifiers)
        if (text == identifier.Text)
            return &identifier;
    return nullptr;
}

// ---- Columns ----

bool IsBlankChar(char c)
{
    return c == ' ';
}

// `count` characters of the line from column `first` (1-based), cut where the line ends.
std::string_view Columns(std::string_view line, int first, int count)
{
    if (count <= 0)
        return {};
    if (first < 1) {
        count += first - 1;
        first = 1;
    }
    return LineColumns(line, first, first + count - 1);
}

// A column past the end of the line counts as blank.
bool ColumnIsBlank(std::string_view line, int column)
{
    const std::string_view c = Columns(line, column, 1);
    return c.empty() || IsBlankChar(c.front());
}

std::string_view LeftTrimmed(std::string_view line)
{
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ')
        line.remove_prefix(1);
    return line;
}

// ---- Words ----

TDataWord& AddWord(TDataWords& words, std::int16_t index, std::string_view text)
{
    TDataWord& word = words.Append();
    word.Index = index;
    word.Text.assign(text);
    return word;
}

bool IsIdWord(int index)
{
    return index == 11 || index == 42;
}

// Ids lose the zeros in front of them; an id of zeros only keeps one "0" (the instruments number the
// first station and the origin 0).
void CleanWord(TDataWord& word)
{
    const std::string_view trimmed = TrimBlanks(word.Text);
    word.Text = std::string(IsIdWord(word.Index) ? WithoutLeadingZeros(trimmed) : trimmed);
    word.Number = FieldNumber(word.Text);
}

void CheckLine(std::string_view line)
{
    if (line.size() > kMaxLineLength)
        throw TRecorderFileError("Riga Zeiss di " + std::to_string(line.size()) + " caratteri, al massimo " +
                                 std::to_string(kMaxLineLength));
    RefuseBinaryLine(line, "Zeiss");
}

// The value text of a block; empty for a blank value. Its columns may run past the end of a line
// whose trailing blanks were trimmed: the value is what the line holds.
std::string_view BlockValue(std::string_view line, int column, const TValueBlock& block)
{
    return TrimBlanks(Columns(line, column + block.ValueFirst - 1, block.ValueLast - block.ValueFirst + 1));
}

// The unit written after the value, in the rest of the block ("m", "ft", "gon", "DMS", ...); empty
// for a block that has none.
std::string_view BlockUnit(std::string_view line, int column, const TValueBlock& block)
{
    return TrimBlanks(Columns(line, column + block.ValueLast, block.Width - block.ValueLast));
}

struct TUnitMark
{
    std::string_view Text;
    bool Angle;
    TDeclaredUnits Units;
};

// The unit marks of the value blocks and what they make of the value.
constexpr TUnitMark kUnitMarks[] = {
    {"gon", true, {}},
    {"grd", true, {}},
    {"grad", true, {}},
    {"DMS", true, {TAngleUnit::PackedDms, TLengthUnit::Metre}},
    {"dms", true, {TAngleUnit::PackedDms, TLengthUnit::Metre}},
    {"deg", true, {TAngleUnit::Degrees, TLengthUnit::Metre}},
    {"mil", true, {TAngleUnit::Mil, TLengthUnit::Metre}},
    {"m", false, {}},
    {"ft", false, {TAngleUnit::Gon, TLengthUnit::Foot}},
};

// Converts the value of a word into gon or metres by the unit its block gives; a unit that does not
// fit the value makes it not valid, so it is never stored as something it is not.
void ApplyUnitMark(std::string_view unit, TDataWords& words)
{
    TDataWord& word = words[words.Count() - 1];
    const TWordKind kind = KindOfWord(word.Index);
    if (unit.empty() || (kind != TWordKind::Angle && kind != TWordKind::Length))
        return;
    for (const TUnitMark& mark : kUnitMarks) {
        if (mark.Text != unit)
            continue;
        if (mark.Angle == (kind == TWordKind::Angle)) {
            if (!word.Number.Valid)
                return;  // not a number: the frame notes the line
            ToProgramUnits(words, words.Count() - 1, mark.Units);
            if (!word.Number.Valid)
                words.Note(TLineTrouble::OddValue,
                           "valore \"" + ShownInMessage(word.Text) + " " + ShownInMessage(unit) + "\" non valido");
            return;
        }
        break;
    }
    word.Number = {};
    words.Note(TLineTrouble::OddValue,
               "unità \"" + ShownInMessage(unit) + "\" non adatta al valore \"" + ShownInMessage(word.Text) + "\"");
}

const TZeissVariant& VariantOf(int formatType)
{
    for (const TZeissVariant& variant : kVariants)
        if (variant.FormatType == formatType)
            return variant;
    throw TRecorderFileError("Il tipo di formato " + std::to_string(formatType) + " non è un formato Zeiss");
}

}  // namespace

// What the address block tells the value blocks.
struct TZeissLineFormat::TLineMarks
{
    bool AddressBlock = false;     // the line has an address block
    bool PointIdGiven = false;     // a non-blank point id (11) in the address block
    bool NoReferenceCode = false;  // a blank reference-code field (207)
};

TZeissLineFormat::TZeissLineFormat(int formatType, int subtype, TZeissLayout layout)
    : mVariant(&VariantOf(formatType))
    , mSubtype(subtype)
    , mLayout(std::move(layout))
{
}

std::unique_ptr<TLineFormat> TZeissLineFormat::Make(const TFormatSetup& setup, TAssemblySettings& settings)
{
    TZeissLayout layout = LoadZeissLayout(setup.ProgramFolder, setup.FormatType, setup.Subtype);
    layout.ApplyFlags(settings);
    return std::make_unique<TZeissLineFormat>(setup.FormatType, setup.Subtype, std::move(layout));
}

bool TZeissLineFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    if (!source.ReadLine(mRawLine))
        return false;
    ParseLine(mRawLine, words);
    return true;
}

void TZeissLineFormat::ParseLine(std::string_view line, TDataWords& words)
{
    line = WithoutTransmissionMarks(line);
    CheckLine(line);
    if (mVariant->LeftTrim)
        line = LeftTrimmed(line);
    const int offset = ColumnOffset(line);
    const int first = words.Count();
    TLineMarks marks;
    marks.AddressBlock = HasAddressBlock(line, offset);
    if (marks.AddressBlock)
        ReadAddressBlock(line, offset, words, marks);
    for (int i = first; i < words.Count(); ++i)
        CleanWord(words[i]);
    ReadValueBlocks(line, offset, marks, words);
    ApplyStationMarker(words);
}

int TZeissLineFormat::ColumnOffset(std::string_view line) const
{
    switch (mVariant->Offset) {
    case TOffsetRule::R5AddressColumn: return mSubtype != 0 && mSubtype != 2 ? 9 : 0;
    case TOffsetRule::FirstWord: {
        const std::size_t word = line.find_first_not_of(' ');
        const std::size_t blank = word == std::string_view::npos ? word : line.find(' ', word);
        return blank == std::string_view::npos ? 0 : static_cast<int>(blank) + 1 - 8;
    }
    case TOffsetRule::None: break;
    }
    return 0;
}

bool TZeissLineFormat::HasAddressBlock(std::string_view line, int offset) const
{
    switch (mVariant->Address) {
    case TAddressMark::KrColumns: return Columns(line, offset + 8, 2) == "KR";
    case TAddressMark::Always: return true;
    case TAddressMark::PiColumns: return Columns(line, 18, 2) == (mSubtype == 5 ? "KD" : "PI");
    }
    return false;
}

void TZeissLineFormat::ReadAddressBlock(std::string_view line, int offset, TDataWords& words, TLineMarks& marks) const
{
    const int first = words.Count();
    const int origin = offset + mVariant->AddressOrigin;
    for (const TZeissField& field : mLayout.Fields) {
        const int column = field.Start + origin;
        if (field.WordIndex <= 0) {
            if (mVariant->BlankColumnsChecked && !ColumnIsBlank(line, column)) {
                words.Truncate(first);  // not an address block of this layout
                return;
            }
            continue;
        }
        const std::string_view text = Columns(line, column, field.Width);
        const bool blank = TrimBlanks(text).empty();
        if (field.WordIndex == 42 && blank && mVariant->DropsBlankStation)
            continue;
        AddWord(words, static_cast<std::int16_t>(field.WordIndex), text);
    }
    if (mVariant->PairRule && (mSubtype == 0 || mSubtype == 1) && words.Count() - first == 2)
        ApplyPairRule(line, offset, words, first);
    for (int i = first; i < words.Count(); ++i) {
        const bool blank = TrimBlanks(words[i].Text).empty();
        if (words[i].Index == 11 && !blank)
            marks.PointIdGiven = true;
        if (words[i].Index == kReferenceCodeWord && blank)
            marks.NoReferenceCode = true;
    }
}

// R4 and R5 lines of subtypes 0 and 1: a character in the first code column makes the two address
// words station and point; else the code is the two columns after it.
void TZeissLineFormat::ApplyPairRule(std::string_view line, int offset, TDataWords& words, int first) const
{
    if (!ColumnIsBlank(line, offset + 11)) {
        words[first].Index = 42;
        words[first + 1].Index = 11;
    } else {
        words[first + 1].Index = 71;
        words[first + 1].Text.assign(Columns(line, offset + 12, 2));
    }
}

void TZeissLineFormat::ReadValueBlocks(std::string_view line, int offset, const TLineMarks& marks,
                                       TDataWords& words) const
{
    const bool heightsOnly = mVariant->HeightsNeedPointId && !marks.PointIdGiven;
    const bool setUpHeights = mSubtype == mVariant->SetUpHeightSubtype;
    bool identifiedBefore = false;  // an earlier block with a non-blank identifier
    bool setUpValueBefore = false;  // an earlier "Rb", "Rf" or "Rz" block
    for (std::size_t b = 0; b < mVariant->Blocks.size(); ++b) {
        const TValueBlock& block = mVariant->Blocks[b];
        const int column = block.Column + offset;
        std::string identifier(Columns(line, column, 2));
        identifier.resize(2, ' ');
        const bool identified = !TrimBlanks(identifier).empty();
        const TIdentifier* known = FindIdentifier(identifier);
        const bool wasIdentifiedBefore = identifiedBefore;
        identifiedBefore = identifiedBefore || identified;
        if (!known || (known->Kind == TIdentifierKind::SetUpValue && !mVariant->ReadsSetUpValues))
            continue;
        if (heightsOnly && known->Kind != TIdentifierKind::Height) {
            if (!BlockValue(line, column, block).empty())
                NoteNoPointId(words, marks);
            continue;
        }
        std::int16_t index = known->Index;
        if (known->Kind == TIdentifierKind::SetUpValue)
            setUpValueBefore = true;
        if (setUpHeights && identifier == kHeightIdentifier) {
            if (!wasIdentifiedBefore)
                index = marks.NoReferenceCode ? kSetUpHeight4 : kSetUpHeight5;
            else if (setUpValueBefore)
                index = kSetUpHeight5;
            else if (marks.NoReferenceCode)
                index = kSetUpHeight4;
            else
                continue;
        }
        const std::string_view value = BlockValue(line, column, block);
        if (value.empty())
            continue;  // nothing was measured
        if (known->Kind == TIdentifierKind::Height)
            AddWord(words, kEndOfRecord, {});  // the height belongs to the next record
        AddWord(words, index, value).Number = FieldNumber(value);
        ApplyUnitMark(BlockUnit(line, column, block), words);
    }
}

// The values of a line that gives no point id are not read: the user learns where the layout looked.
void TZeissLineFormat::NoteNoPointId(TDataWords& words, const TLineMarks& marks) const
{
    if (!marks.AddressBlock) {
        words.Note(TLineTrouble::Unread, mVariant->Address == TAddressMark::PiColumns
                                             ? (mSubtype == 5 ? "riga senza blocco \"KD\" (colonne 18-19)"
                                                              : "riga senza blocco \"PI\" (colonne 18-19)")
                                             : "riga senza blocco di indirizzo");
        return;
    }
    std::string where = "nessun numero di punto nelle colonne del formato";
    for (const TZeissField& field : mLayout.Fields)
        if (field.WordIndex == 11) {
            const int first = field.Start + mVariant->AddressOrigin;
            where += " (" + std::to_string(first) + "-" + std::to_string(first + field.Width - 1) + ")";
            break;
        }
    words.Note(TLineTrouble::Unread, where);
}

// A station line of the layout: its point becomes the station and its target height the instrument's.
void TZeissLineFormat::ApplyStationMarker(TDataWords& words) const
{
    const std::string_view marker = TrimBlanks(mLayout.StationMarker);
    if (marker.empty())
        return;
    bool stationLine = false;
    for (int i = 0; i < words.Count() && !stationLine; ++i)
        stationLine = words[i].Index == kStationMarkerWord && TrimBlanks(words[i].Text) == marker;
    if (!stationLine)
        return;
    for (int i = 0; i < words.Count(); ++i) {
        if (words[i].Index == 11)
            words[i].Index = 42;
        else if (words[i].Index == 44)
            words[i].Index = 43;
    }
}

void RegisterZeissFormats(std::vector<TLineFormatEntry>& table)
{
    for (const TZeissVariant& variant : kVariants)
        table.push_back({variant.FormatType, &TZeissLineFormat::Make});
}

}  // namespace pelmora
