// The smaller recorder line formats (types 24, 25, 27, 30, 34, 40, 42): the words of their lines,
// records that lack fields, damaged files, packed angles, and small files of our own (and the real
// Topcon capture) read end to end into the field book.

#include "recorder/OtherLineFormatsB.h"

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
using test::TWantMeasure;
using test::ExpectMeasure;

using TWant = test::TWantWord;
using TWantWords = std::vector<TWant>;

// The format types this file covers. The registration test and the damage test iterate over the
// same numbers.
constexpr int kOurTypes[] = {24, 25, 27, 30, 34, 40, 42};

// Like the reader factory of the other test file, but always subtype 0. A type with no registered
// reader throws std::logic_error.
std::unique_ptr<TLineFormat> MakeFormat(int formatType)
{
    const TLineFormatEntry* entry = FindLineFormat(formatType);
    if (!entry || !entry->MakeReader)
        throw std::logic_error("no line reader for type " + std::to_string(formatType));
    TAssemblySettings settings;
    return entry->MakeReader(TFormatSetup{formatType, 0, {}}, settings);
}

// The words of every call of one reader over the lines, one after the other.
TDataWords WordsOf(int formatType, const std::string& lines)
{
    // No CR LF is added, so the last line may end without a line break. The loop runs its body
    // once more after ReadWords returns false. A record completed only at end of input, such as a
    // type-40 field still open, is still collected.
    TLineSource source = TLineSource::FromBytes(QByteArray::fromStdString(lines));
    const std::unique_ptr<TLineFormat> format = MakeFormat(formatType);
    TDataWords all;
    TDataWords words;
    for (bool more = true; more;) {
        // Each call starts from empty words, and its words are copied into `all`. This way, words
        // from a call that also notes trouble are not mixed with the next call's words.
        words.Clear();
        more = format->ReadWords(source, words);
        for (int i = 0; i < words.Count(); ++i)
            all.Append() = words[i];
        // Hands each call's trouble kind and reason to the collected words, so the noted-line and
        // lacking-field tests can read them from one TDataWords.
        all.Note(words.Trouble(), words.TroubleReason());
    }
    return all;
}

struct TLineRow
{
    const char* name;
    int formatType;
    std::string lines;
    TWantWords words;
};

// The default tolerance is 1e-12. Type 40 passes 1e-9 because its values come through unit and
// packed-angle conversions.
void ExpectLines(const std::vector<TLineRow>& rows, double tolerance = 1e-12)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const TLineRow& row : rows) {
            const std::string where = std::string(row.name) + " (type " + std::to_string(row.formatType) + ", " +
                                      locale.name().toStdString() + ")";
            // A TRecorderFileError from one row is turned into a failure naming that row and
            // locale. The remaining rows still run instead of the whole test stopping.
            try {
                test::ExpectWords(WordsOf(row.formatType, row.lines), row.words, where, tolerance);
            } catch (const TRecorderFileError& error) {
                ADD_FAILURE() << where << ": " << error.what();
            }
        }
    }
}

TEST(OtherLineFormatsB, EveryTypeIsRegisteredWithALineReader)
{
    for (const int formatType : kOurTypes) {
        const TLineFormatEntry* entry = FindLineFormat(formatType);
        ASSERT_NE(entry, nullptr) << formatType;
        EXPECT_NE(entry->MakeReader, nullptr) << formatType;
        EXPECT_NE(MakeOtherLineFormatB(formatType, 0), nullptr) << formatType;
    }
    // Type 26 is not among kOurTypes, so MakeOtherLineFormatB gives nullptr for it.
    EXPECT_EQ(MakeOtherLineFormatB(26, 0), nullptr);
}

TEST(OtherLineFormatsB, BlocksOfTenLines)
{
    // A block is ten lines: station, instrument height, target height, point, distance, Hz, V,
    // code, then two lines that are read and dropped. The blanks around " 1.55 " are trimmed.
    const std::string block = "S1\n 1.55 \n1.30\n12\n25.123\n123.4567\n99.1234\nKERB\nskipped 1\nskipped 2\n";
    const TWantWords blockWords = {{42, "S1"}, {43, "1.55", 1.55}, {44, "1.30", 1.3},
                                   {11, "12", 12}, {31, "25.123", 25.123}, {21, "123.4567", 123.4567},
                                   {22, "99.1234", 99.1234}, {71, "KERB"}};
    // A second block that stops after two lines gives only its station and instrument height; the
    // missing lines add nothing.
    TWantWords twoBlocks = blockWords;
    twoBlocks.insert(twoBlocks.end(), {{42, "S2"}, {43, "1.60", 1.6}});
    ExpectLines({
        {"a whole block, two lines skipped", 24, block, blockWords},
        {"the missing lines of the last block give nothing", 24, block + "S2\n1.60\n", twoBlocks},
        {"an empty file", 24, "", {}},
    });
}

