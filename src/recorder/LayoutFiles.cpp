/*
 * Loads the layout descriptions that some recorder formats need from the program folder. These are
 * the card layouts, the code-block table (wild.fmt), the bar subtype (mm2.fmt) and the Zeiss
 * column layouts. When a file is absent, built-in tables take its place. FindLayoutFile locates
 * each file regardless of case, and ReadLayoutFile reads it whole under a size cap.
 * SplitLayoutFields then cuts each line at commas, and every value is checked strictly. A refused
 * value throws TRecorderFileError naming the file and the line, with the message in Italian.
 */
#include "recorder/LayoutFiles.h"

#include "model/SurveyRecords.h"
#include "recorder/FieldSplit.h"
#include "recorder/FileText.h"
#include "recorder/LineSource.h"

#include <QDir>
#include <QFile>

#include <dirent.h>

#include <charconv>
#include <limits>
#include <span>

namespace pelmora {
namespace {

constexpr int kMaxSplitFields = 99;
constexpr std::int64_t kMaxLayoutFileBytes = 1 << 20;  // a real layout file holds a few kilobytes
constexpr int kMinInteger = std::numeric_limits<int>::min();
constexpr int kMaxInteger = std::numeric_limits<int>::max();

// ---- Reading a file and naming the place of a fault ----

struct TLayoutFile
{
    std::string Name;  // as found in the folder
    std::vector<std::string> Lines;
};

std::string FileNameOf(const QString& path)
{
    return QDir(path).dirName().toStdString();
}

TLayoutFile ReadLayoutFile(const QString& path)
{
    TLayoutFile file{FileNameOf(path), {}};
    TLineSource source(path);
    // Files over 1,048,576 bytes are refused before any line is read.
    if (source.Size() > kMaxLayoutFileBytes)
        throw TRecorderFileError("File di formato \"" + file.Name + "\": troppo grande per un file di formato (" +
            std::to_string(source.Size()) + " byte)");
    std::string line;
    while (source.ReadLine(line))
        file.Lines.push_back(line);
    return file;
}

// The file and line a value comes from, to name them when the value is refused.
struct TLayoutPlace
{
    // This is a reference, so a place must not outlive the TLayoutFile whose name it holds.
    const std::string& File;
    std::size_t Line = 0;  // from 1

    [[noreturn]] void Refuse(const std::string& what) const
    {
        throw TRecorderFileError("File di formato \"" + File + "\", riga " + std::to_string(Line) + ": " + what);
    }
};

// A strict integer: an optional sign and digits, nothing else, within 32 bits.
std::optional<int> StrictInteger(std::string_view text)
{
    // One leading plus is allowed and dropped, because from_chars accepts only a minus sign. A
    // second plus, as in "++5", or an empty text is refused.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters such as blanks or "5x" leave the end short. A value beyond 32 bits gives
    // an error code. Either way the result is nothing.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int ReadInteger(const TLayoutPlace& place, std::string_view text, const std::string& what)
{
    const std::optional<int> value = StrictInteger(text);
    if (!value)
        place.Refuse(what + " \"" + ShownInMessage(text) + "\" non è un numero intero");
    return *value;
}

int ReadInRange(const TLayoutPlace& place, std::string_view text, const std::string& what, int lowest, int highest)
{
    const int value = ReadInteger(place, text, what);
    // For example, a width of 120 with a highest value of 99 is refused as "vale 120, ammesso da 0
    // a 99".
    if (value < lowest || value > highest)
        place.Refuse(what + " vale " + std::to_string(value) + ", ammesso da " + std::to_string(lowest) + " a " +
            std::to_string(highest));
    return value;
}

// Field i (from 0) of a line: refused when the line does not have it.
std::string_view RequiredField(
    const TLayoutPlace& place, const std::vector<std::string>& fields, std::size_t i, const std::string& what)
{
    if (i >= fields.size())
        place.Refuse("manca " + what + " (campo " + std::to_string(i + 1) + ")");
    return fields[i];
}

int RequiredInRange(const TLayoutPlace& place, const std::vector<std::string>& fields, std::size_t i,
    const std::string& what, int lowest, int highest)
{
    return ReadInRange(place, RequiredField(place, fields, i, what), what, lowest, highest);
}

// Field i (from 0) as a number in range; 0 when the line does not have it.
int OptionalInRange(const TLayoutPlace& place, const std::vector<std::string>& fields, std::size_t i,
    const std::string& what, int lowest, int highest)
{
    // Only a missing field gives 0; a field that is present but empty or out of range is still
    // refused.
    return i < fields.size() ? ReadInRange(place, fields[i], what, lowest, highest) : 0;
}

// The trimmed text after a setting key such as "$SUBTYPE=", none when the line lacks the key.
std::optional<std::string_view> SettingValue(std::string_view line, std::string_view key)
{
    // The key may stand anywhere in the line, and its value is everything after the first
    // occurrence of the key.
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(at + key.size()));
}

// ---- Card layout ----

constexpr const char* kPsionCardLines[] = {
    "3",
    "1,1,0,AMMINIST",
    "0,5,NUMPROG",
    "2,3,2,STAZIONE",
    "1,12,STAZIONE,0,12,CODICE,11,5,ALT.STRUM",
    "3,6,3,PUNTI DETTAGLIO",
    "5,12,PUNTO,91,12,CODICE,21,8,AZIMUT,26,8,ZENIT,36,8,DIST_INCL,12,5,H.PRISMA",
};

constexpr const char* kAlphaCardLines[] = {
    "2",
    "1,4,2,INFOR",
    "0,12,LAVORO,0,12,OPERATORE,0,8,DATA,0,5,ORA",
    "2,8,1,RILIEVO",
    "01,5,STAZIONE,11,5,H.STR.,03,5,NOME_PNT,21,8,ANG_AZI,31,8,DIST_RID,41,8,DISL,12,5,H.PRI,90,12,NOTA",
};

// Any nonzero subtype selects the Psion layout and 0 selects the Alpha layout. LoadCardLayout
// chooses its file name by the same rule.
std::span<const char* const> BuiltInCardLines(int subtype)
{
    if (subtype != 0)
        return kPsionCardLines;
    return kAlphaCardLines;
}

// Hands out the lines of a card layout one after the other, refusing to read past the last.
class TCardLines
{
public:
    explicit TCardLines(const TLayoutFile& file)
        : mFile(file)
    {
    }

