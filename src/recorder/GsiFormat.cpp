#include "recorder/GsiFormat.h"

#include "recorder/FieldNumber.h"
#include "recorder/FileText.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/WordKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace pelmora {
namespace {

// The parts one after the other.
std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

constexpr std::int16_t kDropped = -1;  // a word to be removed from the line
constexpr std::int16_t kEndOfRecord = 999;
constexpr std::size_t kMaxLineLength = 24 * 1000;  // a thousand GSI-16 blocks

bool IsIn(int index, int first, int last)
{
    return index >= first && index <= last;
}

bool IsIdWord(int index)
{
    return index == 11 || index == 42 || index == 211 || index == 411 || index == 511;
}

bool IsCodeWord(int index)
{
    return index == 41 || IsIn(index, 71, 79) || index == 271;
}

// Characters first to last of a text (1-based, inclusive), cut where the text ends; nothing when
// the text ends before `first`.
std::string_view Chars(std::string_view s, std::size_t first, std::size_t last)
{
    if (first < 1 || last < first || first > s.size())
        return {};
    return s.substr(first - 1, std::min(last, s.size()) - first + 1);
}

// A word whose value cannot be taken as it is written: its number is not valid and the line is noted.
// Kept out of line (rare): the words that read well pay nothing for the message.
[[gnu::noinline, gnu::cold]] void RefuseValue(TDataWords& words, TDataWord& word, const std::string& what)
{
    word.Number = {};
    words.Note(TLineTrouble::OddValue,
               "parola GSI " + std::to_string(word.Index) + " \"" + ShownInMessage(word.Text) + "\": " + what);
}

TDataWord MakeWord(std::int16_t index, std::string text)
{
    TDataWord word;
    word.Index = index;
    word.Text = std::move(text);
    return word;
}

// Removes the words marked kDropped, keeping the order of the others.
void Compact(TDataWords& words)
{
    int kept = 0;
    for (int i = 0; i < words.Count(); ++i) {
        if (words[i].Index == kDropped)
            continue;
        if (kept != i)
            std::swap(words[kept], words[i]);
        ++kept;
    }
    words.Truncate(kept);
}

// ---- Units ----

// What a word measures, by the index the reader has given it; words other than angles and
// lengths are not checked for their unit.
TWordKind KindOf(int index)
{
    const TWordKind kind = KindOfWord(index);
    return kind == TWordKind::Angle || kind == TWordKind::Length ? kind : TWordKind::OtherValue;
}

// A unit digit and what turns its numbers into the program's: gon (times 100000) for angles,
// millimetres for lengths. Angles come with five decimals, mil with four (a whole circle, 6400.0000,
// fills a GSI-8 word). Sexagesimal degrees are taken apart instead of multiplied.
struct TUnitRule
{
    TWordKind Kind;
    int Unit;
    double Numerator;
    double Denominator;
};

constexpr double kSexagesimal = 0;  // numerator of the unit read as d.mmsss

constexpr TUnitRule kUnitRules[] = {
    {TWordKind::Angle, 2, 1, 1},  // gon
    {TWordKind::Angle, 3, 400, 360},  // decimal degrees
    {TWordKind::Angle, 4, kSexagesimal, 1},  // degrees, minutes, seconds
    {TWordKind::Angle, 5, 4000, 6400},  // mil, in ten-thousandths
    {TWordKind::Length, 0, 1, 1},  // millimetres
    {TWordKind::Length, 1, 3048, 10000},  // thousandths of a foot
    {TWordKind::Length, 6, 1, 10},  // tenths of a millimetre
    {TWordKind::Length, 7, 3048, 100000},  // ten-thousandths of a foot
    {TWordKind::Length, 8, 1, 100},  // hundredths of a millimetre
    {TWordKind::OtherValue, 6, 1, 10},  // other words: tenths and hundredths only, any other digit
    {TWordKind::OtherValue, 8, 1, 100},  // leaves the number as it is
};

// The rule of each kind of word and unit digit, looked up once for all: every word of a file asks.
constexpr int kUnitDigits = 10;
using TUnitTable = std::array<std::array<const TUnitRule*, kUnitDigits>, 3>;

constexpr TUnitTable MakeUnitTable()
{
    TUnitTable table{};
    for (const TUnitRule& rule : kUnitRules)
        table[static_cast<std::size_t>(rule.Kind)][static_cast<std::size_t>(rule.Unit)] = &rule;
    return table;
}

constexpr TUnitTable kUnitTable = MakeUnitTable();

const TUnitRule* FindUnitRule(TWordKind kind, int unit)
{
    return unit >= 0 && unit < kUnitDigits ? kUnitTable[static_cast<std::size_t>(kind)][static_cast<std::size_t>(unit)]
                                           : nullptr;
}

// Units any word may carry whatever it measures: read as for the words the reader does not check.
bool IsPlainUnit(int unit)
{
    return unit == 0 || unit == 2 || unit == 6 || unit == 8;
}

// An angle written as degrees, minutes and tenths of seconds (3545100 is 35°45'10.0"), in gon times
// 100000; not valid with 60 minutes or more.
TOptReal SexagesimalToGon(double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e17))
        return {};
    const long long packed = std::llround(magnitude);
    const long long degrees = packed / 100000;
    const long long minutes = packed / 1000 % 100;
    const double seconds = static_cast<double>(packed % 1000) / 10;
    if (minutes >= 60)
        return {};
    const double decimalDegrees = static_cast<double>(degrees) + static_cast<double>(minutes) / 60 + seconds / 3600;
    return {true, std::copysign(decimalDegrees * 100000 * 400 / 360, value)};
}