TEST(OtherLineFormatsB, LabelledValueLines)
{
    // Worked column rule: in "CODICE = ..12", column 10 starts at "..12", and dropping the dots
    // leaves "12". Packed angles join their two parts, so "99.12 34" reads as 99.1234 and "100.00
    // 00" as "100.0000".
    ExpectLines({
        {"a letter O in a station name is a zero", 25, "STAZ. 1O", {{42, "10", 10}}},
        {"instrument height", 25, "   M1: 1.55 ", {{43, "1.55", 1.55}}},
        {"point id from column 10 without dots", 25, "CODICE = ..12", {{11, "12", 12}}},
        {"coordinates between their labels", 25, "CX= 1000.5 CY= 2000 CZ= 100",
         {{81, "1000.5", 1000.5}, {82, "2000", 2000}, {83, "100", 100}}},
        {"coordinates without height", 25, "CX=1 CY=2", {{81, "1", 1}, {82, "2", 2}}},
        {"angles packed in columns, then the distance", 25, "VA=  99.12 34 HA= 123.45 67 SD= 25.123",
         {{22, "99.1234", 99.1234}, {21, "123.4567", 123.4567}, {31, "25.123", 25.123}}},
        {"a vertical angle alone", 25, "VA= 100.00 00", {{22, "100.0000", 100}}},
        {"other lines give nothing", 25, "OPERATORE: ROSSI", {}},
    });
}

TEST(OtherLineFormatsB, KindCharacterLines)
{
    // The first character chooses the kind. "+" gives station and point with the same name. "."
    // and "2" give a point id. "," gives 43, while "0" and "4" give 44. "5", "/" and "3" give a
    // code. "?" and "=" give V, Hz and distance, dropping any further field. "8", "7" and "9" give
    // 81, 82 and 283.
    ExpectLines({
        {"station and point", 27, "+100", {{42, "100", 100}, {11, "100", 100}}},
        {"point ids", 27, ".  12\n2A7", {{11, "12", 12}, {11, "A7"}}},
        {"heights", 27, ",1.55\n0 1.30\n4 1.4", {{43, "1.55", 1.55}, {44, "1.30", 1.3}, {44, "1.4", 1.4}}},
        {"codes", 27, "5KERB\n/WALL\n3 7", {{71, "KERB"}, {71, "WALL"}, {71, "7", 7}}},
        {"observation", 27, "? 99.1234  123.4567 25.123 extra",
         {{22, "99.1234", 99.1234}, {21, "123.4567", 123.4567}, {31, "25.123", 25.123}}},
        {"observation after =", 27, "=100 200 30.5", {{22, "100", 100}, {21, "200", 200}, {31, "30.5", 30.5}}},
        {"coordinates and height", 27, "8 1000\n7 2000\n9 100.5",
         {{81, "1000", 1000}, {82, "2000", 2000}, {283, "100.5", 100.5}}},
        {"unknown kinds and empty lines give nothing", 27, "X 12\n\n", {}},
        {"a comma is no decimal separator", 27, ",1,55", {{43, "1,55"}}},
    });
}