    std::vector<std::string> Next(const std::string& wanted)
    {
        // At this point mNext equals the number of lines in the file, so the fault names the last
        // line there is.
        if (mNext >= mFile.Lines.size())
            TLayoutPlace{mFile.Name, mNext}.Refuse("il file finisce dove si attende " + wanted);
        return SplitLayoutFields(mFile.Lines[mNext++]);
    }
    // After Next, mNext is the 1-based number of the line just handed out, so Place() names that
    // line.
    TLayoutPlace Place() const { return {mFile.Name, mNext}; }

private:
    const TLayoutFile& mFile;
    std::size_t mNext = 0;
};

std::vector<TCardField> ReadCardFields(TCardLines& lines, int type, int count)
{
    // The field line holds triples of code, width and name: field i takes its code from position
    // 3i and its width from 3i+1, and the name is not read. For example,
    // "1,12,STAZIONE,0,12,CODICE" gives codes 1 and 0, both with width 12.
    const std::vector<std::string> fields = lines.Next("la riga dei campi del record " + std::to_string(type));
    const TLayoutPlace place = lines.Place();
    std::vector<TCardField> cardFields(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < cardFields.size(); ++i) {
        const std::string field = " del campo " + std::to_string(i + 1);
        cardFields[i].Code = RequiredInRange(place, fields, 3 * i, "il codice" + field, kMinInteger, kMaxInteger);
        cardFields[i].Width = RequiredInRange(place, fields, 3 * i + 1, "la larghezza" + field, 0, kMaxCardFieldWidth);
    }
    return cardFields;
}

TCardLayout ParseCardLayout(const TLayoutFile& file)
{
    TCardLines lines(file);
    // The first line gives the number of record descriptions, such as "3" in the built-in Psion
    // layout.
    std::vector<std::string> fields = lines.Next("il numero delle descrizioni");
    const int typeCount =
        ReadInRange(lines.Place(), fields.front(), "il numero delle descrizioni", 0, kMaxCardRecordTypes);
    TCardLayout layout;
    layout.RecordTypes.resize(static_cast<std::size_t>(typeCount));
    // In each description line, position 1 holds the field count and position 2 the kind; position
    // 0 is not read. For example, "2,3,2,STAZIONE" gives 3 fields of kind 2, and a field line must
    // follow it. A description with 0 fields has no field line after it.
    for (int type = 1; type <= typeCount; ++type) {
        fields = lines.Next("la descrizione del record " + std::to_string(type));
        const TLayoutPlace place = lines.Place();
        const int fieldCount = RequiredInRange(place, fields, 1, "il numero dei campi", 0, kMaxCardFields);
        TCardRecordType& recordType = layout.RecordTypes[static_cast<std::size_t>(type - 1)];
        recordType.Kind = RequiredInRange(place, fields, 2, "il tipo", kMinInteger, kMaxInteger);
        if (fieldCount > 0)
            recordType.Fields = ReadCardFields(lines, type, fieldCount);
    }
    return layout;
}

// ---- Zeiss layouts ----

struct TZeissBuiltIn
{
    int FormatType;
    int Subtype;  // -1: any subtype without a row of its own
    const char* FileName;
    std::vector<TZeissField> Fields;
};

std::vector<TZeissBuiltIn> MakeZeissBuiltIns()
{
    const std::vector<TZeissField> r4 = {{11, 4, 4}, {71, 1, 3}};
    const std::vector<TZeissField> wide = {{11, 1, 14}, {71, 15, 13}};
    const std::vector<TZeissField> dini = {{11, 1, 8}, {271, 9, 5}, {207, 15, 8}};
    return {
        {21, 0, "CZ-R4-IT.fmt", r4},
        {21, 1, "CZ-R5-IT.fmt", r4},
        {21, 2, "CZ-R4.fmt", r4},
        {21, 3, "CZ-R5.fmt", r4},
        {21, -1, "CarlZeiss.fmt", r4},
        {22, 0, "CZ-REC500-IT.fmt", {{42, 1, 5}, {0, 6, 1}, {11, 7, 5}, {0, 12, 1}, {71, 13, 15}}},
        {22, 1, "CZ-REC500.fmt", wide},
        {22, 2, "CZ-REC500-DINI.fmt", dini},
        {22, -1, "CarlZeiss.fmt", {}},
        {23, 0, "CZ-M5-GePoS.fmt", {{11, 11, 4}, {71, 16, 12}}},
        {23, 1, "CZ-M5-Elta S.fmt", wide},
        {23, 2, "CZ-M5-Rec Elta.fmt", wide},
        {23, 3, "CZ-M5-Elta R.fmt", {{11, 1, 12}, {71, 14, 5}, {271, 21, 7}}},
        {23, 4, "CZ-M5-IT.fmt", {{42, 1, 5}, {11, 7, 5}, {271, 13, 3}, {272, 17, 11}}},
        {23, 5, "CZ-M5-DINI.fmt", dini},
        {23, -1, "CarlZeiss.fmt", {}},
    };
}

// An exact match on format type and subtype wins. Otherwise the subtype -1 row of that format type
// is used. An unknown format type gets a row with no fields that names CarlZeiss.fmt.
const TZeissBuiltIn& ZeissBuiltIn(int formatType, int subtype)
{
    static const TZeissBuiltIn kOther{0, -1, "CarlZeiss.fmt", {}};
    const TZeissBuiltIn* any = &kOther;
    // The table is built once, on the first call, so the references this function returns stay
    // valid for the whole run.
    static const std::vector<TZeissBuiltIn> rows = MakeZeissBuiltIns();
    for (const TZeissBuiltIn& row : rows) {
        if (row.FormatType != formatType)
            continue;
        if (row.Subtype == subtype)
            return row;
        if (row.Subtype < 0)
            any = &row;
    }
    return *any;
}

std::vector<TZeissField> ParseZeissFields(const TLayoutPlace& place, const std::vector<std::string>& fields)
{
    // Position 0 holds the count, and each field then takes its word index, column and width from
    // positions 1+3i, 2+3i and 3+3i. Missing values give 0, and only the word index may be
    // negative.
    const int count = ReadInRange(place, fields.front(), "il numero dei campi", 0, kMaxZeissFields);
    std::vector<TZeissField> zeissFields(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < zeissFields.size(); ++i) {
        const std::string field = " del campo " + std::to_string(i + 1);
        zeissFields[i].WordIndex = OptionalInRange(
            place, fields, 1 + 3 * i, "l'indice di parola" + field, -kMaxLayoutWordIndex, kMaxLayoutWordIndex);
        zeissFields[i].Start = OptionalInRange(place, fields, 2 + 3 * i, "la colonna" + field, 0, kMaxZeissColumn);
        zeissFields[i].Width = OptionalInRange(place, fields, 3 + 3 * i, "la larghezza" + field, 0, kMaxZeissColumn);
    }
    return zeissFields;
}

// ---- Code-block table ----

void ReadCodeBlockSetting(const TLayoutPlace& place, std::string_view line, TCodeBlockTable& table)
{
    // A line that matches neither key is ignored. Any REPEATCODE above 0 turns repetition on.
    if (const auto subtype = SettingValue(line, "$SUBTYPE="))
        table.Subtype = ReadInteger(place, *subtype, "il sottotipo");
    else if (const auto repeat = SettingValue(line, "$REPEATCODE="))
        table.RepeatCode = ReadInteger(place, *repeat, "la ripetizione del codice") > 0;
}

void ReadCodeBlockEntry(const TLayoutPlace& place, const std::vector<std::string>& fields, TCodeBlockTable& table)
{
    // The caller passes only lines with at least two fields, so positions 0 and 1 exist.
    const int key = ReadInteger(place, fields[0], "la chiave");
    if (key < 0)
        place.Refuse("la chiave " + std::to_string(key) + " è negativa");
    // Negative keys are refused, while keys above kMaxCodeKey are skipped silently.
    if (key > kMaxCodeKey)
        return;  // no code block reaches it
    const int count = ReadInRange(place, fields[1], "il numero delle parole", 0, kMaxCodeBlockWords);
    TCodeBlockEntry entry;
    entry.WordIndices.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < entry.WordIndices.size(); ++i)
        entry.WordIndices[i] = static_cast<std::int16_t>(OptionalInRange(
            place, fields, 2 + i, "l'indice della parola " + std::to_string(i + 1), 0, kMaxLayoutWordIndex));
    // An optional new-record flag (any nonzero integer) and a code word index may follow the word
    // indices. For example, "5,2,11,71,1,43" gives key 5 with words 11 and 71, a new record, and
    // code index 43.
    const std::size_t flagAt = 2 + entry.WordIndices.size();
    if (flagAt < fields.size()) {
        entry.NewRecord = ReadInteger(place, fields[flagAt], "il segno di nuovo record") != 0;
        entry.CodeWordIndex = static_cast<std::int16_t>(
            OptionalInRange(place, fields, flagAt + 1, "l'indice del codice", 0, kMaxLayoutWordIndex));
    }
    // A later line with the same key replaces the earlier one.
    table.Entries[static_cast<std::size_t>(key)] = std::move(entry);
}

}  // namespace

