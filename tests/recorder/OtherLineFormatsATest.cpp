// Line formats told apart by record number, marker or place (format types 8, 9, 12-16, 20): the
// words of each record in every type, damaged files, and small files of our own read end to end into
// the field book and the coordinate table.

#include "recorder/OtherLineFormatsA.h"

#include "model/SurveyRecords.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "WordExpectations.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace pelmora {
namespace {

using test::TTestFormat;
using test::Trimmed;
using test::ExpectValue;

using TWant = test::TWantWord;
using TWantWords = std::vector<TWant>;

// Looks up the registry entry for the type and builds its line reader with default assembly
// settings and the given subtype. A type with no entry, or an entry with no reader factory, throws
// std::logic_error, so a missing registration fails the test with the type named rather than
// through a null pointer.
std::unique_ptr<TLineFormat> MakeFormat(int formatType, int subtype)
{
    const TLineFormatEntry* entry = FindLineFormat(formatType);
    if (!entry || !entry->MakeReader)
        throw std::logic_error("no line reader for type " + std::to_string(formatType));
    TAssemblySettings settings;
    return entry->MakeReader(TFormatSetup{formatType, subtype, {}}, settings);
}

// The words of every record of `lines` (joined by CR LF), read by one reader of the type, in order.
TDataWords WordsOf(int formatType, int subtype, const std::string& lines)
{
    // One CR LF is appended so that the last line ends like every other line. Without it, a reader
    // that only finishes a record at a line end could drop the last record.
    TLineSource source = TLineSource::FromBytes(QByteArray::fromStdString(lines + "\r\n"));
    const std::unique_ptr<TLineFormat> format = MakeFormat(formatType, subtype);
    TDataWords words;
    // The words are never cleared between calls, so each call appends to the same TDataWords. The
    // result is every record's words in file order. The loop body is empty because ReadWords does
    // all the work in the condition and returns false once the source is spent.
    while (format->ReadWords(source, words)) {
    }
    return words;
}

// One expectation: a case name, the format type and subtype, the input, and the words it must
// give. The `lines` are written with plain "\n" and turned into CR LF by WithCrLf before reading.
struct TLineRow
{
    const char* name;
    int formatType;
    int subtype;
    std::string lines;  // "\n" between lines
    TWantWords words;
};

// Copies the text with each "\n" replaced by "\r\n" and every other character kept as is. For
// example, "100\n1550" becomes "100\r\n1550".
std::string WithCrLf(const std::string& lines)
{
    std::string text;
    for (const char c : lines)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
}

// Every row runs twice, once with a point and once with a comma as the default decimal separator.
// A reader that parses numbers through the default locale therefore gives different words in one
// of the two runs. The trace string names the case, type/subtype and locale, so a failure can be
// told apart.
void ExpectLines(const std::vector<TLineRow>& rows)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const TLineRow& row : rows) {
            const std::string where = std::string(row.name) + " (type " + std::to_string(row.formatType) + "/" +
                                      std::to_string(row.subtype) + ", " + locale.name().toStdString() + ")";
            test::ExpectWords(WordsOf(row.formatType, row.subtype, WithCrLf(row.lines)), row.words, where);
        }
    }
}

// ---- Type 8 ----

const std::string kNewStation = "100\n1550 1600 12 25.123 99.1234 45.6789";
// The words of kNewStation in the order the reader gives them. The station line gives 42, and the
// second line's fields go to 43, 44, 11, 31, 22, 21 in field order. The trailing 271 is empty
// because no note line follows.
const TWantWords kNewStationWords = {{42, "100", 100},     {43, "1550", 1550},       {44, "1600", 1600},
                                     {11, "12", 12},       {31, "25.123", 25.123},   {22, "99.1234", 99.1234},
                                     {21, "45.6789", 45.6789}, {271, ""}};