TEST(OtherLineFormatsB, StationTableAndObservations)
{
    // The station table: station name and instrument height. An extra field after the height, as
    // in " 200 1.60 x", still defines the station.
    const std::string stations = "100 1.55\n 200 1.60 x\n";
    // An observation line is: point, station, distance, V, Hz, target height, code. The station's
    // height is found by whole-name match and its name is given an S prefix. The code must be
    // digits only; a sign or a misplaced slash makes the line give nothing. "100/14" names station
    // and point at once, giving point S14.
    ExpectLines({
        {"an observation takes its station's height", 30, stations + "12 100 25.123 99.1234 45.6789 1.50 7",
         {{42, "S100"}, {43, "1.55", 1.55}, {11, "12", 12}, {31, "25.123", 25.123}, {22, "99.1234", 99.1234},
          {21, "45.6789", 45.6789}, {44, "1.50", 1.5}, {271, "7", 7}}},
        {"a code with a letter: nothing", 30, stations + "12 100 25.123 99.1234 45.6789 1.50 7A", {}},
        {"station/point", 30, stations + "100/14 20 98 60 1.40",
         {{42, "S100"}, {11, "S14"}, {43, "1.55", 1.55}, {31, "20", 20}, {22, "98", 98}, {21, "60", 60},
          {44, "1.40", 1.4}}},
        {"a station not defined has no height", 30, "12 300 1 2 3",
         {{42, "S300"}, {43, ""}, {11, "12", 12}, {31, "1", 1}, {22, "2", 2}, {21, "3", 3}}},
        {"a slash at the start or after the first blank", 30, "/12 1 2 3 4\n100 12/3 1 2 3", {}},
        {"one field", 30, "100", {}},
        {"a sign counts as a letter", 30, "12 100 25.1 -1 2", {}},
        {"a station matches on its whole name: S1 is not S10", 30, "10 1.60\n1 1.50\n12 1 25 99 45 1.5 7",
         {{42, "S1"}, {43, "1.50", 1.5}, {11, "12", 12}, {31, "25", 25}, {22, "99", 99}, {21, "45", 45},
          {44, "1.5", 1.5}, {271, "7", 7}}},
    });
}