// Every read of a GSI, card, bar or Zeiss file looks here: the folder is read with the system's own
// listing (no sorting, no file information per entry), which costs a small part of QDir's.
QString FindLayoutFile(const QString& programFolder, const QString& fileName)
{
    if (programFolder.isEmpty())
        return {};
    const QDir folder(programFolder);
    DIR* listing = ::opendir(QFile::encodeName(folder.path()).constData());
    if (!listing)
        return {};
    QString found;  // of the names equal but for case, the first in sorted order
    while (const dirent* entry = ::readdir(listing)) {
        // Entries whose type the filesystem does not report (DT_UNKNOWN) are not skipped here.
        if (entry->d_type == DT_DIR)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        // An exact match ends the search at once. Otherwise the smallest name that matches without
        // regard to case is kept, so the result does not depend on listing order. For example,
        // looking for "wild.fmt" when both "Wild.fmt" and "WILD.FMT" exist gives "WILD.FMT".
        if (name == fileName) {
            found = name;
            break;
        }
        if (name.compare(fileName, Qt::CaseInsensitive) == 0 && (found.isEmpty() || name < found))
            found = name;
    }
    ::closedir(listing);
    return found.isEmpty() ? QString() : folder.filePath(found);
}

std::vector<std::string> SplitLayoutFields(std::string_view line)
{
    std::vector<std::string> fields;
    // Every layout reader splits its lines here, so all of them share the limit of 99 fields.
    SplitFields(line, ',', fields, kMaxSplitFields);
    return fields;
}

