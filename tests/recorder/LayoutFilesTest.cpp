/*
 * Tests the loading of recorder layout files: comma splitting of layout lines, case-insensitive
 * lookup of a file in the program folder, the built-in layouts used when no file exists, and
 * reading card layouts, code-block tables, bar subtypes and Zeiss layouts from file contents. The
 * two Describe helpers flatten a loaded layout into one string, so a whole layout can be compared
 * with a single EXPECT_EQ. Each test that reads files writes them into its own TTempFolder and
 * loads from that folder's path. Refused files are caught as TRecorderFileError and checked by
 * message fragment and file name.
 */
#include "recorder/LayoutFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace pelmora {
namespace {

using test::TTempFolder;

// The message of the TRecorderFileError the call throws, "" when it throws none.
std::string RefusalOf(const std::function<void()>& call)
{
    // Only TRecorderFileError is caught: any other exception escapes and fails the test, and a
    // call that returns normally gives "".
    try {
        call();
    } catch (const TRecorderFileError& error) {
        return error.what();
    }
    return {};
}

// Gives "kind K: code/width ...; " for each record type in the layout's order; a type with no
// fields gives "kind K:; ".
std::string Describe(const TCardLayout& layout)
{
    std::ostringstream text;
    for (const TCardRecordType& type : layout.RecordTypes) {
        text << "kind " << type.Kind << ":";
        for (const TCardField& field : type.Fields)
            text << " " << field.Code << "/" << field.Width;
        text << "; ";
    }
    return text.str();
}

// Gives "word@start+width " for each field, with a trailing blank, so no fields give "".
std::string Describe(const std::vector<TZeissField>& fields)
{
    std::ostringstream text;
    for (const TZeissField& field : fields)
        text << field.WordIndex << "@" << field.Start << "+" << field.Width << " ";
    return text.str();
}

// Fields are trimmed of outer blanks and empty fields are kept, so an empty line gives one empty
// field and a trailing comma gives a trailing empty field.
TEST(LayoutFiles, SplitKeepsEmptyFieldsAndStopsAfter99)
{
    struct Row
    {
        std::string line;
        std::vector<std::string> fields;
    };
    const Row rows[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {""}},
        {"  $SUBTYPE=3  ", {"$SUBTYPE=3"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SplitLayoutFields(row.line), row.fields) << row.line;

    // Builds "1,2,...,99", which holds exactly 99 fields.
    std::string line = "1";
    for (int i = 2; i <= 99; ++i)
        line += "," + std::to_string(i);
    const std::vector<std::string> full = SplitLayoutFields(line);
    // After 99 fields one more entry always holds the rest of the line: here it is empty, and with
    // ",100,101" it is "100,101" as one field.
    ASSERT_EQ(full.size(), 100u) << "99 fields and one empty entry after them";
    EXPECT_EQ(full[98], "99");
    EXPECT_EQ(full[99], "");
    EXPECT_EQ(SplitLayoutFields(line + ",100,101").back(), "100,101") << "the rest after 99 fields is one field";
}

// The name is matched ignoring case, but when a file with the exact name also exists, that file
// wins. An empty program folder finds nothing.
TEST(LayoutFiles, FindsFileNamesIgnoringCaseAndPrefersTheExactName)
{
    TTempFolder folder;
    folder.Write("WILD.FMT", "");
    EXPECT_EQ(FindLayoutFile(folder.Path(), "wild.fmt"), folder.FilePath("WILD.FMT"));
    folder.Write("wild.fmt", "");
    EXPECT_EQ(FindLayoutFile(folder.Path(), "wild.fmt"), folder.FilePath("wild.fmt"));
    EXPECT_EQ(FindLayoutFile(folder.Path(), "mm2.fmt"), "");
    EXPECT_EQ(FindLayoutFile("", "wild.fmt"), "") << "no program folder given";
}

// An empty folder and a null folder path both give the built-ins. Card layout 1 has kinds 0, 2 and
// 3, and layout 0 has kinds 2 and 1. In the code-block table only key 0 has words (42 to 45);
// RepeatCode is on, and there is no subtype or bar subtype.
TEST(LayoutFiles, BuiltInLayoutsApplyWithoutFiles)
{
    TTempFolder folder;
    for (const QString& programFolder : {folder.Path(), QString()}) {
        EXPECT_EQ(Describe(LoadCardLayout(programFolder, 1)),
            "kind 0: 0/5; kind 2: 1/12 0/12 11/5; kind 3: 5/12 91/12 21/8 26/8 36/8 12/5; ");
        EXPECT_EQ(Describe(LoadCardLayout(programFolder, 0)),
            "kind 2: 0/12 0/12 0/8 0/5; kind 1: 1/5 11/5 3/5 21/8 31/8 41/8 12/5 90/12; ");

        const TCodeBlockTable table = LoadCodeBlockTable(programFolder);
        EXPECT_EQ(table.Entry(0).WordIndices, (std::vector<std::int16_t>{42, 43, 44, 45}));
        EXPECT_FALSE(table.Entry(0).NewRecord);
        EXPECT_EQ(table.Entry(0).CodeWordIndex, 0);
        for (const int key : {1, 42, 999})
            EXPECT_TRUE(table.Entry(key).WordIndices.empty()) << key;
        EXPECT_TRUE(table.RepeatCode);
        EXPECT_FALSE(table.Subtype);

        EXPECT_FALSE(LoadBarSubtype(programFolder));
    }
}

// Codes that have no data word (0, 6, -1) give 0. Several codes share a word: 2 and 5 give 11, and
// 10 and 90 give 71.
TEST(LayoutFiles, CardFieldCodesGiveTheirDataWords)
{
    const std::pair<int, int> rows[] = {{1, 42}, {2, 11}, {5, 11}, {10, 71}, {90, 71}, {11, 43}, {12, 44}, {21, 21},
        {26, 22}, {31, 32}, {36, 31}, {41, 33}, {91, 271}, {0, 0}, {6, 0}, {-1, 0}};
    for (const auto& [code, word] : rows)
        EXPECT_EQ(CardFieldWordIndex(code), word) << "field code " << code;
}

// The file name comes from the type and subtype, and any unknown pair gives "CarlZeiss.fmt". The
// built-in fields also depend on the pair rather than on the name: 21/7 shares the name of 22/3
// but has fields where 22/3 has none. Built-ins never set a station marker or flags.
TEST(LayoutFiles, ZeissBuiltInsByTypeAndSubtype)
{
    struct Row
    {
        int type;
        int subtype;
        const char* file;
        const char* fields;
    };
    const Row rows[] = {
        {21, 0, "CZ-R4-IT.fmt", "11@4+4 71@1+3 "},
        {21, 1, "CZ-R5-IT.fmt", "11@4+4 71@1+3 "},
        {21, 2, "CZ-R4.fmt", "11@4+4 71@1+3 "},
        {21, 3, "CZ-R5.fmt", "11@4+4 71@1+3 "},
        {21, 7, "CarlZeiss.fmt", "11@4+4 71@1+3 "},
        {22, 0, "CZ-REC500-IT.fmt", "42@1+5 0@6+1 11@7+5 0@12+1 71@13+15 "},
        {22, 1, "CZ-REC500.fmt", "11@1+14 71@15+13 "},
        {22, 2, "CZ-REC500-DINI.fmt", "11@1+8 271@9+5 207@15+8 "},
        {22, 3, "CarlZeiss.fmt", ""},
        {23, 0, "CZ-M5-GePoS.fmt", "11@11+4 71@16+12 "},
        {23, 1, "CZ-M5-Elta S.fmt", "11@1+14 71@15+13 "},
        {23, 2, "CZ-M5-Rec Elta.fmt", "11@1+14 71@15+13 "},
        {23, 3, "CZ-M5-Elta R.fmt", "11@1+12 71@14+5 271@21+7 "},
        {23, 4, "CZ-M5-IT.fmt", "42@1+5 11@7+5 271@13+3 272@17+11 "},
        {23, 5, "CZ-M5-DINI.fmt", "11@1+8 271@9+5 207@15+8 "},
        {23, -1, "CarlZeiss.fmt", ""},
        {4, 0, "CarlZeiss.fmt", ""},
    };
    TTempFolder folder;
    for (const Row& row : rows) {
        EXPECT_EQ(ZeissLayoutFileName(row.type, row.subtype), row.file) << row.type << "/" << row.subtype;
        const TZeissLayout layout = LoadZeissLayout(folder.Path(), row.type, row.subtype);
        EXPECT_EQ(Describe(layout.Fields), row.fields) << row.type << "/" << row.subtype;
        EXPECT_EQ(layout.StationMarker, "");
        EXPECT_FALSE(layout.FlagsGiven);
    }
}

TEST(LayoutFiles, CardLayoutFromFile)
{
    TTempFolder folder;
    // The first line counts the descriptions. Each header reads number, field count, kind and
    // name; a nonzero count is followed by a line of code, width and name triples.
    // "02,7,PUNTO,21,9,AZIMUT" thus gives 2/7 and 21/9. Layout 3 reads this file, with its name
    // matched ignoring case.
    folder.Write("PsionKrn.FMT",
        "2\r\n"
        "1,0,0,VUOTO\r\n"
        "2,2,5,PUNTI\r\n"
        "02,7,PUNTO,21,9,AZIMUT\r\n");
    EXPECT_EQ(Describe(LoadCardLayout(folder.Path(), 3)), "kind 0:; kind 5: 2/7 21/9; ");
    const TCardLayout layout = LoadCardLayout(folder.Path(), 3);
    // Only 1 and 2 name a description, so 0 and 3 give null, and 2 gives the second description,
    // kind 5.
    EXPECT_EQ(layout.RecordType(0), nullptr);
    EXPECT_EQ(layout.RecordType(3), nullptr);
    ASSERT_NE(layout.RecordType(2), nullptr);
    EXPECT_EQ(layout.RecordType(2)->Kind, 5);

    // Layout 0 reads alphacrd.fmt. A missing file and an empty one both give the built-in layout,
    // which starts "kind 2:"; a count of 0 gives an empty layout, not the built-ins.
    EXPECT_EQ(Describe(LoadCardLayout(folder.Path(), 0)).substr(0, 7), "kind 2:") << "alphacrd.fmt is missing";
    folder.Write("alphacrd.fmt", "");
    EXPECT_EQ(Describe(LoadCardLayout(folder.Path(), 0)).substr(0, 7), "kind 2:") << "an empty file is as none";
    folder.Write("alphacrd.fmt", "0\n");
    EXPECT_EQ(Describe(LoadCardLayout(folder.Path(), 0)), "");
}

TEST(LayoutFiles, CodeBlockTableFromFile)
{
    TTempFolder folder;
    // Lines starting with "$" set a named value, and blank lines are skipped. Every other line is
    // key, word count, the words, a NewRecord flag and a code-word index, so "42,2,72,73,1,71"
    // gives key 42 with words 72 and 73, a new record, and code word 71. Missing words are filled
    // with 0. Key 1500 is skipped, and "0,0" replaces the built-in words of key 0 with none.
    folder.Write("Wild.fmt",
        "$SUBTYPE= 3\n"
        "\n"
        "42,2,72,73,1,71\n"
        "7,3,81\n"  // missing word indices give 0, no flag
        "8,1,72,0\n"  // flag 0, no code-word index
        "1500,1,11\n"  // beyond the keys: skipped
        "0,0\n"  // key 0 without following words
        "$REPEATCODE= 0\n");
    const TCodeBlockTable table = LoadCodeBlockTable(folder.Path());
    EXPECT_EQ(table.Subtype, 3);
    EXPECT_FALSE(table.RepeatCode);
    EXPECT_EQ(table.Entry(42).WordIndices, (std::vector<std::int16_t>{72, 73}));
    EXPECT_TRUE(table.Entry(42).NewRecord);
    EXPECT_EQ(table.Entry(42).CodeWordIndex, 71);
    EXPECT_EQ(table.Entry(7).WordIndices, (std::vector<std::int16_t>{81, 0, 0}));
    EXPECT_FALSE(table.Entry(7).NewRecord);
    EXPECT_EQ(table.Entry(8).WordIndices, (std::vector<std::int16_t>{72}));
    EXPECT_FALSE(table.Entry(8).NewRecord);
    EXPECT_EQ(table.Entry(8).CodeWordIndex, 0);
    EXPECT_TRUE(table.Entry(0).WordIndices.empty());

    // A file with only "$REPEATCODE=1" switches RepeatCode back on.
    folder.Write("Wild.fmt", "$REPEATCODE=1\n");
    EXPECT_TRUE(LoadCodeBlockTable(folder.Path()).RepeatCode);
}

// Only the first line of MM2.fmt is read: blanks around the value and a CR LF end are allowed, a
// subtype on a later line is ignored, and an empty file gives none.
TEST(LayoutFiles, BarSubtypeOnlyFromTheFirstLine)
{
    struct Row
    {
        const char* contents;
        std::optional<int> subtype;
    };
    const Row rows[] = {
        {"$SUBTYPE=2\n", 2}, {"$SUBTYPE= 5 \r\n0\n", 5}, {"0\n$SUBTYPE=2\n", std::nullopt}, {"", std::nullopt}};
    for (const Row& row : rows) {
        TTempFolder folder;
        folder.Write("MM2.fmt", row.contents);
        EXPECT_EQ(LoadBarSubtype(folder.Path()), row.subtype) << row.contents;
    }
}

// The first line is a count followed by word, column and width triples. The second line, trimmed,
// is the station marker. The third line sets the flags: 3 sets both, 1 sets only the axis swap, 2
// sets only flag 2, and any other text clears both but still counts as flags given. A count of 0
// keeps the built-in fields, and missing numbers are read as 0.
TEST(LayoutFiles, ZeissLayoutFromFile)
{
    struct Row
    {
        const char* name;
        const char* contents;
        const char* fields;
        const char* marker;
        bool flagsGiven;
        bool axisSwap;
        bool flag2;
    };
    const Row rows[] = {
        {"fields, marker, flags 3", "2,11,1,8,998,9,4\n STAZ \n3\n", "11@1+8 998@9+4 ", "STAZ", true, true, true},
        {"a single field keeps the built-ins", "0\n", "11@4+4 71@1+3 ", "", false, false, false},
        {"missing numbers give 0", "2,11,1\n\n1\n", "11@1+0 0@0+0 ", "", true, true, false},
        {"flag 2 only", "1,-1,3,2\nS\n2\n", "-1@3+2 ", "S", true, false, true},
        {"other third line clears", "1,11,1,4\n\nX\n", "11@1+4 ", "", true, false, false},
    };
    for (const Row& row : rows) {
        TTempFolder folder;
        // The mixed-case name is still found for type 21, subtype 0, because lookup ignores case.
        folder.Write("cz-r4-it.FMT", row.contents);
        const TZeissLayout layout = LoadZeissLayout(folder.Path(), 21, 0);
        EXPECT_EQ(Describe(layout.Fields), row.fields) << row.name;
        EXPECT_EQ(layout.StationMarker, row.marker) << row.name;
        EXPECT_EQ(layout.FlagsGiven, row.flagsGiven) << row.name;
        EXPECT_EQ(layout.AxisSwap, row.axisSwap) << row.name;
        EXPECT_EQ(layout.ZeissFlag2, row.flag2) << row.name;

        // ApplyFlags overwrites AxisSwap only when the file gave flags; otherwise the preset true
        // stays.
        TAssemblySettings settings;
        settings.AxisSwap = true;
        layout.ApplyFlags(settings);
        EXPECT_EQ(settings.AxisSwap, row.flagsGiven ? row.axisSwap : true) << row.name;
    }
}

// Counts beyond the tables, negative keys and texts that are not numbers refuse the file, naming it,
// the line and what was wrong.
TEST(LayoutFiles, RefusesWhatTheTablesCannotHold)
{
    struct Row
    {
        const char* name;
        const char* file;
        const char* contents;
        const char* message;
    };
    const Row rows[] = {
        {"1000 card descriptions", "psionkrn.fmt", "1000\n", "riga 1: il numero delle descrizioni vale 1000"},
        {"negative card descriptions", "psionkrn.fmt", "-1\n", "riga 1: il numero delle descrizioni vale -1"},
        {"23 card fields", "psionkrn.fmt", "1\n1,23,1,X\n", "riga 2: il numero dei campi vale 23"},
        {"negative card width", "psionkrn.fmt", "1\n1,1,1,X\n5,-2,P\n", "riga 3: la larghezza del campo 1 vale -2"},
        {"card file ends early", "psionkrn.fmt", "2\n1,0,1,X\n",
            "il file finisce dove si attende la descrizione del record 2"},
        {"card field line ends early", "psionkrn.fmt", "1\n1,2,1,X\n5,12,P,6\n", "manca la larghezza del campo 2"},
        {"card header without kind", "psionkrn.fmt", "1\n1,2\n", "riga 2: manca il tipo (campo 3)"},
        {"card count not a number", "psionkrn.fmt", "tre\n", "\"tre\" non è un numero intero"},
        {"40 following words", "wild.fmt", "5,40,72\n", "riga 1: il numero delle parole vale 40"},
        {"negative count", "wild.fmt", "\n5,-1\n", "riga 2: il numero delle parole vale -1"},
        {"negative key", "wild.fmt", "-3,1,72\n", "riga 1: la chiave -3 è negativa"},
        {"word index beyond 999", "wild.fmt", "5,1,1000\n", "l'indice della parola 1 vale 1000"},
        {"key not a number", "wild.fmt", "x,1,72\n", "la chiave \"x\" non è un numero intero"},
        {"subtype not a number", "wild.fmt", "$SUBTYPE=tre\n", "il sottotipo \"tre\""},
        {"bar subtype not a number", "mm2.fmt", "$SUBTYPE=\n", "il sottotipo \"\""},
        {"33 Zeiss fields", "CZ-R4-IT.fmt", "33,11,1,1\n", "il numero dei campi vale 33"},
        {"negative Zeiss column", "CZ-R4-IT.fmt", "1,11,-1,1\n", "la colonna del campo 1 vale -1"},
    };
    // The folder holds only the row's file, so only the loader that reads it should throw. The
    // lambda stops at the first throw, and the loaders that find no file of their own fall back to
    // their built-ins.
    for (const Row& row : rows) {
        TTempFolder folder;
        folder.Write(row.file, row.contents);
        const std::string message = RefusalOf([&] {
            LoadCardLayout(folder.Path(), 1);
            LoadCodeBlockTable(folder.Path());
            LoadBarSubtype(folder.Path());
            LoadZeissLayout(folder.Path(), 21, 0);
        });
        // The message must contain both the expected fragment and the file name as written in the
        // row.
        EXPECT_NE(message.find(row.message), std::string::npos) << row.name << ": " << message;
        EXPECT_NE(message.find(row.file), std::string::npos) << row.name << ": " << message;
    }
}

}  // namespace
}  // namespace pelmora