// A line of the station table format that gives no words but carries a number is noted, so the read
// tells it: an observation whose name or code holds a letter, whose values hold a sign, a slash out of
// place, a lone value. Blank lines and lines of words carry nothing and are not.
TEST(OtherLineFormatsB, StationTableLinesThatCarryValuesAndGiveNothingAreNoted)
{
    // Each line is read on its own. Noted lines are the ones that carry a number yet match no
    // station or observation. A blank line, a title, a station definition and valid observations
    // are not noted.
    const struct
    {
        const char* Line;
        bool Noted;
    } cases[] = {
        {"13 100 30.000 100.0000 50.0000 1.50 7A", true},
        {"P13 100 30.000 100.0000 50.0000 1.50 7", true},
        {"14 100 30.000 100.0000 50.0000 1.50 PALO", true},
        {"12 100 25.1 -1 2", true},
        {"/12 1 2 3 4", true},
        {"100 12/3 1 2 3", true},
        {"100", true},
        {"  ", false},
        {"STAZIONI E OSSERVAZIONI", false},
        {"100 1.55", false},
        {"12 100 25.123 99.1234 45.6789 1.50 7", false},
        {"100/14 20 98 60 1.40", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TDataWords words = WordsOf(30, c.Line);
        // Unread is the only trouble kind expected. A line that is not noted must leave the
        // trouble at None.
        EXPECT_EQ(words.Trouble(), c.Noted ? TLineTrouble::Unread : TLineTrouble::None);
        if (c.Noted) {
            EXPECT_EQ(words.Count(), 0);
            // The reason quotes the whole line, so the user can find it in the file.
            EXPECT_EQ(words.TroubleReason(), "\"" + std::string(c.Line) +
                                                 "\" non è una stazione né un'osservazione di questo formato "
                                                 "(nomi, codici e valori di sole cifre)");
        }
    }
}

TEST(OtherLineFormatsB, StationAndObservationRecords)
{
    // The record kind is the trimmed first or second field. An M record's station name loses its
    // leading zeros ("0100" becomes 100), but "00" and "0" keep one zero. An Eh record gives field
    // 8 as 82 before field 9 as 81. Point 0 or a name with a letter gives nothing.
    ExpectLines({
        {"station", 34, "M,x,0100,PAL,1.55", {{42, "100", 100}, {11, "100", 100}, {71, "PAL"}, {43, "1.55", 1.55}}},
        {"station without height", 34, " M ,x,A1", {{42, "A1"}, {11, "A1"}}},
        {"a station numbered 0 keeps its name", 34, "M,x,00,PAL\nM,x,0", {{42, "0", 0}, {11, "0", 0}, {71, "PAL"},
                                                                            {42, "0", 0}, {11, "0", 0}}},
        {"observation Ea", 34, "0012, Ea ,,KERB,1.30,,25.123,99.1234,123.4567",
         {{11, "12", 12}, {71, "KERB"}, {44, "1.30", 1.3}, {31, "25.123", 25.123}, {22, "99.1234", 99.1234},
          {21, "123.4567", 123.4567}}},
        {"observation Ee", 34, "13,Ee,,K,1.4,,100,200",
         {{11, "13", 13}, {71, "K"}, {44, "1.4", 1.4}, {22, "100", 100}, {21, "200", 200}}},
        {"observation Eh", 34, "14,Eh,,K,0,,2000,1000,100,25,99,123",
         {{11, "14", 14}, {71, "K"}, {44, "0", 0}, {82, "2000", 2000}, {81, "1000", 1000}, {83, "100", 100},
          {31, "25", 25}, {22, "99", 99}, {21, "123", 123}}},
        {"another kind: id, code and height", 34, "15,Zz,,K", {{11, "15", 15}, {71, "K"}}},
        {"record 0 and names give nothing", 34, "0,Ea,,K,1,,1,2,3\nP1,Ea,,K,1,,1,2,3", {}},
    });
}

TEST(OtherLineFormatsB, UnderscoreTaggedFields)
{
    // The metres expected for 32.808 feet, using the feet-to-metre factor the expectation is
    // written with; it comes to about 10.000 m.
    constexpr double kFeet = 32.808 / 3.2808398501;
    // The letter after each value gives its unit. "m" takes the distance in tenths of millimetres,
    // so "+000251230" becomes 25.123. "g" reads the angles as gon digits, while "d" reads them as
    // packed degrees converted to gon, so 97°09'30" becomes 107.9537.
    ExpectLines(
        {
            {"plain tags; a code has no number", 40, "_'S1_)1.55_+12_,1.30_*7_!x_(y_",
             {{42, "S1"}, {43, "1.55", 1.55}, {11, "12", 12}, {44, "1.30", 1.3}, {71, "7"}}},
            {"a field split over two lines is one; text before the first mark is dropped; the field still "
             "open at the end of the file is read", 40,
             "\x01_+12_,1.\n50_+13", {{11, "12", 12}, {44, "1.50", 1.5}, {11, "13", 13}}},
            {"a value after its last backquote", 40, "_+ab`c`12_", {{11, "12", 12}}},
            {"polar: 32.808 feet become 10.000 m", 40, "_ ?+00032808f0970930+1317260g+00043530t_",
             {{31, "+00032808", kFeet}, {22, "0970930", 97.093}, {21, "+1317260", 131.726},
              {32, "+00043530", 43.53}}},
            {"polar in tenths of millimetres", 40, "_ W+000251230m09912340-12345670g+000251000_",
             {{31, "+000251230", 25.123}, {22, "09912340", 99.1234}, {21, "-12345670", -123.4567},
              {32, "+00025100", 2.51}}},
            {"polar, packed angles", 40, "_ ?+00043575m0970930+1311230d+00043530_",
             {{31, "+00043575", 43.575}, {22, "0970930", 107.953703704}, {21, "+1311230", 145.787037037},
              {32, "+00043530", 43.53}}},
            {"two angles", 40, "_ '09912340+12345670_", {{22, "09912340", 99.1234}, {21, "+12345670", 123.4567}}},
            {"reduced observation in columns", 40, "_ R+00025123 0991234+1234567g+00001500_",
             {{32, "+00025123", 25.123}, {22, "0991234", 99.1234}, {21, "+1234567", 123.4567},
              {33, "+00001500", 1.5}}},
            {"coordinates in columns, the height twice", 40, "_ U+02000000+01000000+00100500  1234567g_",
             {{82, "+02000000", 2000}, {81, "+01000000", 1000}, {33, "+00100500", 100.5},
              {83, "+00100500", 100.5}, {21, "1234567", 123.4567}}},
            {"one angle, packed", 40, "_ a+1311230 d_", {{21, "+1311230", 145.787037037}}},
            {"single values", 40, "_ x1000500_ y2000250_ z-100500_ c000025123_",
             {{82, "1000500", 1000.5}, {81, "2000250", 2000.25}, {83, "-100500", -100.5}, {31, "000025123", 25.123}}},
            {"short data gives the columns it holds", 40, "_ R+00025123_", {{32, "+00025123", 25.123}}},
        },
        1e-9);
}

TEST(OtherLineFormatsB, ColumnsDescribedByAHeader)
{
    // A station header: its marker line, the column count 3, then one code per column (0, 3, 4).
    // Data is read only after the "******" line.
    const std::string stationHeader = "station survey format\n3\n0\n3\n4\n";
    // Code 0 puts the column into both station 42 and point 11. Code 3 maps to 43 and code 4 to
    // 21. A fifth column beyond the three codes is ignored. In the points header, code 0 maps to
    // 11, 9 to 81 and 10 to 82, while any other code such as 99 is used as the word number itself.
    ExpectLines({
        {"a point line before any header", 42, "M\t12\t1.5", {}},
        {"a station line after a header of three codes", 42, stationHeader + "******\nS\t100\t1.55\t123.4567\t9",
         {{42, "100", 100}, {11, "100", 100}, {43, "1.55", 1.55}, {21, "123.4567", 123.4567}}},
        {"lines before the data start give nothing", 42, stationHeader + "S\t100\t1.55", {}},
        {"point columns; other codes are word indexes", 42,
         "points survey format\n4\n0\n9\n10\n99\n******\nM\t12\t1000\t2000\tX\n",
         {{11, "12", 12}, {81, "1000", 1000}, {82, "2000", 2000}, {99, "X"}}},
        {"other lines after the data start", 42, stationHeader + "******\nX\t1\t2\n", {}},
    });
}

// ---- Records that cannot be read ----

// A record that lacks fields gives the fields it has and is noted; a header that does not convert
// ends the read, as the columns of every later line would be unknown.
TEST(OtherLineFormatsB, RecordsThatLackFieldsAreNotedHeadersThatDoNotConvertEndTheRead)
{
    // Each row gives the lines, the text the message must contain, and the words the lacking
    // record still gives. A value of -1 means the read throws TRecorderFileError instead of
    // returning words.
    const struct
    {
        int formatType;
        std::string lines;
        const char* message;
        int words;  // -1: the read ends
    } rows[] = {
        {27, "? 99 123", "record \"?\" di 2 campi, ne servono 3", 2},
        {27, "=", "record \"=\" di 0 campi, ne servono 3", 0},
        {34, "12,Ea,,K,1,,25,99", "record \"Ea\" di 8 campi, ne servono 9", 5},
        {34, "12,Eh,,K", "record \"Eh\" di 4 campi, ne servono 12", 2},
        {42, "station survey format\nmany\n", "\"many\" non è un numero intero", -1},
        {42, "points survey format\n2\n1\n1.5\n", "\"1.5\" non è un numero intero", -1},
        {42, "points survey format\n1001\n", "Intestazione di 1001 colonne: al più 1000", -1},
        {42, "points survey format\n-1\n", "Intestazione di -1 colonne", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.formatType) + ": " + row.lines);
        std::string message;
        int count = -1;
        // A thrown error leaves count at -1 and takes its text from the exception. A noted record
        // gives its trouble reason and word count. Both paths end in the same substring and count
        // checks.
        try {
            const TDataWords words = WordsOf(row.formatType, row.lines);
            message = words.TroubleReason();
            count = words.Count();
        } catch (const TRecorderFileError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
        EXPECT_EQ(count, row.words);
    }
}

// ---- Packed angles ----

TEST(OtherLineFormatsB, PackedAngles)
{
    // Seven digits DDDMMSS after an optional sign, with blanks around allowed: "0900000" is 90°,
    // which is 100 gon. An eighth digit adds tenths of a second: "00000305" is 30.5 seconds. Six
    // digits, a letter inside or after the digits, or an empty text are not valid.
    const struct
    {
        const char* text;
        std::optional<double> gon;
    } rows[] = {
        {"0900000", 100}, {"+1800000", 200}, {"-0450000", -50}, {"0003600", 2.0 / 3},
        {"00000305", 30.5 / 3600 * 400 / 360}, {"  3600000 ", 400}, {"090000", std::nullopt},
        {"09000x0", std::nullopt}, {"", std::nullopt}, {"0900000x", std::nullopt},
    };
    // Run under both decimal separators, since the digits carry no separator and the result must
    // not depend on the locale.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const auto& row : rows) {
            const TOptReal gon = PackedDmsToGon(row.text);
            EXPECT_EQ(gon.Valid, row.gon.has_value()) << row.text;
            // The value is only compared when both sides are valid; a validity mismatch has
            // already failed on the line above.
            if (row.gon && gon.Valid) {
                EXPECT_NEAR(gon.Value, *row.gon, 1e-9) << row.text;
            }
        }
    }
}