// ---- Card layout ----

const TCardRecordType* TCardLayout::RecordType(int type) const
{
    // Types are counted from 1, and any type outside the loaded range gives null.
    if (type < 1 || type > static_cast<int>(RecordTypes.size()))
        return nullptr;
    return &RecordTypes[static_cast<std::size_t>(type - 1)];
}

TCardLayout LoadCardLayout(const QString& programFolder, int subtype)
{
    const QString fileName = subtype != 0 ? QStringLiteral("psionkrn.fmt") : QStringLiteral("alphacrd.fmt");
    TLayoutFile file{fileName.toStdString(), {}};
    if (const QString path = FindLayoutFile(programFolder, fileName); !path.isEmpty())
        file = ReadLayoutFile(path);
    // A missing file or an empty one falls back to the built-in lines. A file that has lines is
    // parsed as it stands, and its faults are thrown rather than replaced.
    if (file.Lines.empty())
        for (const char* line : BuiltInCardLines(subtype))
            file.Lines.emplace_back(line);
    return ParseCardLayout(file);
}

int CardFieldWordIndex(int fieldCode)
{
    struct TRow
    {
        int FieldCode;
        int WordIndex;
    };
    // Maps card field codes to word indices; codes that are not listed give 0. Several codes can
    // share a word, as codes 2 to 5 all give 11 and codes 10 and 90 both give 71.
    static constexpr TRow kRows[] = {
        {1, 42},
        {2, 11},
        {3, 11},
        {4, 11},
        {5, 11},
        {10, 71},
        {90, 71},
        {11, 43},
        {12, 44},
        {21, 21},
        {26, 22},
        {31, 32},
        {36, 31},
        {41, 33},
        {91, 271},
    };
    for (const TRow& row : kRows)
        if (row.FieldCode == fieldCode)
            return row.WordIndex;
    return 0;
}