// Takes the first list by value, appends the second and returns the copy, so neither shared
// constant is changed.
TWantWords Joined(TWantWords first, const TWantWords& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(StationBlockFormat, StationsObservationsAndNotes)
{
    // An "S" line gives only the observation: point id, height and the three values, then the
    // empty 271. It gives no 42 or 43 because the station of the block before it is kept.
    const TWantWords sLine = {{11, "13", 13},   {44, "1500", 1500}, {31, "30.5", 30.5},
                              {22, "100.5", 100.5}, {21, "50.25", 50.25}, {271, ""}};
    // In the drop case, point "200" matches the station name, so it and its values 1 2 3 vanish.
    // The fields from the seventh on (14 1700 10 20 30) become the next point. A line that stops
    // after the heights yields only the station words and no 271.
    ExpectLines({
        {"a new station and its first observation", 8, 0, kNewStation, kNewStationWords},
        {"a line beginning S observes from the same station", 8, 0, kNewStation + "\nS13 1500 30.5 100.5 50.25",
         Joined(kNewStationWords, sLine)},
        {"the station line again: measurement and note line", 8, 0,
         kNewStation + "\n100\n13 1500 30.5 100.5 50.25\n  PALO ",
         Joined(kNewStationWords, {{11, "13", 13}, {44, "1500", 1500}, {31, "30.5", 30.5}, {22, "100.5", 100.5},
                                   {21, "50.25", 50.25}, {271, "PALO"}})},
        {"a point named like the station is dropped; field 7 is a second point", 8, 0,
         "200\n1500 1600 200 1 2 3 14 1700 10 20 30",
         {{42, "200", 200}, {43, "1500", 1500}, {44, "1600", 1600}, {11, "14", 14}, {44, "1700", 1700},
          {31, "10", 10}, {22, "20", 20}, {21, "30", 30}, {271, ""}}},
        {"a second point named like the station is dropped too", 8, 0, "200\n1500 1600 12 1 2 3 200 1700",
         {{42, "200", 200}, {43, "1500", 1500}, {44, "1600", 1600}, {11, "12", 12}, {31, "1", 1}, {22, "2", 2},
          {21, "3", 3}, {271, ""}}},
        {"other subtypes read a note line after every station line", 8, 1,
         "100\n1550 1600\nnote\n100\n12 1600 1 2 3\nPALO",
         {{42, "100", 100}, {43, "1550", 1550}, {44, "1600", 1600}, {11, "12", 12}, {44, "1600", 1600},
          {31, "1", 1}, {22, "2", 2}, {21, "3", 3}, {271, "PALO"}}},
        {"a \"- \" within the first four characters is cut", 8, 0, "01- 100\n02- 1550 1600 12 1 2 3",
         {{42, "100", 100}, {43, "1550", 1550}, {44, "1600", 1600}, {11, "12", 12}, {31, "1", 1}, {22, "2", 2},
          {21, "3", 3}, {271, ""}}},
        {"a \"- \" further on stays", 8, 0, "123- 100\n1550", {{42, "123- 100"}, {43, "1550", 1550}}},
        {"blank lines between blocks give nothing", 8, 0, "\n  \n100\n1550", {{42, "100", 100}, {43, "1550", 1550}}},
        {"the file ends after a station line", 8, 0, "100", {{42, "100", 100}}},
        {"a missing point id gives no observation", 8, 0, "100\n1550 1600",
         {{42, "100", 100}, {43, "1550", 1550}, {44, "1600", 1600}}},
        {"a comma is no decimal separator", 8, 0, "S12 1,5", {{11, "12", 12}, {44, "1,5"}, {271, ""}}},
    });
}

// ---- Type 9 ----

// A line with each text at its column (from 1).
std::string Columns(const std::vector<std::pair<int, std::string>>& parts)
{
    // Before each text, the line is padded with blanks up to column minus one. For example,
    // {{1,"Num"},{11,"100"}} gives "Num", then seven blanks, then "100". The parts must come in
    // rising column order, because resize to a shorter length cuts off what was already written.
    std::string line;
    for (const auto& [column, text] : parts) {
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

TEST(ColumnRecordFormat, StationAndObservationColumns)
{
    // An observation with each value at its fixed column: "P." at 1, the point id at 3, the height
    // at 11, then the angles and the distance. The code is added at column 54 below.
    const std::string observation =
        Columns({{1, "P."}, {3, "12"}, {11, "1.600"}, {18, "99.1234"}, {29, "45.6789"}, {40, "25.123"}});
    // Fixed columns keep only eight characters of the station name (ABCDEFGHIJ becomes ABCDEFGH).
    // A line stopping after the point still yields every observation word, each empty. Lines whose
    // marker is lower case or does not start at column 1 yield nothing.
    ExpectLines({
        {"station", 9, 0, Columns({{1, "Num"}, {11, "100"}, {26, "1.550"}}), {{42, "100", 100}, {43, "1.550", 1.55}}},
        {"observation with code", 9, 0, Columns({{1, observation}, {54, " PALO  A"}}),
         {{11, "12", 12}, {44, "1.600", 1.6}, {22, "99.1234", 99.1234}, {21, "45.6789", 45.6789},
          {31, "25.123", 25.123}, {271, "PALO  A"}}},
        {"a line that stops early gives empty texts", 9, 0, "P.12",
         {{11, "12", 12}, {44, ""}, {22, ""}, {21, ""}, {31, ""}, {271, ""}}},
        {"columns are fixed: a long station name is cut", 9, 0, "Num       ABCDEFGHIJ", {{42, "ABCDEFGH"}, {43, ""}}},
        {"other lines give nothing", 9, 0, "num       100\n P.12\nFine", {}},
    });
}

// ---- Type 12 ----

TEST(BlankFieldFormat, FieldsAtSingleBlanks)
{
    // Single blanks separate the fields. The third field ("x") never becomes a word. The last
    // field keeps its inner double blank but loses the trailing blank.
    const std::string line = "100 12 x PALO 1.55 1.60 99.5 45.25 30.5 Palo  di confine ";
    // Only the numbers of the vertical and distance words differ between subtypes: 33 and 32 for
    // subtype 0, 22 and 31 otherwise. Every other word is shared.
    const auto words = [](std::int16_t vertical, std::int16_t distance) {
        return TWantWords{{42, "100", 100},   {11, "12", 12},       {271, "PALO"},       {43, "1.55", 1.55},
                          {44, "1.60", 1.6},  {vertical, "99.5", 99.5}, {21, "45.25", 45.25}, {distance, "30.5", 30.5},
                          {272, "Palo  di confine"}};
    };
    // In the nine-field case the third field "3" vanishes just as "x" does, so "4" becomes the
    // code 271. The fields after it shift onto 43, 44, 22, 21, followed by empty 31 and 272.
    ExpectLines({
        {"subtype 0: height difference and horizontal distance", 12, 0, line, words(33, 32)},
        {"other subtypes: vertical angle and slope distance", 12, 1, line, words(22, 31)},
        // The reader puts a blank at the end of the line, which ends one more, empty, field.
        {"the text after \"- \"", 12, 1, "  07 - 100 12 x K",
         {{42, "100", 100}, {11, "12", 12}, {271, "K"}, {43, ""}}},
        {"two blanks hold an empty field", 12, 1, "100  12 K", {{42, "100", 100}, {11, ""}, {271, "K"}, {43, ""}}},
        {"a blank at the end holds an empty field too", 12, 1, "100 12 x ",
         {{42, "100", 100}, {11, "12", 12}, {271, ""}, {43, ""}}},
        {"control characters in front are dropped", 12, 1, "\x02" "100 \x03" "12",
         {{42, "100", 100}, {11, "12", 12}}},
        {"a comma is no decimal separator", 12, 1, "100 12 x K 1,55",
         {{42, "100", 100}, {11, "12", 12}, {271, "K"}, {43, "1,55"}, {44, ""}}},
        {"nine fields and nothing behind them: an empty tenth", 12, 1, "1 2 3 4 5 6 7 8",
         {{42, "1", 1}, {11, "2", 2}, {271, "4", 4}, {43, "5", 5}, {44, "6", 6}, {22, "7", 7}, {21, "8", 8}, {31, ""},
          {272, ""}}},
    });
}

// ---- Type 13 ----

TEST(NumberedRecordFormat, RecordsBySubtype)
{
    // Record 4 with more than ten comma fields. The split stops at the tenth, so "KERB,A" stays
    // one code with its comma. Subtype 0 reads it; other subtypes drop it.
    const std::string observedPoint = "4,12,30.5,99.5,45.25,1000,2000,100,1.6,KERB,A";
    // Record 5 is a point with coordinates and a code. In subtype 2 only field 4 is read, as a
    // horizontal angle.
    const std::string point = "5,20,1000,2000,100,CAPO";
    // Only the whole part of the record number counts, blanks included (" 2.9 " is record 2).
    // Record 3 and numbers that are missing, not numeric or out of range ("1e300") give nothing.
    ExpectLines({
        {"station", 13, 1, "1,100,1.55", {{42, "100", 100}, {88, "1.55", 1.55}}},
        {"observation", 13, 1, "2,12,25.123,99.5,45.25,1.6,PALO",
         {{11, "12", 12}, {31, "25.123", 25.123}, {22, "99.5", 99.5}, {21, "45.25", 45.25}, {44, "1.6", 1.6},
          {271, "PALO"}}},
        {"record 4, the tenth field holds the rest", 13, 0, observedPoint,
         {{11, "12", 12}, {31, "30.5", 30.5}, {22, "99.5", 99.5}, {21, "45.25", 45.25}, {81, "1000", 1000},
          {82, "2000", 2000}, {83, "100", 100}, {44, "1.6", 1.6}, {271, "KERB,A"}}},
        {"record 4 gives nothing in other subtypes", 13, 1, observedPoint, {}},
        {"record 5, a point", 13, 0, point,
         {{11, "20", 20}, {81, "1000", 1000}, {82, "2000", 2000}, {83, "100", 100}, {271, "CAPO"}}},
        {"record 5 in other subtypes: field 4 as horizontal angle", 13, 2, point, {{21, "2000", 2000}}},
        {"the whole part of the record number", 13, 0, " 2.9 ,12", {{11, "12", 12}}},
        {"unknown records give nothing", 13, 0, "3,12\nx,12\n,12\n1e300,12", {}},
        {"control characters in front are dropped", 13, 0, "1,\x01" "100", {{42, "100", 100}}},
    });
}

// ---- Type 14 ----

TEST(NamedRecordFormat, RecordsByTheirSecondField)
{
    // The record is named by the first two characters of its trimmed second field, so " TRAVERSE "
    // reads as TR. The match is case sensitive: "mi" is not MI and gives only the point id. MI
    // gives the same id as both station 42 and point 11.
    ExpectLines({
        {"MI: a station on the point", 14, 0, "100,MI,1000,2000,100,STAZ,x",
         {{42, "100", 100}, {11, "100", 100}, {81, "1000", 1000}, {82, "2000", 2000}, {83, "100", 100},
          {271, "STAZ"}}},
        {"OP: an orientation, fields 6 and 7 not read", 14, 0, "1,OP,100,12,1.55,a,b,45.25",
         {{42, "100", 100}, {11, "12", 12}, {43, "1.55", 1.55}, {21, "45.25", 45.25}}},
        {"TR: a traverse observation", 14, 0, "12,TR,1010,2020,101,1.6,25.123,45.25,99.5,PALO",
         {{11, "12", 12}, {81, "1010", 1010}, {82, "2020", 2020}, {83, "101", 101}, {44, "1.6", 1.6},
          {31, "25.123", 25.123}, {21, "45.25", 45.25}, {22, "99.5", 99.5}, {271, "PALO"}}},
        {"the first two characters name the record", 14, 0, "12, TRAVERSE ,1010", {{11, "12", 12}, {81, "1010", 1010}}},
        {"other records give the point id alone", 14, 0, "12,XX,1,2\n13\n14,mi,1",
         {{11, "12", 12}, {11, "13", 13}, {11, "14", 14}}},
    });
}

// ---- Type 15 ----

TEST(ValuePerLineFormat, MarkersNameTheLinesAfterThem)
{
    // A marker line ("*" for a station, "S" or "D" for an observation) names the value lines that
    // follow it. Observation S's point id comes last in the file but is listed first. A D block
    // cut short still gives the values it holds.
    ExpectLines({
        {"station", 15, 0, "1-*\n2-100\n3- 1.55", {{42, "100", 100}, {88, "1.55", 1.55}}},
        {"observation S, its point id in front", 15, 0, "1-S\n2-45.25\n3-99.5\n4-30.5\n5-1.6\n6-12",
         {{11, "12", 12}, {21, "45.25", 45.25}, {22, "99.5", 99.5}, {31, "30.5", 30.5}, {87, "1.6", 1.6}}},
        {"observation D; the file ends early", 15, 0, " D\n2-45.25\n3- -12.5",
         {{21, "45.25", 45.25}, {22, "-12.5", -12.5}}},
        {"the first character always goes, then up to the first \"-\"", 15, 0, "**\nx100\n3a-1.5",
         {{42, "100", 100}, {88, "1.5", 1.5}}},
        {"a value line of its own gives nothing", 15, 0, "\n1-12.5\n1-s\n1-S1", {}},
        {"control characters in front are dropped", 15, 0, "1-*\n2-\x01" "100", {{42, "100", 100}}},
    });
}

// ---- Types 16 and 20 ----

TEST(FixedOrderFormat, FieldsInTheOrderOfTheTypeAndSubtype)
{
    // Type 16 and type 20 lines carry the same values in different field orders. This lets each
    // expectation show how the order and the type map fields to word numbers.
    const std::string line16 = "100,12,45.25,99.5,30.5,1.55,1.6,PALO";
    const std::string line20 = "100,1.55,1.6,12,30.5,45.25,99.5,PALO";
    // In type 20 the word numbers of fields 5 to 7 depend on the trimmed marker in field 9. No
    // marker or an unknown one gives 31, 21, 22; "M2" gives 32, 21, 33; "M3" gives 81, 82, 83.
    const auto words20 = [](std::int16_t a, std::int16_t b, std::int16_t c) {
        return TWantWords{{42, "100", 100}, {43, "1.55", 1.55}, {44, "1.6", 1.6},  {11, "12", 12},
                          {a, "30.5", 30.5}, {b, "45.25", 45.25}, {c, "99.5", 99.5}, {71, "PALO"}};
    };
    // A line of two commas gives three fields, and type 20 turns each into an empty word for 42,
    // 43 and 44. Missing fields in type 16 give no word at all.
    ExpectLines({
        {"type 16", 16, 0, line16,
         {{42, "100", 100}, {11, "12", 12}, {21, "45.25", 45.25}, {22, "99.5", 99.5}, {31, "30.5", 30.5},
          {43, "1.55", 1.55}, {44, "1.6", 1.6}, {71, "PALO"}}},
        {"type 16 subtype 1: reduced", 16, 1, line16,
         {{42, "100", 100}, {11, "12", 12}, {32, "45.25", 45.25}, {21, "99.5", 99.5}, {33, "30.5", 30.5},
          {43, "1.55", 1.55}, {44, "1.6", 1.6}, {71, "PALO"}}},
        {"type 16: missing fields give no word", 16, 0, "100,12", {{42, "100", 100}, {11, "12", 12}}},
        {"type 20", 20, 0, line20, words20(31, 21, 22)},
        {"type 20 M2: reduced", 20, 0, line20 + ", M2 ", words20(32, 21, 33)},
        {"type 20 M3: coordinates", 20, 0, line20 + ",M3", words20(81, 82, 83)},
        {"type 20, other markers", 20, 0, line20 + ",M4", words20(31, 21, 22)},
        {"a line of commas only", 20, 0, ",,", {{42, ""}, {43, ""}, {44, ""}}},
    });
}

// ---- Registration ----

TEST(OtherLineFormatsA, EveryTypeIsRegisteredWithItsReader)
{
    // Each type listed must have a line reader and no whole-file reader, and MakeOtherLineFormatA
    // must build it. Type 11 is not among them and gets nullptr.
    for (const int formatType : {8, 9, 12, 13, 14, 15, 16, 20}) {
        const TLineFormatEntry* entry = FindLineFormat(formatType);
        ASSERT_NE(entry, nullptr) << formatType;
        EXPECT_NE(entry->MakeReader, nullptr) << formatType;
        EXPECT_EQ(entry->ReadWhole, nullptr) << formatType;
        EXPECT_NE(MakeOtherLineFormatA(formatType, 0), nullptr) << formatType;
    }
    EXPECT_EQ(MakeOtherLineFormatA(11, 0), nullptr);
}

// ---- Damaged files ----

// Valid files with random bytes written over them or cut give words in every type, never anything else.
TEST(OtherLineFormatsA, DamagedFilesNeverCrash)
{
    // One small valid file per type. Between them they hold every record kind the readers above
    // take, so the damage can hit each parsing path.
    const std::pair<int, QByteArray> files[] = {
        {8, "- 100\r\n1550 1600 12 25.1 99.1 45.6 13 1600 1 2 3\r\nS14 1600 1 2 3\r\n100\r\n15 1 2 3 4\r\nPALO\r\n"},
        {9, "Num       100            1.550\r\nP.12      1.600  99.1234    45.6789    25.123        PALO\r\n"},
        {12, "100 12 x PALO 1.55 1.60 99.5 45.25 30.5 Palo di confine\r\n- 100 13\r\n"},
        {13, "1,100,1.55\r\n2,12,25.1,99.5,45.2,1.6,PALO\r\n4,1,2,3,4,5,6,7,8,9,10\r\n5,20,1,2,3,C\r\n"},
        {14, "100,MI,1,2,3,S\r\n1,OP,100,12,1.5,a,b,4\r\n12,TR,1,2,3,4,5,6,7,P\r\n"},
        {15, "1-*\r\n2-100\r\n3-1.55\r\n1-S\r\n2-1\r\n3-2\r\n4-3\r\n5-4\r\n6-12\r\n"},
        {16, "100,12,45.6,99.1,25.1,1.55,1.6,PALO\r\n"},
        {20, "100,1.55,1.6,12,25.1,45.6,99.1,PALO,M2\r\n"},
    };
    // Bound on the words one ReadWords call may give: a type-8 station line with two points. A
    // call giving more has read past its record.
    constexpr int kMostWordsOfARecord = 14;  // a type-8 station with two points
    // A fixed seed makes every run damage the bytes the same way, so a failure reproduces.
    std::mt19937 random(20240615);
    for (int i = 0; i < 8000; ++i) {
        const auto& [formatType, original] = files[i % std::size(files)];
        QByteArray bytes = original;
        // Overwrites between one and five random bytes, because the count runs from random() % 5
        // down to 0 inclusive.
        for (int k = static_cast<int>(random() % 5); k >= 0; --k)
            bytes[static_cast<qsizetype>(random() % bytes.size())] = static_cast<char>(random());
        // About one file in six is also cut to a random length from 0 to one byte short of whole.
        if (random() % 6 == 0)
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        TLineSource source = TLineSource::FromBytes(bytes);
        // The subtype is picked at random as 0 or 1, so both the subtype-0 and other-subtype paths
        // of types 8, 12, 13 and 16 are damaged.
        const std::unique_ptr<TLineFormat> format = MakeFormat(formatType, static_cast<int>(random() % 2));
        TDataWords words;
        int calls = 0;
        while (format->ReadWords(source, words)) {
            ASSERT_LE(words.Count(), kMostWordsOfARecord) << formatType;
            words.Clear();
            // Each call that returns true is counted. More calls than bytes plus one means a call
            // returned true without using up input, that is, an endless loop.
            ASSERT_LE(++calls, bytes.size() + 1) << "the reader does not move on";
        }
    }
}

// ---- Whole files ----

constexpr TTestFormat kTestFormats[] = {
    {80, 8, 0}, {90, 9, 0}, {121, 12, 1}, {130, 13, 0}, {140, 14, 0}, {150, 15, 0}, {160, 16, 0}, {200, 20, 0},
};

// What the first observation of a file holds.
struct TObservation
{
    // Names are compared after trimming. An empty Code means the first observation has none.
    std::string Station;
    std::string Point;
    std::string Code;
    // Left empty when the format gives the observation no instrument height, as type 14 does.
    std::optional<double> InstrumentHeight;
    double TargetHeight;
    double Hz;
    double V;
    double SlopeDist;
};

// The test message table maps the format ids used below (80, 90, ...) to the type and subtype of
// kTestFormats. ReadRecorderFile can then resolve the active recorder's FormatId.
TEST(OtherLineFormatsFiles, EachTypeFillsTheFieldBook)
{
    test::TInstalledMessages messages{test::TestFormatTable(kTestFormats)};
    test::TInstalledTables tables;
    test::TRecordingNotifier notices;
    // The first observation most files hold. Rows whose file lacks a code or a station height
    // spell out their own values.
    const TObservation observed = {"100", "12", "PALO", 1.55, 1.6, 45.6789, 99.1234, 25.123};
    TObservation withoutStationHeight = observed;
    withoutStationHeight.InstrumentHeight = std::nullopt;
    const struct
    {
        const char* file;
        int formatId;
        int measures;
        int points;
        TObservation first;
    } rows[] = {
        {"type8_station_blocks.txt", 80, 3, 0, {"100", "12", "", 1.55, 1.6, 45.6789, 99.1234, 25.123}},
        {"type9_columns.txt", 90, 2, 0, observed},
        {"type12_blank_fields.txt", 121, 2, 0, observed},
        {"type13_numbered_records.txt", 130, 2, 1, observed},
        {"type14_named_records.txt", 140, 1, 2, {"100", "12", "PALO", std::nullopt, 1.6, 45.6789, 99.1234, 25.123}},
        {"type15_value_lines.txt", 150, 2, 0, {"100", "12", "", 1.55, 1.6, 45.6789, 99.1234, 25.123}},
        {"type16_fields.txt", 160, 2, 0, observed},
        {"type20_fields.txt", 200, 2, 0, observed},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.file) + ", " + locale.name().toStdString());
            // Both tables and the notices are emptied before every read. The counts, row 0 and the
            // empty-notices check therefore belong to this file and locale alone.
            tables.Coord().Items.clear();
            tables.FieldBook().Items.clear();
            notices.Clear();
            TRecorderArray recorders{};
            recorders[kActiveRecorder].FormatId = row.formatId;
            // Starting from -1, a read that never sets the counts fails the equality checks below.
            int measures = -1;
            int points = -1;
            ASSERT_TRUE(ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/otherlines/") + QLatin1String(row.file),
                                         recorders, measures, points));
            EXPECT_TRUE(notices.Notices().empty());
            EXPECT_EQ(measures, row.measures);
            EXPECT_EQ(points, row.points);
            // Asserted, not expected, because Row(0) is only valid once the field book holds a
            // row.
            ASSERT_GE(tables.FieldBook().Count(), 1);
            const TFieldBookRec& first = tables.FieldBook().Row(0);
            EXPECT_EQ(Trimmed(first.StationName.View()), row.first.Station);
            EXPECT_EQ(Trimmed(first.PointName.View()), row.first.Point);
            EXPECT_EQ(Trimmed(first.Code.View()), row.first.Code);
            ExpectValue(first.InstrumentHeight, row.first.InstrumentHeight, "instrument height");
            ExpectValue(first.TargetHeight, row.first.TargetHeight, "target height");
            ExpectValue(first.Hz, row.first.Hz, "Hz");
            ExpectValue(first.V, row.first.V, "V");
            ExpectValue(first.SlopeDist, row.first.SlopeDist, "slope distance");
        }
    }
}

}  // namespace
}  // namespace pelmora