// ---- Damaged files ----

TEST(OtherLineFormatsB, DamagedFilesNeverCrash)
{
    // A valid sample per type. The type-42 sample has two headers and a data start, so damage can
    // also break a header count or code.
    const std::pair<int, QByteArray> files[] = {
        {24, "S1\r\n1.55\r\n1.30\r\n12\r\n25.123\r\n123.4567\r\n99.1234\r\nKERB\r\nx\r\ny\r\nS2\r\n"},
        {25, "STAZ. 1O\r\nM1: 1.55\r\nCODICE = ..12\r\nVA=  99.12 34 HA= 123.45 67 SD= 25.123\r\nCX=1 CY=2 CZ=3\r\n"},
        {27, "+100\r\n,1.55\r\n.12\r\n0 1.30\r\n5KERB\r\n? 99.1234 123.4567 25.123\r\n"},
        {30, "100 1.55\r\n12 100 25.123 99.1234 45.6789 1.50 7\r\n100/14 20 98 60 1.40\r\n"},
        {34, "M,,0100,PAL,1.55\r\n0012,Ea,,KERB,1.30,,25.123,99.1234,123.4567\r\n14,Eh,,K,0,,1,2,3,4,5,6\r\n"},
        {40, "_'1_+12_ ?+00025123m0991234+1234567d+00025100_*K_,1.3\r\n0_ R+00025123 0991234+1234567d+00001500_"
             " U+02000000+01000000+00100500  1234567d_ '09912340+12345670_ a+1311230 d_"},
        {42, "station survey format\r\n2\r\n0\r\n3\r\npoints survey format\r\n3\r\n0\r\n6\r\n12\r\n******\r\n"
             "S\t100\t1.55\r\nM\t12\t25.1\tK\r\n"},
    };
    // A fixed seed makes the damage, and the read and refused counts below, the same on every run.
    std::mt19937 random(20261213);
    int read = 0;
    int refused = 0;
    for (int i = 0; i < 7000; ++i) {
        const auto& [formatType, original] = files[i % std::size(files)];
        QByteArray bytes = original;
        // Overwrites between one and five random bytes; about one file in six is then also
        // truncated.
        for (int k = static_cast<int>(random() % 5); k >= 0; --k)
            bytes[static_cast<qsizetype>(random() % bytes.size())] = static_cast<char>(random());
        if (random() % 6 == 0)
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        TLineSource source = TLineSource::FromBytes(bytes);
        const std::unique_ptr<TLineFormat> format = MakeFormat(formatType);
        TDataWords words;
        int calls = 0;
        try {
            while (format->ReadWords(source, words)) {
                // No single call may give more than 40 words. Together with the call bound below,
                // this keeps a damaged file from growing the words or looping without end.
                ASSERT_LE(words.Count(), 40);
                words.Clear();
                ASSERT_LE(++calls, bytes.size() + 1) << "the reader does not move on";
            }
            ++read;
        } catch (const TRecorderFileError&) {
            ++refused;
        }
    }
    // Most damaged files must still read to their end, and a few must end in TRecorderFileError.
    // Both the reading path and the refusing path are therefore exercised.
    EXPECT_GT(read, 5000);
    EXPECT_GT(refused, 10);
}