// ---- Code-block table ----

TCodeBlockTable::TCodeBlockTable()
    : Entries(kMaxCodeKey + 1)
{
    // Until wild.fmt says otherwise, key 0 reads words 42 to 45 and every other key has no words.
    // A file line with key 0 replaces this default.
    Entries[0].WordIndices = {42, 43, 44, 45};
}

TCodeBlockTable LoadCodeBlockTable(const QString& programFolder)
{
    TCodeBlockTable table;
    const QString path = FindLayoutFile(programFolder, QStringLiteral("wild.fmt"));
    if (path.isEmpty())
        return table;
    const TLayoutFile file = ReadLayoutFile(path);
    for (std::size_t i = 0; i < file.Lines.size(); ++i) {
        const TLayoutPlace place{file.Name, i + 1};
        const std::vector<std::string> fields = SplitLayoutFields(file.Lines[i]);
        // A line with fewer than two fields can only be a setting, and every other line is a table
        // entry.
        if (fields.size() < 2)
            ReadCodeBlockSetting(place, file.Lines[i], table);
        else
            ReadCodeBlockEntry(place, fields, table);
    }
    return table;
}

// ---- Bar formats ----

std::optional<int> LoadBarSubtype(const QString& programFolder)
{
    const QString path = FindLayoutFile(programFolder, QStringLiteral("mm2.fmt"));
    if (path.isEmpty())
        return std::nullopt;
    const TLayoutFile file = ReadLayoutFile(path);
    if (file.Lines.empty())
        return std::nullopt;
    // Only the first line is examined. A missing key gives nothing, but a value that is not an
    // integer throws.
    const std::optional<std::string_view> subtype = SettingValue(file.Lines.front(), "$SUBTYPE=");
    if (!subtype)
        return std::nullopt;
    return ReadInteger(TLayoutPlace{file.Name, 1}, *subtype, "il sottotipo");
}

// ---- Zeiss formats ----

void TZeissLayout::ApplyFlags(TAssemblySettings& settings) const
{
    // The flags override the settings only when the file had a third line.
    if (!FlagsGiven)
        return;
    settings.AxisSwap = AxisSwap;
    settings.ZeissFlag2 = ZeissFlag2;
}

QString ZeissLayoutFileName(int formatType, int subtype)
{
    return QString::fromLatin1(ZeissBuiltIn(formatType, subtype).FileName);
}

TZeissLayout LoadZeissLayout(const QString& programFolder, int formatType, int subtype)
{
    const TZeissBuiltIn& builtIn = ZeissBuiltIn(formatType, subtype);
    TZeissLayout layout;
    // The built-in fields stay in use unless the file's first line has more than one field.
    layout.Fields = builtIn.Fields;
    const QString path = FindLayoutFile(programFolder, QString::fromLatin1(builtIn.FileName));
    if (path.isEmpty())
        return layout;
    const TLayoutFile file = ReadLayoutFile(path);
    const auto line = [&](std::size_t i) {
        return i < file.Lines.size() ? TrimBlanks(file.Lines[i]) : std::string_view();
    };
    if (!file.Lines.empty()) {
        const std::vector<std::string> fields = SplitLayoutFields(file.Lines[0]);
        if (fields.size() > 1)
            layout.Fields = ParseZeissFields(TLayoutPlace{file.Name, 1}, fields);
    }
    // The second line, trimmed, is the station marker; it is empty when the file has no second
    // line.
    layout.StationMarker = std::string(line(1));
    if (file.Lines.size() > 2) {
        layout.FlagsGiven = true;
        // On the third line, "1" sets AxisSwap, "2" sets ZeissFlag2 and "3" sets both. Any other
        // text clears both, yet FlagsGiven stays set, so ApplyFlags still overrides the settings.
        layout.AxisSwap = line(2) == "1" || line(2) == "3";
        layout.ZeissFlag2 = line(2) == "2" || line(2) == "3";
    }
    return layout;
}

}  // namespace pelmora