// A unit digit that no word of this kind may carry.
[[gnu::noinline, gnu::cold]] void RefuseUnit(TDataWords& words, TDataWord& word, TWordKind kind)
{
    RefuseValue(words, word,
                "unità " + std::to_string(word.Unit) + " non valida per " +
                    (kind == TWordKind::Angle ? "un angolo" : "una lunghezza"));
}

// Converts a valid number into gon or millimetres; a unit that does not fit the word leaves it not valid.
void ConvertUnit(TDataWords& words, TDataWord& word)
{
    if (word.Unit < 0)
        return;
    const TWordKind kind = KindOf(word.Index);
    const TUnitRule* rule = FindUnitRule(kind, word.Unit);
    if (!rule) {
        if (kind != TWordKind::OtherValue && !IsPlainUnit(word.Unit))
            return RefuseUnit(words, word, kind);
        rule = FindUnitRule(TWordKind::OtherValue, word.Unit);
        if (!rule)
            return;
    }
    if (!word.Number.Valid || (rule->Numerator == 1 && rule->Denominator == 1))
        return;  // gon and millimetres, the units of most words, stay as they are
    if (rule->Numerator == kSexagesimal) {
        word.Number = SexagesimalToGon(word.Number.Value);
        if (!word.Number.Valid)
            return RefuseValue(words, word, "angolo sessagesimale non valido");
    } else {
        word.Number.Value = word.Number.Value * rule->Numerator / rule->Denominator;
    }
    if (!std::isfinite(word.Number.Value))
        RefuseValue(words, word, "valore fuori misura");
}

// ---- Blocks ----

void NoteBlock(TDataWords& words, int block, const std::string& what)
{
    words.Note(TLineTrouble::OddValue, "blocco GSI " + std::to_string(block) + ": " + what);
}

// The word index of a block; -1 (the block is not read) when its first two characters are not digits.
std::int16_t BlockIndex(std::string_view block, int number, TDataWords& words)
{
    const std::string_view digits = Chars(block, 1, 2);
    if (digits.size() != 2 || !IsIn(digits[0], '0', '9') || !IsIn(digits[1], '0', '9')) {
        NoteBlock(words, number, "l'indice di parola \"" + ShownInMessage(digits) + "\" non è un numero");
        return -1;
    }
    return static_cast<std::int16_t>((digits[0] - '0') * 10 + (digits[1] - '0'));
}

