// The Zeiss line readers (format types 21, 22 and 23) line by line: the words each line gives.

#include "recorder/ZeissFormat.h"

#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include "WordExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <random>
#include <sstream>

namespace pelmora {
namespace {

using test::TTempFolder;
using test::TWantWord;
using test::ExpectWords;
using test::DescribeWords;

// One parsing case: name labels failures, formatType and subtype pick the built-in layout, line is
// the raw recorder line and words lists the expected words in the order the parser must add them.
struct TLineRow
{
    const char* name;
    int formatType;
    int subtype;
    std::string line;
    std::vector<TWantWord> words;
};

// The built-in layout of the format type and subtype (no layout file).
TZeissLineFormat BuiltIn(int formatType, int subtype)
{
    // The layout is handed to the constructor, so a test that needs a changed layout loads it
    // itself and edits it before building the reader, as the station-marker test does.
    return TZeissLineFormat(formatType, subtype, LoadZeissLayout(QString(), formatType, subtype));
}

// Runs every row even when one fails: a TRecorderFileError is reported under the row's name and
// the loop moves on, so one refused line does not hide the results of the rows after it.
void ExpectRows(const std::vector<TLineRow>& rows)
{
    for (const TLineRow& row : rows) {
        // A new reader and an empty word list for each row, so nothing a previous row parsed can
        // carry into this one.
        TZeissLineFormat format = BuiltIn(row.formatType, row.subtype);
        TDataWords words;
        try {
            format.ParseLine(row.line, words);
        } catch (const TRecorderFileError& error) {
            ADD_FAILURE() << row.name << ": " << error.what();
            continue;
        }
        // Numbers are compared with a tolerance of 1e-09, enough for the gon values derived from
        // degrees.
        ExpectWords(words, row.words, row.name, 1e-09);
    }
}

// The message of the TRecorderFileError the line gives, "" when it gives none.
// The message of the TRecorderFileError a line gives, "" when it gives none.
std::string RefusalOf(int formatType, int subtype, const std::string& line)
{
    // An empty result only means the line was not refused; the words it gave are not checked here.
    TZeissLineFormat format = BuiltIn(formatType, subtype);
    TDataWords words;
    try {
        format.ParseLine(line, words);
    } catch (const TRecorderFileError& error) {
        return error.what();
    }
    return {};
}

// Marks where a line of heights ends the record before it: each th or ih value is preceded by one
// of these in the expected words.
const TWantWord kEnd{999, ""};

// ---- R4 and R5, format type 21 ----

TEST(ZeissFormat, ReadsR4AndR5Lines)
{
    // In these rows X, Y and Z give words 81, 82 and 83, SD 31, Hz 21, V1 22, th 44, ih 43, HD 32,
    // h 33 and dZ 233. The KR block splits into a code and a point number, e.g. "KR NTR1100" gives
    // 71 "NTR" and 11 "1100". An empty code still gives word 71 with empty text, as for "KR
    // 7".
    ExpectRows({
        {"R4 point with coordinates", 21, 2,
            "For R4|KR NTR1100|X       21.259 m   |Y       59.620 m   |Z       11.256 m   |",
            {{11, "1100", 1100}, {71, "NTR"}, {81, "21.259", 21.259}, {82, "59.620", 59.62},
                {83, "11.256", 11.256}}},
        {"the last decimal of a value is kept", 21, 2,
            "For R4|KR S     0|X       23.926 m   |Y       46.475 m   |Z        0.000 m   |",
            {{11, "0", 0}, {71, "S"}, {81, "23.926", 23.926}, {82, "46.475", 46.475},
                {83, "0.000", 0}}},
        {"R4 observation", 21, 2,
            "For R4|KR PAL 101|SD      12.345 m   |Hz    123.4567 grd |V1     98.7654 grd |",
            {{11, "101", 101}, {71, "PAL"}, {31, "12.345", 12.345}, {21, "123.4567", 123.4567},
                {22, "98.7654", 98.7654}}},
        {"heights end the previous record", 21, 2,
            "For R4|TR INPUT  |th       1.500 m   |ih       1.486 m   |                   |",
            {kEnd, {44, "1.500", 1.5}, kEnd, {43, "1.486", 1.486}}},
        {"whole instrument height is kept as written", 21, 2,
            "For R4|TR INPUT  |ih        1550     |                   |                   |",
            {kEnd, {43, "1550", 1550}}},
        {"unknown identifiers give no word", 21, 2,
            "For R4|TR        |m     0.999198     |Om     21.9645 grd |                   |", {}},
        {"no KR: no address words", 21, 2, "For R4|TR POLAR  |                   |                   |", {}},
        {"left-trimmed", 21, 2, "   For R4|KR  A61111|                   |                   |Z       11.246 m   |",
            {{11, "1111", 1111}, {71, "A6"}, {83, "11.246", 11.246}}},
        {"R5 lines carry the address column", 21, 3,
            "For R5|Adr 0008|KR NTR1100|X       21.259 m   |Y       59.620 m   |Z       11.256 m   |",
            {{11, "1100", 1100}, {71, "NTR"}, {81, "21.259", 21.259}, {82, "59.620", 59.62},
                {83, "11.256", 11.256}}},
        {"other identifiers", 21, 2,
            "For R4|KR       7|HD      10.000 m   |h       -0.250 m   |dZ       0.125 m   |",
            {{11, "7", 7}, {71, ""}, {32, "10.000", 10}, {33, "-0.250", -0.25},
                {233, "0.125", 0.125}}},
        {"set-up values are not R4 words", 21, 2,
            "For R4|KR       7|Rb       1.000 m   |Rz       2.000 m   |Z        3.000 m   |",
            {{11, "7", 7}, {71, ""}, {83, "3.000", 3}}},
        {"blank value gives no word", 21, 2, "For R4|KR       7|X                  |Y        2.000 m   |",
            {{11, "7", 7}, {71, ""}, {82, "2.000", 2}}},
    });
}

// Counting from the F of "For" as column 1, "KR S     1" has S in column 11, so subtypes 0 and 1
// read 1 as station word 42 and S as point word 11. "KR  A61111" leaves column 11 blank, so A6
// from columns 12 and 13 becomes code 71 and 1111 becomes point 11.
TEST(ZeissFormat, ItalianR4AndR5LinesTellStationsByTheFirstCodeColumn)
{
    ExpectRows({
        {"R4, a character in column 11: station and point", 21, 0,
            "For R4|KR S     1|                   |                   |Z       12.232 m   |",
            {{42, "1", 1}, {11, "S"}, {83, "12.232", 12.232}}},
        {"R4, column 11 blank: the code is columns 12-13", 21, 0,
            "For R4|KR  A61111|X       10.750 m   |                   |                   |",
            {{11, "1111", 1111}, {71, "A6"}, {81, "10.750", 10.75}}},
        {"R5 subtype 1, shifted by the address column", 21, 1,
            "For R5|Adr 0007|KR S     1|                   |                   |Z       12.232 m   |",
            {{42, "1", 1}, {11, "S"}, {83, "12.232", 12.232}}},
        {"subtypes 2 and 3 keep point and code", 21, 2,
            "For R4|KR S     1|                   |                   |Z       12.232 m   |",
            {{11, "1", 1}, {71, "S"}, {83, "12.232", 12.232}}},
    });
}

// ---- REC500, format type 22 ----

TEST(ZeissFormat, ReadsRec500Lines)
{
    // REC500 lines have fixed columns, not bars. The first two rows differ only by one leading
    // blank and must give the same words. "END" still gives empty words 11 and 71. In the Italian
    // layout a character in a column meant to stay blank drops every address word, while X is
    // still read. Rb, Rf and Rz give 331, 332 and 333.
    ExpectRows({
        {"wide layout", 22, 1,
            "   0007 1100          CONTR         X       21.259 Y        59.620 Z    11.256 ",
            {{11, "1100", 1100}, {71, "CONTR"}, {81, "21.259", 21.259}, {82, "59.620", 59.62},
                {83, "11.256", 11.256}}},
        {"two blanks in front shift every column", 22, 1,
            "  0007 1100          CONTR         X       21.259 Y        59.620 Z    11.256 ",
            {{11, "1100", 1100}, {71, "CONTR"}, {81, "21.259", 21.259}, {82, "59.620", 59.62},
                {83, "11.256", 11.256}}},
        {"not left-trimmed: a line number of three digits", 22, 1,
            "    007 1100          CONTR         X       21.259 ",
            {{11, "1100", 1100}, {71, "CONTR"}, {81, "21.259", 21.259}}},
        {"a line of one word", 22, 1, "END", {{11, ""}, {71, ""}}},
        {"Italian layout with station", 22, 0,
            "   0007    S1   101 KERB            X       21.259 Y        59.620 Z    11.256 ",
            {{42, "S1"}, {11, "101", 101}, {71, "KERB"}, {81, "21.259", 21.259},
                {82, "59.620", 59.62}, {83, "11.256", 11.256}}},
        {"a blank column of the layout holds a character: no address words", 22, 0,
            "   0007    S1X  101 KERB            X       21.259", {{81, "21.259", 21.259}}},
        {"set-up values", 22, 1, "   0007 1100                        Rb       1.000 Rf        2.000 Rz    3.000",
            {{11, "1100", 1100}, {71, ""}, {331, "1.000", 1}, {332, "2.000", 2},
                {333, "3.000", 3}}},
    });
}

// "Z " of REC500 subtype 2 and M5 subtype 5 is a set-up height, chosen by the blocks before it and
// by the reference-code field (207).
TEST(ZeissFormat, SetUpHeightsFollowTheBlocksBeforeThem)
{
    // In subtype 2 the address gives 11, then 271 and the reference code as 207. A lone Z gives
    // 483 without a reference code and 383 with one. After Rb it is always 383. After X it gives
    // 483 without a reference code and no word with one.
    ExpectRows({
        {"first block, no reference code", 22, 2, "   0007 S1                          Z        1.500",
            {{11, "S1"}, {271, ""}, {207, ""}, {483, "1.500", 1.5}}},
        {"first block, reference code", 22, 2, "   0007 S1            REF1          Z        1.500",
            {{11, "S1"}, {271, ""}, {207, "REF1"}, {383, "1.500", 1.5}}},
        {"after Rb", 22, 2, "   0007 S1            REF1          Rb       1.000 Z         1.500",
            {{11, "S1"}, {271, ""}, {207, "REF1"}, {331, "1.000", 1}, {383, "1.500", 1.5}}},
        {"after X without reference code", 22, 2, "   0007 S1                          X       10.000 Z         1.500",
            {{11, "S1"}, {271, ""}, {207, ""}, {81, "10.000", 10}, {483, "1.500", 1.5}}},
        {"after X with reference code: no word", 22, 2, "   0007 S1            REF1          X       10.000 Z         1.500",
            {{11, "S1"}, {271, ""}, {207, "REF1"}, {81, "10.000", 10}}},
        {"other subtypes: a point height", 22, 1, "   0007 S1                          Z        1.500",
            {{11, "S1"}, {71, ""}, {83, "1.500", 1.5}}},
        {"M5 subtype 5 with KD", 23, 5,
            "For M5|Adr 00001|KD1 S1                         |Z           1.500 m   |                      |",
            {{11, "S1"}, {271, ""}, {207, ""}, {483, "1.500", 1.5}}},
    });
}

// ---- M5, format type 23 ----

TEST(ZeissFormat, ReadsM5Lines)
{
    // Without a PI block, or with a blank one, only the heights are read, and the X value after th
    // gives no word. In subtype 4 the code becomes 271, followed by an empty 272, and a blank
    // station gives no 42. In subtype 5 a PI line gives no words at all, not even X.
    ExpectRows({
        {"wide layout", 23, 1,
            "For M5|Adr 00008|PI1 1100          CONTR        |X          21.259 m   |Y          59.620 m   |Z          "
            "11.256 m   | ",
            {{11, "1100", 1100}, {71, "CONTR"}, {81, "21.259", 21.259}, {82, "59.620", 59.62},
                {83, "11.256", 11.256}}},
        {"without PI only heights", 23, 1,
            "For M5|Adr 00006|TI  INPUT                      |th          1.500 m   |X           1.486 m   |                      |",
            {kEnd, {44, "1.500", 1.5}}},
        {"blank point id: only heights", 23, 1,
            "For M5|Adr 00006|PI1                            |th          1.500 m   |X           1.486 m   |                      |",
            {{11, ""}, {71, ""}, kEnd, {44, "1.500", 1.5}}},
        {"Italian layout, blank station dropped", 23, 4,
            "For M5|Adr 00001|PI1         101 KRB            |X         10.0000 m   |",
            {{11, "101", 101}, {271, "KRB"}, {272, ""}, {81, "10.0000", 10}}},
        {"Italian layout with station", 23, 4,
            "For M5|Adr 00001|PI1 S1      101 KRB            |X         10.0000 m   |",
            {{42, "S1"}, {11, "101", 101}, {271, "KRB"}, {272, ""}, {81, "10.0000", 10}}},
        {"subtype 5 needs KD", 23, 5,
            "For M5|Adr 00001|PI1 S1                         |X           1.500 m   |", {}},
    });
}

// The unit written after a value is honoured: the words hold gon and metres. By hand: 123 degrees 45
// minutes 30 seconds (DMS 123.4530) are 137.50925925925927 gon, 90 degrees 30 minutes 15 seconds
// 100.56018518518518 gon, 123.5 decimal degrees 137.22222222222223 gon, 100 feet 30.48 m. A value
// whose unit does not fit it (an angle unit on a length) has no valid number and the line is noted.
TEST(ZeissFormat, UnitsWrittenBesideTheValuesAreHonoured)
{
    // The degree figures trace as 123 + 45/60 + 30/3600 = 123.758333 degrees and 90 + 30/60 +
    // 15/3600 = 90.504167 degrees, each times 400/360 to give gon, while 100 ft times 0.3048 gives
    // 30.48 m.
    ExpectRows({
        {"M5 angles in degrees, minutes and seconds", 23, 1,
            "For M5|Adr 00009|PI1 1101          CONTR        |Hz       123.4530 DMS |V1        90.3015 DMS |SD        "
            "100.000 ft  | ",
            {{11, "1101", 1101}, {71, "CONTR"}, {21, "123.4530", 137.50925925925927},
                {22, "90.3015", 100.56018518518518}, {31, "100.000", 30.48}}},
        {"M5 angles in decimal degrees and gon", 23, 1,
            "For M5|Adr 00009|PI1 1101          CONTR        |Hz       123.5000 deg |V1       100.0000 gon |",
            {{11, "1101", 1101}, {71, "CONTR"}, {21, "123.5000", 137.22222222222223}, {22, "100.0000", 100}}},
        {"R4 angles in degrees, minutes and seconds", 21, 2, "For R4|KR       7|Hz    123.4530 DMS |",
            {{11, "7", 7}, {71, ""}, {21, "123.4530", 137.50925925925927}}},
    });
    // The unit mismatch does not make ParseLine throw. The value still gives a third word, after
    // 11 and 71, with an invalid number, and the word list carries a trouble reason naming both
    // the unit and the value.
    TZeissLineFormat format = BuiltIn(23, 1);
    TDataWords words;
    format.ParseLine("For M5|Adr 00009|PI1 1101          CONTR        |X          10.000 DMS |", words);
    ASSERT_EQ(words.Count(), 3);
    EXPECT_FALSE(words[2].Number.Valid);
    EXPECT_EQ(words.TroubleReason(), "unità \"DMS\" non adatta al valore \"10.000\"");
}

// ---- Layout files, station marker, registration ----

TEST(ZeissFormat, StationMarkerMakesTheLineAStation)
{
    // Extends the built-in R4 layout with one field that gives word 998, and sets "S" as the
    // station marker. With S the number becomes station word 42 and th becomes 43. With P the line
    // stays a point (11) and th stays 44.
    TZeissLayout layout = LoadZeissLayout(QString(), 21, 2);
    layout.Fields.push_back({998, 1, 1});
    layout.StationMarker = "S";
    TZeissLineFormat format(21, 2, layout);
    const std::pair<std::string, std::vector<TWantWord>> rows[] = {
        {"For R4|KR S    12|th       1.550 m   |",
            {{42, "12", 12}, {71, "S"}, {998, "S"}, kEnd, {43, "1.550", 1.55}}},
        {"For R4|KR P    13|th       1.550 m   |",
            {{11, "13", 13}, {71, "P"}, {998, "P"}, kEnd, {44, "1.550", 1.55}}},
    };
    // All lines go through the same reader object, each into a fresh word list.
    for (const auto& [line, want] : rows) {
        TDataWords words;
        format.ParseLine(line, words);
        ExpectWords(words, want, line, 1e-09);
    }
}

// The layout file in the temporary folder is what MakeReader reads for type 22, and reading it
// sets flags in the settings passed in.
TEST(ZeissFormat, RegisteredTypesLoadTheirLayoutFiles)
{
    TTempFolder folder;
    // The REC500 fields of this layout; an axis swap and the second flag.
    folder.Write(QStringLiteral("CZ-REC500.fmt"), "2,11,1,19,71,20,8\n\n3\n");
    // Each of the three Zeiss format types must be registered.
    for (const int formatType : {21, 22, 23})
        EXPECT_NE(FindLineFormat(formatType), nullptr) << formatType;
    TAssemblySettings settings;
    const std::unique_ptr<TLineFormat> format = FindLineFormat(22)->MakeReader({22, 1, folder.Path()}, settings);
    EXPECT_TRUE(settings.AxisSwap);
    EXPECT_TRUE(settings.ZeissFlag2);

    // Two CRLF-ended lines. With this layout "506A" splits into 506 and A. The second line holds
    // only m and Om, which give no words beyond the empty address words.
    TLineSource source = TLineSource::FromBytes(
        "   0002                 506A        X       58.670 Y       -59.853             \r\n"
        "   0003                             m     1.002785 Om     399.9670             \r\n");
    TDataWords words;
    ASSERT_TRUE(format->ReadWords(source, words));
    ExpectWords(words, {{11, "506", 506}, {71, "A"}, {81, "58.670", 58.67}, {82, "-59.853", -59.853}},
                "line 2", 1e-09);
    words.Clear();
    ASSERT_TRUE(format->ReadWords(source, words));
    ExpectWords(words, {{11, ""}, {71, ""}}, "line 3", 1e-09);
    words.Clear();
    // ReadWords gives one line's words per call and returns false once the source holds no more
    // lines.
    EXPECT_FALSE(format->ReadWords(source, words));
    // Format type 4 is not one of 21, 22 or 23, so construction itself throws.
    EXPECT_THROW(TZeissLineFormat(4, 0, {}), TRecorderFileError);
}

// ---- Numbers and damage ----

TEST(ZeissFormat, ReadsNumbersWithADecimalPointUnderEveryLocale)
{
    // The same lines must parse identically whether the default locale uses a point or a comma as
    // decimal separator. SCOPED_TRACE tags any failure with the locale name.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        SCOPED_TRACE(locale.name().toStdString());
        ExpectRows({
            {"R4", 21, 2, "For R4|KR       7|X     1234.567 m   |Y    -1234.567 m   |",
                {{11, "7", 7}, {71, ""}, {81, "1234.567", 1234.567}, {82, "-1234.567", -1234.567}}},
            {"REC500", 22, 1, "   0007 1100                        X    -1234.567 Y         0.001",
                {{11, "1100", 1100}, {71, ""}, {81, "-1234.567", -1234.567}, {82, "0.001", 0.001}}},
        });
    }
}

// A value that is not a number gives a word whose number is not valid (the frame notes the line); a
// whole value at the end of a line whose trailing blanks were trimmed is read as it stands. Only
// binary data and lines longer than any recorder writes end the read.
TEST(ZeissFormat, LinesAreReadAsFarAsTheyGoBinaryDataEndsTheRead)
{
    // A bad number still gives the word, with its text and no number, which is why those
    // expectations carry only the text. A value cut short at the line end, such as "1.00" or
    // "21.2", is read as written.
    ExpectRows({
        {"a value that is not a number", 21, 2, "For R4|KR       7|X       1x.000 m   |",
            {{11, "7", 7}, {71, ""}, {81, "1x.000"}}},
        {"a whole value at a trimmed line end", 21, 2, "For R4|KR       7|X        1.000 m   |Y        1.00",
            {{11, "7", 7}, {71, ""}, {81, "1.000", 1}, {82, "1.00", 1}}},
        {"REC500, the same", 22, 1, "   0007 1100                        X       21.2",
            {{11, "1100", 1100}, {71, ""}, {81, "21.2", 21.2}}},
        {"M5, a sign too many", 23, 1, "For M5|Adr 00008|PI1 1100                       |X         --1.000 m   |",
            {{11, "1100", 1100}, {71, ""}, {81, "--1.000"}}},
    });
    // The length 14 keeps the embedded NUL in the string. Messages are matched as substrings of
    // the refusal text.
    const std::pair<std::string, const char*> refused[] = {
        {std::string("For R4|KR\0  7|", 14), "carattere di controllo \"\\x00\""},
        {std::string(5000, ' '), "Riga Zeiss di 5000 caratteri, al massimo 4096"},
    };
    for (const auto& [line, message] : refused) {
        const std::string refusal = RefusalOf(21, 2, line);
        EXPECT_NE(refusal.find(message), std::string::npos) << line.substr(0, 20) << ": " << refusal;
    }
    // None of these three lines may be refused: a cut value of an unknown block is skipped, tab
    // and 0x1a pass, and an empty line gives no error.
    EXPECT_EQ(RefusalOf(21, 2, "For R4|KR       7|Om     21.9"), "") << "a cut value of an unknown block is not read";
    EXPECT_EQ(RefusalOf(22, 1, "\t\x1a"), "") << "tab and end-of-file mark";
    EXPECT_EQ(RefusalOf(23, 1, ""), "");
}

// Valid lines with random bytes written over them or cut short give words, or for control characters
// a TRecorderFileError, in every format type and subtype, and never anything else.
TEST(ZeissFormat, DamagedLinesNeverCrash)
{
    const std::pair<int, std::string> lines[] = {
        {21, "For R5|Adr 0008|KR NTR1100|X       21.259 m   |Y       59.620 m   |th       1.500 m   |"},
        {22, "   0007    S1   101 KERB            Rb       1.000 Y        59.620 Z    11.256 "},
        {23, "For M5|Adr 00008|PI1 1100          CONTR        |ih          21.259 m   |Y          59.620 m   |Z "
             "         11.256 m   | "},
    };
    // A fixed seed makes every run damage the lines in the same way.
    std::mt19937 random(20240612);
    int read = 0;
    int refused = 0;
    TDataWords words;
    for (int i = 0; i < 6000; ++i) {
        const auto& [formatType, valid] = lines[i % 3];
        std::string line = valid;
        // Overwrites one to four bytes at random positions, since k starts between 0 and 3 and the
        // loop runs k + 1 times.
        for (int k = static_cast<int>(random() % 4); k >= 0; --k)
            line[random() % line.size()] = static_cast<char>(random());
        // One line in four is also cut to a random shorter length, possibly zero.
        if (random() % 4 == 0)
            line.resize(random() % line.size());
        // Subtypes 0 to 6 are drawn for every format type.
        TZeissLineFormat format = BuiltIn(formatType, static_cast<int>(random() % 7));
        words.Clear();
        try {
            format.ParseLine(line, words);
            ++read;
        } catch (const TRecorderFileError&) {
            // A refusal is accepted only if the line holds a control byte other than tab. Negative
            // char values, which are high bytes where char is signed, do not count as control
            // bytes.
            EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < ' ' && c != '\t'; }))
                << "only binary data ends the read";
            ++refused;
        }
    }
    // Of the 6000 lines, both the read path and the refused path must each be taken more than 1000
    // times.
    EXPECT_GT(read, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace pelmora