// A field that never ends is not kept line after line.
TEST(OtherLineFormatsB, AFieldWithoutEndIsDroppedWhenItGrowsLong)
{
    // A type-40 field opened by "_+1" runs on for 2000 lines of digits with no closing underscore
    // before "_+2_" starts a new field.
    std::string lines = "_+1";
    for (int i = 0; i < 2000; ++i)
        lines += "\n0123456789";
    lines += "_+2_";
    // Only the point 2 survives. The runaway field is dropped rather than kept growing or turned
    // into a value.
    ExpectLines({{"a runaway field", 40, lines, {{11, "2", 2}}}});
}

// ---- Whole files ----

constexpr TTestFormat kTestFormats[] = {{124, 24}, {125, 25}, {127, 27}, {130, 30}, {134, 34}, {140, 40}, {142, 42}};

class OtherLineFilesBTest : public ::testing::Test
{
protected:
    // Each read starts from empty coordinate and field-book tables and no notices. Only the active
    // recorder's FormatId is set, and it must be one of the ids that mMessages maps.
    bool Read(const QString& path, int formatId, int& measures, int& points)
    {
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
        mNotices.Clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return ReadRecorderFile(path, recorders, measures, points);
    }

    // Path of a fixture in the otherlines2 folder of the test data directory.
    static QString Fixture(const char* file)
    {
        return QStringLiteral(PELMORA_TEST_DATA_DIR "/otherlines2/") + QLatin1String(file);
    }