// The unit digit, -1 for none; false when the place holds something else (the value is then not read).
bool BlockUnit(std::string_view block, int number, TDataWord& word, TDataWords& words)
{
    const std::string_view unit = Chars(block, 6, 6);
    word.Unit = -1;
    if (unit == ".")
        return true;
    if (unit.empty() || !IsIn(unit[0], '0', '9')) {
        NoteBlock(words, number,
                  "la posizione dell'unità della parola " + std::to_string(word.Index) + " contiene \"" +
                      ShownInMessage(unit) + "\", non una cifra né \".\"");
        return false;
    }
    word.Unit = static_cast<std::int8_t>(unit[0] - '0');
    return true;
}

// The character whose code is a two-digit number (0, or a code that names no printable character:
// no character, and the line is noted).
std::string CharacterOfCode(TDataWords& words, const TDataWord& word, std::string_view digits)
{
    const auto note = [&](const std::string& what) {
        words.Note(TLineTrouble::OddValue, "parola GSI " + std::to_string(word.Index) + " \"" +
                                               ShownInMessage(word.Text) + "\": " + what);
        return std::string();
    };
    if (digits.size() != 2 || !IsIn(digits[0], '0', '9') || !IsIn(digits[1], '0', '9'))
        return note("codice di carattere \"" + ShownInMessage(digits) + "\" non numerico");
    const int code = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (code == 0)
        return {};
    if (code < ' ')
        return note("codice di carattere " + std::to_string(code) + " non stampabile");
    return std::string(1, static_cast<char>(code));
}

// An id of subtype 3: characters 4-5 and 2-3 are character codes, 6-9 a number without its zeros.
std::string CharacterCodedId(TDataWords& words, const TDataWord& word)
{
    std::string number(Chars(word.Text, 6, 9));
    for (std::size_t i = 0; i < number.size() && number[i] == '0'; ++i)
        number[i] = ' ';
    return Joined({"+", CharacterOfCode(words, word, Chars(word.Text, 4, 5)),
                   CharacterOfCode(words, word, Chars(word.Text, 2, 3)), TrimBlanks(number)});
}

// The code text packed in pairs of characters after the sign: ".." starts a free text (led by "@"),
// "." and a digit 2 to 9 puts that digit in front of the following elements, "." and another
// character stops doing so; elements are joined with ".".
std::string UnpackCodePairs(std::string_view packed)
{
    std::string result;
    std::string prefix;
    const auto add = [&](std::string_view element) {
        if (!result.empty())
            result += '.';
        result += prefix;
        result += element;
    };
    std::size_t at = 1;  // after the sign
    while (at + 2 <= packed.size()) {
        const std::string_view pair = packed.substr(at, 2);
        if (pair == "..") {
            prefix.clear();
            if (at + 2 < packed.size())
                add(Joined({"@", packed.substr(at + 2)}));
            break;
        }
        if (pair[0] == '.') {
            prefix = IsIn(pair[1], '2', '9') ? std::string(1, pair[1]) : std::string();
            at += 2;
            if (at + 2 > packed.size())
                break;
        }
        add(packed.substr(at, 2));
        at += 2;
    }
    return result;
}

// A code block of subtype 3: its packed text, continued by every later word of the line unless
// characters 2-3 are "01"; becomes a code word.
void UnpackCodeWord(TDataWords& words, int at)
{
    std::string text = words[at].Text;
    while (text.size() >= 3 && text.compare(1, 2, "00") == 0)
        text.erase(1, 2);
    for (std::size_t p = 1; p + 1 < text.size(); p += 2) {
        if (text[p] == '0' && text[p + 1] == '.') {
            text.erase(p, 2);
            break;
        }
    }
    if (Chars(text, 2, 3) != "01") {
        for (int j = at + 1; j < words.Count(); ++j) {
            if (words[j].Index == kDropped)
                continue;
            text += Chars(words[j].Text, 2, words[j].Text.size());
            words[j].Index = kDropped;
        }
    }
    if (const std::size_t dots = text.find("..."); dots != std::string::npos)
        text.resize(dots);
    words[at].Index = 271;
    words[at].Text = UnpackCodePairs(text);
}