    // Built anew for each test, these install the format table for kTestFormats, the tables the
    // read fills and the notifier that records its notices.
    test::TInstalledMessages mMessages{test::TestFormatTable(kTestFormats)};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// Each expected measure gives station, point, code, Hz, V, slope distance, instrument height and
// target height. {} marks a value the field book leaves not valid.
TEST_F(OtherLineFilesBTest, FilesOfOurOwnFillTheFieldBook)
{
    const struct
    {
        const char* file;
        int formatId;
        std::vector<TWantMeasure> measures;
        const char* told = nullptr;  // the warning, nullptr for none
    } rows[] = {
        {"blocks_of_ten_lines.txt", 124,
         {{"S1", "12", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3}, {"S1", "13", "WALL", 200, 100, 30.5, 1.55, 1.3}}},
        {"labelled_values.txt", 125,
         {{"10", "12", "", 123.4567, 99.1234, 25.123, 1.55, {}}, {"10", "13", "", 200, 100, 30.5, 1.55, {}}}},
        {"kind_characters.txt", 127,
         {{"100", "12", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3},
          {"100", "13", "KERB", 200, 100, 30.5, 1.55, 1.3}}},
        {"station_table_observations.txt", 130,  // the line with a letter in its code gives nothing: told
         {{"S100", "12", "7", 45.6789, 99.1234, 25.123, 1.55, 1.5}, {"S100", "S14", "7", 60, 98, 20, 1.55, 1.4}},
         "Valori non memorizzati in 1 riga, la riga 4: \"13 100 30.000 100.0000 50.0000 1.50 7A\" non "
         "è una stazione né un'osservazione di questo formato"},
        {"station_and_observation_records.txt", 134,
         {{"100", "12", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3},
          {"100", "13", "WALL", 200, 100, {}, 1.55, 1.4}}},
        {"underscore_fields.txt", 140,
         {{"100", "12", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3},
          {"100", "13", "", 200, 100, 30.5, 1.55, 1.5}}},
        {"header_columns.txt", 142,
         {{"100", "12", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3},
          {"100", "13", "WALL", 200, 100, 30.5, 1.55, 1.5}}},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.file) + ", " + locale.name().toStdString());
            int measures = -1;
            int points = -1;
            ASSERT_TRUE(Read(Fixture(row.file), row.formatId, measures, points));
            // A file with a bad line must raise exactly one warning that contains the given text;
            // any other file must raise no notice at all.
            if (row.told) {
                EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
                EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(row.told))) << mNotices.AllTexts();
            } else {
                EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
            }
            // The reported measure count must equal both the expectation and the field-book rows.
            // The per-row checks below index by that count.
            ASSERT_EQ(measures, static_cast<int>(row.measures.size()));
            ASSERT_EQ(mTables.FieldBook().Count(), measures);
            for (int i = 0; i < measures; ++i) {
                SCOPED_TRACE("measure " + std::to_string(i));
                ExpectMeasure(mTables.FieldBook().Row(i), row.measures[static_cast<std::size_t>(i)]);
            }
        }
    }
}