// An id or code without its sign and leading zeros: "+0000A012" gives "A012", "+00001234" "1234".
// Changes the text in place, so reading an id allocates nothing. True when the id is written as
// zeros only: the number 0, which leaves no name.
bool CleanId(std::string& text, bool gsi16)
{
    text.resize(std::min<std::size_t>(text.size(), gsi16 ? 17 : 9));
    text.erase(0, std::min<std::size_t>(text.size(), 1));  // the sign
    const bool zero =
        text.find('0') != std::string::npos && TrimBlanks(text).find_first_not_of('0') == std::string_view::npos;
    text.erase(0, text.find_first_not_of('0'));
    const std::string_view id = TrimBlanks(text);
    const auto from = static_cast<std::size_t>(id.data() - text.data());
    const std::size_t length = id.size();
    text.erase(0, from);
    text.resize(length);
    return zero;
}

void ReadNumber(TDataWords& words, TDataWord& word)
{
    word.Number = FieldNumber(word.Text);
    ConvertUnit(words, word);
}

// What a line shows besides its words.
struct TLineMarks
{
    bool Gsi16 = false;
    bool SetUpLine = false;  // a 571 to 574 word
    bool HasCoordinates = false;  // an 81 or 82 word
    bool StationLine = false;  // station coordinates (84 to 86) or a station distance (45)
    const TCodeBlockEntry* CodeBlock = nullptr;  // the entry of a line led by a code block
};

// A value the instrument writes as dashes after its sign ("+00000000000-----" in a job without
// heights): there is no value, which is no fault of the line.
bool IsNoValue(std::string_view text)
{
    const std::string_view digits = TrimBlanks(Chars(text, 2, text.size()));
    return digits.find('-') != std::string_view::npos && digits.find_first_not_of("0-") == std::string_view::npos;
}

// A block that cannot be read is noted and gives no word; a block without a value gives none either.
void ReadBlock(std::string_view block, int number, TLineMarks& marks, TDataWords& words)
{
    const std::int16_t index = BlockIndex(block, number, words);
    if (index < 0)
        return;
    TDataWord& word = words.Append();
    word.Index = index;
    const char third = block.size() > 2 ? block[2] : ' ';
    if (word.Index == 33 && IsIn(third, '1', '6')) {
        word.Index = static_cast<std::int16_t>(330 + (third - '0'));
    } else if (word.Index == 57 && IsIn(third, '1', '4')) {
        word.Index = static_cast<std::int16_t>(570 + (third - '0'));
        marks.SetUpLine = true;
    }
    word.Text.assign(Chars(block, 7, block.size()));
    if (IsValueWord(word.Index) && IsNoValue(word.Text)) {
        word.Index = kDropped;  // the instrument had nothing to record there
        return;
    }
    if (word.Index == 81 || word.Index == 82)
        marks.HasCoordinates = true;
    if (word.Index != 11 && word.Index != 41 && !BlockUnit(block, number, word, words))
        word.Index = kDropped;
}

// Cuts the line (its "*" removed, a blank added) into blocks; blank blocks are skipped. A line whose
// first block, where the point id stands, cannot be read gives nothing: its values would go to
// another point.
void CutBlocks(std::string_view line, TLineMarks& marks, TDataWords& words)
{
    const std::size_t width = marks.Gsi16 ? 24 : 16;
    const std::size_t blocks = (line.size() + 1) / width;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::string_view block = Chars(line, b * width + 1, b * width + width - 1);
        if (TrimBlanks(block).empty())
            continue;
        const std::string_view index = Chars(block, 1, 2);
        if (b == 0 && (index.size() != 2 || !IsIn(index[0], '0', '9') || !IsIn(index[1], '0', '9'))) {
            words.Note(TLineTrouble::Unread, "blocco GSI 1 (numero di punto) illeggibile: \"" + ShownInMessage(block) +
                                                 "\"");
            return;
        }
        ReadBlock(block, static_cast<int>(b + 1), marks, words);
    }
    // A last block cut short that is not blank is a truncated word: its value would be wrong.
    if (const std::string_view rest = TrimBlanks(line.substr(std::min(line.size(), blocks * width))); !rest.empty())
        NoteBlock(words, static_cast<int>(blocks + 1), "parola troncata \"" + ShownInMessage(rest) + "\"");
}