// A short record does not end the read: the user learns its line, and that the observation before it
// lost values to it. A header that does not convert ends the read: the message names the line, the
// measures before it stay.
TEST_F(OtherLineFilesBTest, DamagedLinesAreReportedAHeaderThatDoesNotConvertEndsTheRead)
{
    const struct
    {
        const char* file;
        int formatId;
        // Whether ReadRecorderFile returns true. An unconvertible header makes it return false,
        // yet the measures read before it stay in the field book.
        bool whole;
        std::vector<const char*> reasons;
        int measures;
    } rows[] = {
        {"kind_observation_two_values.txt", 127, true,
         {"riga 3: record \"?\" di 2 campi, ne servono 3",
          "riga 2: valori sostituiti da quelli di una riga seguente prima di essere memorizzati"},
         1},
        {"header_code_not_a_number.txt", 142, false, {"Riga 4: \"three\" non è un numero intero"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        EXPECT_EQ(Read(Fixture(row.file), row.formatId, measures, points), row.whole);
        // All the reasons of one file go into a single notice, so each reason is checked as a
        // substring of that one text.
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        const QString text = mNotices.Notices().front().text;
        for (const char* reason : row.reasons)
            EXPECT_TRUE(text.contains(QString::fromUtf8(reason))) << text.toStdString();
        EXPECT_EQ(measures, row.measures);
        EXPECT_EQ(mTables.FieldBook().Count(), row.measures);
    }
}

// The serial capture of a Topcon GTS-229 holds the serial framing the download takes off: blocks
// between STX and ETX, each ending in its block number and three check digits. The reader takes it off
// too, so the fields that run on over a block end read whole: every one of the 53 observations
// arrives with the values the instrument sent, and no value from the check digits.
TEST_F(OtherLineFilesBTest, TopconCaptureReadsEveryObservation)
{
    int measures = -1;
    int points = -1;
    // The capture is read as type 40, through the format id 140 of kTestFormats.
    ASSERT_TRUE(Read(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/topcon_gts_229"), 140, measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(points, 0);
    ASSERT_EQ(measures, 53);
    for (int i = 0; i < measures; ++i) {
        SCOPED_TRACE("observation " + std::to_string(i + 1));
        const TFieldBookRec& row = mTables.FieldBook().Row(i);
        EXPECT_EQ(Trimmed(row.PointName.View()), std::to_string(i + 1));
        // Loose ranges that every observation of this capture falls within. Exact values are
        // checked below for rows whose field crosses a block end.
        EXPECT_TRUE(row.Hz.Valid && row.Hz.Value >= 0 && row.Hz.Value < 400);
        EXPECT_TRUE(row.V.Valid && row.V.Value > 90 && row.V.Value < 110);
        EXPECT_TRUE(row.SlopeDist.Valid && row.SlopeDist.Value > 40 && row.SlopeDist.Value < 80);
        EXPECT_NEAR(row.TargetHeight.Value, 1.5, 1e-9);
    }
    // _'_(_)1.540_+1_ ?+00043575m0970930+1317260g+00043530t**+00+00111_*_,1.500_
    ExpectMeasure(mTables.FieldBook().Row(0), {"", "1", "", 131.726, 97.093, 43.575, 1.54, 1.5});
    // The horizontal distance comes from the t-field: "+00043530" becomes 43.53.
    EXPECT_NEAR(mTables.FieldBook().Row(0).HorizDist.Value, 43.53, 1e-9);
    // _+7_ ?+00051145m0970820+1567220g+00051091t**+00+00099_*_,1.500_ (whole in one block)
    ExpectMeasure(mTables.FieldBook().Row(6), {"", "7", "", 156.722, 97.082, 51.145, 1.54, 1.5});
    // _+9_ (block end: 3087) ?+00051198m0972140+1570280g+00051149t**+00+00102_*_,1.500_
    ExpectMeasure(mTables.FieldBook().Row(8), {"", "9", "", 157.028, 97.214, 51.198, 1.54, 1.5});
    // In observation 9 the block end falls between the point and the observation, so framing
    // removal must join the lines before the "?" field.
    EXPECT_NEAR(mTables.FieldBook().Row(8).HorizDist.Value, 51.149, 1e-9);
    // _+53_ ?+00055997m0972180+1461500g+00055944t**+00+0 (block end: 5037) 0102_*_,1.500_
    ExpectMeasure(mTables.FieldBook().Row(52), {"", "53", "", 146.15, 97.218, 55.997, 1.54, 1.5});
    // In observation 53 the block end splits the field after the horizontal distance, yet the
    // distance and angles before it read whole.
    EXPECT_NEAR(mTables.FieldBook().Row(52).HorizDist.Value, 55.944, 1e-9);
}

// A block whose check digits do not match its data is read, and the user learns which line it was.
TEST_F(OtherLineFilesBTest, ABlockWithWrongCheckDigitsIsReported)
{
    int measures = -1;
    int points = -1;
    // A wrong check digit does not stop the read. Both measures are kept, and one notice names the
    // line and the block.
    ASSERT_TRUE(Read(Fixture("underscore_capture_bad_check.txt"), 140, measures, points));
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("riga 2: cifre di controllo del blocco 1 errate")))
        << mNotices.AllTexts();
    EXPECT_EQ(measures, 2);
}

}  // namespace
}  // namespace pelmora