// Subtype 2: a leading point id packs the code (characters 2-3), the station (4-6) and the point (7-9).
void UnpackPointId(TDataWords& words)
{
    if (words.Empty() || words[0].Index != 11)
        return;
    const std::string packed = words[0].Text;
    words[0].Text = Joined({" ", Chars(packed, 7, 9)});
    words.InsertFront(MakeWord(271, Joined({" ", Chars(packed, 2, 3)})));
    words.InsertFront(MakeWord(42, Joined({" ", Chars(packed, 4, 6)})));
}

// Heights of a set-up line are set-up values; without 81 and 82 a height is the set-up's too.
void MarkSetUpHeights(TDataWords& words, const TLineMarks& marks)
{
    for (int i = 0; i < words.Count(); ++i) {
        if (words[i].Index != 83)
            continue;
        if (marks.SetUpLine)
            words[i].Index = 383;
        else if (!marks.HasCoordinates)
            words[i].Index = 483;
    }
}

// Subtype 3: ids and code blocks as character codes; 45 and 71 are the heights.
void DecodeCharacterCodes(TDataWords& words)
{
    for (int i = 0; i < words.Count(); ++i) {
        TDataWord& word = words[i];
        switch (word.Index) {
        case 11:
        case 42: word.Text = CharacterCodedId(words, word); break;
        case 41: UnpackCodeWord(words, i); break;
        case 43:
        case 44: word.Index = kDropped; break;
        case 45: word.Index = 43; break;
        case 71: word.Index = 44; break;
        default: break;
        }
    }
    Compact(words);
}

// The code word becomes 71; the entry of its number (or of key 0) renumbers the words after it.
void ApplyCodeBlock(TDataWords& words, TLineMarks& marks, const TCodeBlockTable& codeBlocks)
{
    TDataWord& code = words[0];
    code.Index = 71;
    int key = 0;
    const double number = std::trunc(code.Number.Value);
    if (code.Number.Valid && number >= 1 && number <= kMaxCodeKey &&
        !codeBlocks.Entry(static_cast<int>(number)).WordIndices.empty())
        key = static_cast<int>(number);
    const TCodeBlockEntry& entry = codeBlocks.Entry(key);
    marks.CodeBlock = &entry;
    const int following = static_cast<int>(entry.WordIndices.size());
    if (following == 0)
        return;
    code.Index = entry.CodeWordIndex;
    for (int i = 1; i <= following && i < words.Count(); ++i)
        words[i].Index = entry.WordIndices[static_cast<std::size_t>(i - 1)];
    words.Truncate(following + 1);
}

// Ids and codes lose their sign and leading zeros, every word gets its number; a leading code block
// takes its indices from the code-block table. False when the line is to be dropped whole.
bool CleanWords(TDataWords& words, TLineMarks& marks, int subtype, const TCodeBlockTable& codeBlocks)
{
    for (int i = 0; i < words.Count(); ++i) {
        TDataWord& word = words[i];
        bool numberedZero = false;
        if (IsIdWord(word.Index) || (subtype != 3 && IsCodeWord(word.Index)))
            numberedZero = CleanId(word.Text, marks.Gsi16) && word.Index == 11;
        else if (const std::string_view trimmed = TrimBlanks(word.Text); trimmed.size() != word.Text.size())
            word.Text.assign(trimmed);
        ReadNumber(words, word);
        if (numberedZero)
            word.Number = {true, 0.0};  // no name, but a point the instrument numbered
        if (i == 0 && subtype != 3 && word.Index == 41) {
            if (!word.Text.empty() && word.Text.front() == '?')
                return false;
            ApplyCodeBlock(words, marks, codeBlocks);
        }
    }
    return true;
}

// The rules of a whole line: code continuation, blank station and code words, empty heights, the
// reduced height difference and the station words.
void ApplyLineRules(TDataWords& words, TLineMarks& marks, int subtype, bool repeatCode)
{
    bool codeStarted = false;
    bool continuationSeen = false;
    for (int i = 0; i < words.Count(); ++i) {
        TDataWord& word = words[i];
        const bool blank = word.Text.empty();
        if (IsIn(word.Index, 72, 79) && !blank && !continuationSeen) {
            continuationSeen = true;
            if (!codeStarted)
                word.Index = 71;  // a code line that continues nothing starts a new code
        }
        if (word.Index == 71 && !blank)
            codeStarted = true;
        switch (word.Index) {
        case 42:
            if (blank)
                word.Index = kEndOfRecord;
            break;
        case 43:
        case 44:
            if (!word.Number.Valid || word.Number.Value == 0)
                word.Index = kDropped;
            break;
        case 33:
            if (subtype == 4 || subtype == 5)
                word.Index = 233;
            break;
        case 84:
        case 85:
        case 86:
            word.Index = static_cast<std::int16_t>(word.Index - 3);
            marks.StationLine = true;
            break;
        case 45:
            word.Index = word.Number.Valid && word.Number.Value != 0 ? 31 : kDropped;
            marks.StationLine = marks.StationLine || word.Index == 31;
            break;
        default:
            if (IsIn(word.Index, 71, 79) && blank && repeatCode)
                word.Index = kDropped;  // the code of the previous record stays
            break;
        }
    }
    Compact(words);
}

}  // namespace

TGsiLineFormat::TGsiLineFormat(int subtype, TCodeBlockTable codeBlocks)
    : mSubtype(subtype)
    , mCodeBlocks(std::move(codeBlocks))
{
}

std::unique_ptr<TLineFormat> TGsiLineFormat::Make(const TFormatSetup& setup, TAssemblySettings& /*settings*/)
{
    TCodeBlockTable codeBlocks = LoadCodeBlockTable(setup.ProgramFolder);
    const int subtype = codeBlocks.Subtype.value_or(setup.Subtype);
    return std::make_unique<TGsiLineFormat>(subtype, std::move(codeBlocks));
}

bool TGsiLineFormat::ReadWords(TLineSource& source, TDataWords& words)
{
    std::string_view line;
    if (!source.ReadLine(line))
        return false;
    ParseLine(line, words);
    return true;
}

void TGsiLineFormat::ParseLine(std::string_view line, TDataWords& words)
{
    if (line.size() > kMaxLineLength)
        throw TRecorderFileError(
            "Riga GSI di " + std::to_string(line.size()) + " caratteri, al massimo " + std::to_string(kMaxLineLength));
    line = WithoutTransmissionMarks(line);
    RefuseBinaryLine(line, "GSI");
    TLineMarks marks;
    marks.Gsi16 = !line.empty() && line.front() == '*';
    mLine.assign(marks.Gsi16 ? line.substr(1) : line);
    mLine += ' ';
    CutBlocks(mLine, marks, words);
    if (mSubtype == 2)
        UnpackPointId(words);
    if (mSubtype == 3)
        DecodeCharacterCodes(words);
    MarkSetUpHeights(words, marks);
    if (!CleanWords(words, marks, mSubtype, mCodeBlocks)) {
        words.Clear();
        return;
    }
    const bool newRecord = mSubtype == 3 || (marks.CodeBlock && marks.CodeBlock->NewRecord);
    if (!words.Empty() && words[0].Index != 11 && newRecord)
        words.InsertFront(MakeWord(kEndOfRecord, {}));
    ApplyLineRules(words, marks, mSubtype, mCodeBlocks.RepeatCode);
    if (marks.StationLine && !words.Empty()) {
        TDataWord station = MakeWord(42, words[0].Text);
        station.Number = words[0].Number;
        words.InsertFront(std::move(station));
    }
}

void RegisterGsiFormats(std::vector<TLineFormatEntry>& table)
{
    table.push_back({4, &TGsiLineFormat::Make});
}

}  // namespace pelmora
