/*
 * Tests the GSI line reader, TGsiLineFormat, which turns one line of text into TDataWords: each
 * word has an index, its text and, where it can be read, a number. The expectations put angles in
 * gon times 100000 and lengths in millimetres. Helpers build a reader for one subtype and one
 * code-block table, parse a line and compare the result with the words expected in order.
 * TroubleOf reports why a line was not read whole. Further tests cover units under two locales,
 * damaged lines, subtypes 2 and 3, code-block tables, format type 4 set up from a WILD.FMT file,
 * and real sample files read line by line through a TLineSource.
 */
#include "recorder/GsiFormat.h"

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

// One table row: a label printed with any failure, the subtype the reader is built with, the raw
// line, and the words it must give in order.
struct TLineRow
{
    const char* name;
    int subtype;
    std::string line;
    std::vector<TWantWord> words;
};

// Each row gets its own reader, so a row's result does not depend on the rows before it. A thrown
// TRecorderFileError fails only that row, and the loop goes on to the next one.
void ExpectRows(const std::vector<TLineRow>& rows, const TCodeBlockTable& table = {})
{
    for (const TLineRow& row : rows) {
        TGsiLineFormat format(row.subtype, table);
        TDataWords words;
        try {
            format.ParseLine(row.line, words);
        } catch (const TRecorderFileError& error) {
            ADD_FAILURE() << row.name << ": " << error.what();
            continue;
        }
        // Numbers are compared to within 1e-06 in the reader's units, which is well below one unit
        // of the last digit of any word here.
        ExpectWords(words, row.words, row.name, 1e-06);
    }
}

// The message of the TRecorderFileError the line gives, "" when it gives none.
// Why a line was not read whole: the trouble noted on it, or the message of the TRecorderFileError
// that ended the read; "" for a line read whole. A word of the line whose value cannot be taken as it
// is written must have no valid number.
std::string TroubleOf(const std::string& line, int subtype = 0)
{
    TGsiLineFormat format(subtype, TCodeBlockTable());
    TDataWords words;
    try {
        format.ParseLine(line, words);
    } catch (const TRecorderFileError& error) {
        return error.what();
    }
    // ParseLine returned normally, so the reason comes from the words themselves and is empty for
    // a line read whole. The returned string alone does not show whether the read would have
    // ended.
    return words.TroubleReason();
}

// In gon times 100000, as the words hold angles before the frame divides them.
double GonWord(double degrees, double minutes = 0, double seconds = 0)
{
    // Example: 90 degrees are 90 * 400 / 360 = 100 gon, so the word value is 10000000, as
    // "21.323+09000000" expects.
    return (degrees + minutes / 60 + seconds / 3600) * 400 / 360 * 100000;
}

TEST(GsiFormat, ReadsGsi8AndGsi16Words)
{
    // The expectations show that the reader renumbers some words by their context. A lone 83
    // becomes 483, and an 83 after a 571 becomes 383. 84 to 86 give a 42 and an 11 followed by 81
    // to 83, and a 45 gives a 42 and a 31. A blank 42 gives 999, 337 gives 33, and 33 becomes 233
    // in subtypes 4 and 5. Zero, dashed or blank values are dropped instead of giving a word.
    ExpectRows({
        {"GSI-8 point and measurement", 0, "110001+00001234 21.322+12345678 22.322+09876543 31..00+00012345 ",
            {{11, "1234", 1234}, {21, "+12345678", 12345678}, {22, "+09876543", 9876543},
                {31, "+00012345", 12345}}},
        {"GSI-16, the same words", 0,
            "*110001+0000000000001234 21.322+0000000012345678 22.322+0000000009876543 31..00+0000000000012345 ",
            {{11, "1234", 1234}, {21, "+0000000012345678", 12345678},
                {22, "+0000000009876543", 9876543}, {31, "+0000000000012345", 12345}}},
        {"GSI-8 without the last blank", 0, "110001+00001234 31..00+00012345",
            {{11, "1234", 1234}, {31, "+00012345", 12345}}},
        {"the marks of a serial transmission around a line", 0, "\x02" "110001+00001234 31..00+00012345 \x03\x04",
            {{11, "1234", 1234}, {31, "+00012345", 12345}}},
        {"letters in an id", 0, "110001+0000A012 ", {{11, "A012"}}},
        {"GSI-16 id with letters and a blank", 0, "*110001+000000000000A 12 ", {{11, "A 12"}}},
        {"all-zero id is blank, the point numbered 0", 0, "110001+00000000 ", {{11, "", 0}}},
        {"a station of zeros is no number", 0, "42....+00000000 ", {{999, ""}}},
        {"a value of dashes is no word", 0, "*110001+0000000000000101 81..10+0000000001562445 "
            "82..10+0000000005051772 83..10+00000000000----- ",
            {{11, "101", 101}, {81, "+0000000001562445", 1562445}, {82, "+0000000005051772", 5051772}}},
        {"dashes for every value of a measurement", 0,
            "110002+00000002 21.322+-------- 22.322+-------- 31..00+00000--- 87..10+00001500 ",
            {{11, "2", 2}, {87, "+00001500", 1500}}},
        {"dashed coordinates are none: the height is the set-up's", 0,
            "81..00+-------- 82..00+-------- 83..00+00001500 ", {{483, "+00001500", 1500}}},
        {"a value with dashes among other digits is a value that does not read", 0, "31..00+0001-234 ",
            {{31, "+0001-234"}}},
        {"blank blocks are skipped", 0, "                110001+00000007 ", {{11, "7", 7}}},
        {"empty line", 0, "", {}},
        {"unit 6 and 8", 0, "31..06+00123456 32..08+00123456 ",
            {{31, "+00123456", 12345.6}, {32, "+00123456", 1234.56}}},
        {"height alone is a set-up height", 0, "83..00+00001500 ", {{483, "+00001500", 1500}}},
        {"observation with a height but no 81, 82", 0,
            "110003+00000003 21.322+10000000 31..00+00002000 83..00+00001500 ",
            {{11, "3", 3}, {21, "+10000000", 10000000}, {31, "+00002000", 2000},
                {483, "+00001500", 1500}}},
        {"point height with coordinates", 0, "81..00+00100000 82..00+00200000 83..00+00001500 ",
            {{81, "+00100000", 100000}, {82, "+00200000", 200000}, {83, "+00001500", 1500}}},
        {"height of a set-up line", 0, "571..0+00000001 83..00+00001500 ",
            {{571, "+00000001", 1}, {383, "+00001500", 1500}}},
        {"three-digit 33 words", 0, "331..0+00001000 337..0+00001000 ",
            {{331, "+00001000", 1000}, {33, "+00001000", 1000}}},
        {"station coordinates", 0, "110001+0000ST01 84..00+00100000 85..00+00200000 86..00+00003000 ",
            {{42, "ST01"}, {11, "ST01"}, {81, "+00100000", 100000},
                {82, "+00200000", 200000}, {83, "+00003000", 3000}}},
        {"station distance 45", 0, "110009+00000009 45....+00001000 ",
            {{42, "9", 9}, {11, "9", 9}, {31, "+00001000", 1000}}},
        {"zero 45 is dropped", 0, "110009+00000009 45....+00000000 ", {{11, "9", 9}}},
        {"target height 0 and not a number are dropped", 0, "44..00+00000000 43..00+0000ABCD 44..00+00001300 ",
            {{44, "+00001300", 1300}}},
        {"blank station word ends the record", 0, "42....+00000000 ", {{999, ""}}},
        {"code line starts a new code", 0, "110001+00000001 72....+000000AB 73....+000000CD ",
            {{11, "1", 1}, {71, "AB"}, {73, "CD"}}},
        {"code continues a code", 0, "71....+000000AB 72....+000000CD ", {{71, "AB"}, {72, "CD"}}},
        {"blank code word with repeat code", 0, "110001+00000001 71....+00000000 ", {{11, "1", 1}}},
        {"height difference in subtype 0", 0, "33..00+00000500 ", {{33, "+00000500", 500}}},
        {"height difference reduced in subtype 4", 4, "33..00+00000500 ", {{233, "+00000500", 500}}},
        {"height difference reduced in subtype 5", 5, "33..00+00000500 ", {{233, "+00000500", 500}}},
    });
}

// Under a locale with a decimal point and one with a decimal comma alike.
TEST(GsiFormat, ConvertsUnitsToGonAndMillimetres)
{
    // Numbers must not depend on the default locale's decimal separator. Each pass sets the
    // default locale for the body of that pass only.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        SCOPED_TRACE(locale.name().toStdString());
        // Worked units: 16000000 mil with four decimals is 1600 mil, which is 100 gon and so
        // 10000000. 12345 thousandths of a foot are 12.345 ft times 304.8, which gives 3762.756
        // mm; unit 7 reaches the same value from 123450. Units 6 and 8 add one and two decimals to
        // any word, so 10 becomes 1.
        ExpectRows({
            {"gon", 0, "21.322+12345678 ", {{21, "+12345678", 12345678}}},
            {"decimal degrees", 0, "21.323+09000000 ", {{21, "+09000000", GonWord(90)}}},
            {"sexagesimal degrees", 0, "21.324+03545100 22.324+09117510 ",
                {{21, "+03545100", GonWord(35, 45, 10)}, {22, "+09117510", GonWord(91, 17, 51)}}},
            {"sexagesimal tenths of a second", 0, "21.324+00000015 ", {{21, "+00000015", GonWord(0, 0, 1.5)}}},
            {"mil, four decimals: 1600 mil are 100 gon", 0, "21.325+16000000 ", {{21, "+16000000", 10000000}}},
            {"GSI-16 sexagesimal", 0, "*21.324+0000000003545100 ",
                {{21, "+0000000003545100", GonWord(35, 45, 10)}}},
            {"negative sexagesimal", 0, "21.324-03545100 ", {{21, "-03545100", -GonWord(35, 45, 10)}}},
            {"feet", 0, "31..01+00012345 ", {{31, "+00012345", 3762.756}}},
            {"ten-thousandths of a foot", 0, "31..07+00123450 ", {{31, "+00123450", 3762.756}}},
            {"feet in coordinates and heights", 0, "81..01+00010000 82..01+00020000 83..01+00001000 87..11+00005000 ",
                {{81, "+00010000", 3048}, {82, "+00020000", 6096}, {83, "+00001000", 304.8},
                    {87, "+00005000", 1524}}},
            {"feet in a station distance", 0, "45...1+00001000 ",
                {{42, "+00001000", 304.8}, {31, "+00001000", 304.8}}},
            {"words the reader does not use keep their units", 0, "25.349+20904010 51..19+00000017 ",
                {{25, "+20904010", 20904010}, {51, "+00000017", 17}}},
            {"units 0, 2, 6 and 8 fit every word", 0,
                "21.320+12345678 22.328+12345678 22.326+00000010 31..02+00012345 ",
                {{21, "+12345678", 12345678}, {22, "+12345678", 123456.78}, {22, "+00000010", 1},
                    {31, "+00012345", 12345}}},
        });
    }
}

// A unit that does not fit the word, or a value out of measure, leaves the word without a valid
// number and notes the line; the read goes on.
TEST(GsiFormat, UnitsThatDoNotFitTheWordLeaveItWithoutValue)
{
    // Each pair is a line and a part of the message it must give. In the sexagesimal row the
    // minutes field is 75, and the 1e308 rows overflow the conversion.
    const std::pair<const char*, const char*> rows[] = {
        {"21.321+12345678 ", "unità 1 non valida per un angolo"},
        {"22.327+12345678 ", "unità 7 non valida per un angolo"},
        {"21.329+12345678 ", "unità 9 non valida per un angolo"},
        {"31..03+00012345 ", "unità 3 non valida per una lunghezza"},
        {"87..14+00001500 ", "unità 4 non valida per una lunghezza"},
        {"83..09+00001500 ", "unità 9 non valida per una lunghezza"},
        {"21.324+03575100 ", "angolo sessagesimale non valido"},
        {"*31..01+000000000001e308 ", "valore fuori misura"},
        {"*21.323+000000000001e308 ", "valore fuori misura"},
    };
    // The second ParseLine sits outside any try, so a throw here fails the test. That proves these
    // lines do not end the read; they leave one word with no valid number.
    for (const auto& [line, message] : rows) {
        SCOPED_TRACE(line);
        EXPECT_NE(TroubleOf(line).find(message), std::string::npos) << TroubleOf(line);
        TGsiLineFormat format(0, TCodeBlockTable());
        TDataWords words;
        format.ParseLine(line, words);
        ASSERT_EQ(words.Count(), 1);
        EXPECT_FALSE(words[0].Number.Valid);
    }
}

// A block that cannot be read is noted and gives no word; the other blocks of the line are read.
// Only a line too long for any recorder (binary data) ends the read.
TEST(GsiFormat, MalformedBlocksAreNotedWithAClearMessage)
{
    // The strings built with explicit lengths keep their NUL bytes, which would otherwise end the
    // line early. Bytes that cannot be printed appear in messages as uppercase \xHH.
    const std::pair<std::string, const char*> rows[] = {
        {"A10001+00001234 ", "blocco GSI 1 (numero di punto) illeggibile: \"A10001+00001234\""},
        {"110001+00001234 2x.322+12345678 ", "blocco GSI 2: l'indice di parola \"2x\" non è un numero"},
        {" 1....+00001234 ", "blocco GSI 1 (numero di punto) illeggibile: \" 1....+00001234\""},
        {"21.32x+12345678 ", "blocco GSI 1: la posizione dell'unità della parola 21 contiene \"x\""},
        {"31..0 +00012345 ", "contiene \" \""},
        {"A10001+00001234 21.322+12345678 ", "blocco GSI 1 (numero di punto) illeggibile"},
        {std::string("110001+00001234 \xfe\xff\xff\x7fgarbage-garbage", 35), "l'indice di parola \"\\xFE\\xFF\""},
        {std::string("\x01\x02\xff\x00garbage-garbage", 20), "carattere di controllo \"\\x01\": non è un file di testo GSI"},
        {std::string(30000, '1'), "Riga GSI di 30000 caratteri"},
    };
    // Messages are matched as substrings. Only the first 20 characters of the line are printed, so
    // the 30000-character row does not flood the output.
    for (const auto& [line, message] : rows) {
        const std::string trouble = TroubleOf(line);
        EXPECT_NE(trouble.find(message), std::string::npos) << line.substr(0, 20) << ": " << trouble;
    }
    // In subtype 3 the pairs of digits of an id are character codes: a pair that is not a number,
    // or a code with no printable character, is noted.
    EXPECT_NE(TroubleOf("110001+AB000012 ", 3).find("codice di carattere \"AB\" non numerico"), std::string::npos);
    EXPECT_NE(TroubleOf("110001+05000012 ", 3).find("codice di carattere 5 non stampabile"), std::string::npos);
    // A word cut short at the end of the line is noted with its escaped text, not thrown.
    EXPECT_EQ(TroubleOf("x\x7f"), "blocco GSI 1: parola troncata \"x\\x7F\"") << "a word cut short";
    EXPECT_EQ(TroubleOf("110001+00001234 21.3"), "blocco GSI 2: parola troncata \"21.3\"");
    // A line of blanks alone is neither an error nor a trouble.
    EXPECT_EQ(TroubleOf("   "), "") << "a blank line holds no words";

    // Both the unreadable block in the middle and the truncated "21.3" at the end are skipped. The
    // two readable words still come through in order.
    TGsiLineFormat format(0, TCodeBlockTable());
    TDataWords words;
    format.ParseLine("110001+00001234 2x.322+12345678 31..00+00012345 21.3", words);
    ExpectWords(words, {{11, "1234", 1234}, {31, "+00012345", 12345}}, "the readable blocks of a damaged line");
}

// Valid lines with random bytes written over them give words, the line noted where a block cannot be
// read, in every subtype; a damaged line never ends the read.
TEST(GsiFormat, DamagedLinesNeverCrash)
{
    // One GSI-8 line and one GSI-16 line, the second marked by its leading *, as starting points
    // for the damage.
    const std::string lines[] = {
        "110001+00001234 21.324+12345678 22.322+09876543 31..01+00012345 81..00+00100000 ",
        "*41....+0000000000000042 42....+000000000000ABCD 43....+0000000000001234 84..00+0000000000000005 ",
    };
    // The fixed seed damages the same lines in the same way on every run, so any failure can be
    // repeated.
    std::mt19937 random(20240611);
    int read = 0;
    int noted = 0;
    // One reader per subtype, each reused across many lines, so state carried over from earlier
    // damaged lines is part of what is tested.
    std::vector<TGsiLineFormat> formats;
    for (int subtype = 0; subtype <= 5; ++subtype)
        formats.emplace_back(subtype, TCodeBlockTable());
    TDataWords words;
    // Iteration i uses subtype i % 6 and seed line i % 2. The inner loop runs k + 1 times, so
    // between one and four bytes of the line are overwritten.
    for (int i = 0; i < 6000; ++i) {
        TGsiLineFormat& format = formats[static_cast<std::size_t>(i % 6)];
        std::string line = lines[i % 2];
        for (int k = static_cast<int>(random() % 4); k >= 0; --k)
            line[random() % line.size()] = static_cast<char>(random());
        // The same TDataWords is cleared before each line, so words and trouble from the previous
        // line cannot carry over.
        words.Clear();
        try {
            format.ParseLine(line, words);
            // Counts lines read whole in read and lines with a noted trouble in noted.
            ++(words.Trouble() == TLineTrouble::None ? read : noted);
        } catch (const TRecorderFileError&) {
            // A throw is accepted only when the damaged line holds a byte from 0 to 31. Where char
            // is signed, bytes above 0x7F are negative and do not count.
            EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }))
                << "only a line of control characters (binary data) ends the read";
        }
    }
    // Both thresholds make sure the damage really produces both outcomes, so the test cannot pass
    // with every line read whole or every line noted.
    EXPECT_GT(read, 1000);
    EXPECT_GT(noted, 1000);
}

// Subtype 2 splits a point id of 11 first on the line into code, station and point. 12345678 gives
// code 12 as word 271, station 345 as word 42 and point 678 as word 11, with leading zeros
// dropped, so 01002003 gives 1, 2 and 3. When 11 is not first its value stays whole.
TEST(GsiFormat, Subtype2UnpacksStationCodeAndPoint)
{
    ExpectRows({
        {"packed point id", 2, "110001+12345678 21.322+10000000 ",
            {{42, "345", 345}, {271, "12", 12}, {11, "678", 678}, {21, "+10000000", 10000000}}},
        {"zeros of the packed values", 2, "110001+01002003 ",
            {{42, "2", 2}, {271, "1", 1}, {11, "3", 3}}},
        {"no point id first", 2, "21.322+10000000 110001+12345678 ",
            {{21, "+10000000", 10000000}, {11, "12345678", 12345678}}},
    });
}

// In subtype 3, codes 66 and 65 with 0012 give the id AB12. In this subtype a 45 gives word 43 and
// a 71 gives word 44, while the line's own 43 and 44 give no word. A packed code after 41 runs on
// into the next words until three dots end it.
TEST(GsiFormat, Subtype3ReadsCharacterCodesAndPackedCodes)
{
    ExpectRows({
        {"ids as character codes", 3, "110001+66650012 42....+00000034 ",
            {{11, "AB12"}, {42, "34", 34}}},
        {"heights of subtype 3", 3, "110001+00000012 43..00+00001000 44..00+00001000 45..00+00001500 71..00+00001600 ",
            {{11, "12", 12}, {43, "+00001500", 1500}, {44, "+00001600", 1600}}},
        {"packed code continued by the next words", 3, "41....+00.2ABCD 42....+..EFGH.. ",
            {{999, ""}, {271, "2AB.2CD.@EFGH.."}}},
        {"packed code cut before three dots", 3, "41....+00.2ABCD 42....+..EF...X ",
            {{999, ""}, {271, "2AB.2CD.@EF"}}},
        {"packed code of one block", 3, "41....+0001AB.3 21.322+10000000 ",
            {{999, ""}, {271, "01.AB"}, {21, "+10000000", 10000000}}},
        {"0. at an even position", 3, "41....+000.ABCD ", {{999, ""}, {271, "AB.CD"}}},
        {"prefix cleared by . and a letter", 3, "41....+.2AB.XCD ", {{999, ""}, {271, "2AB.CD"}}},
    });
}

// Key 42 maps the code word to 71 and the info words to 72 and 73, and starts a new record, hence
// the leading 999. A fourth info word beyond the two indices gives no word.
TEST(GsiFormat, CodeBlocksTakeTheirIndicesFromTheTable)
{
    TCodeBlockTable table;
    table.Entries[42].WordIndices = {72, 73};
    table.Entries[42].NewRecord = true;
    table.Entries[42].CodeWordIndex = 71;
    ExpectRows(
        {
            {"entry 42,2,72,73,1,71", 0, "41....+00000042 42....+0000ABCD 43....+00001234 44....+00000005 ",
                {{999, ""}, {71, "42", 42}, {72, "ABCD"}, {73, "1234", 1234}}},
            {"code block alone", 0, "41....+00000042 ", {{999, ""}, {71, "42", 42}}},
            {"key without entry takes key 0", 0,
                "41....+00000007 42....+00000012 43....+00001500 44....+00001600 45....+00000000 ",
                {{0, "7", 7}, {42, "12", 12}, {43, "+00001500", 1500},
                    {44, "+00001600", 1600}}},
            {"blank info words", 0, "41....+00000007 42....+00000000 43....+00000000 ",
                {{0, "7", 7}, {999, ""}}},
            {"a code starting with ? drops the line", 0, "41....+0000?ABC 42....+00000001 ", {}},
        },
        table);

    // With no word indices for key 0, the code word goes to 71 and the info words keep their own
    // indices.
    TCodeBlockTable emptyKeyZero;
    emptyKeyZero.Entries[0].WordIndices.clear();
    ExpectRows(
        {{"key 0 without words", 0, "41....+00000007 42....+00000012 ", {{71, "7", 7}, {42, "12", 12}}}},
        emptyKeyZero);

    // With RepeatCode off, a blank 71 stays as an empty word instead of being dropped as in
    // ReadsGsi8AndGsi16Words.
    TCodeBlockTable repeatOff;
    repeatOff.RepeatCode = false;
    ExpectRows({{"blank code word without repeat code", 0, "110001+00000001 71....+00000000 ",
                   {{11, "1", 1}, {71, ""}}}},
        repeatOff);
}

// The WILD.FMT in the folder sets subtype 3 while the request's second field is 0.
TEST(GsiFormat, WildFmtChoosesSubtypeAndIsRegisteredAsType4)
{
    TTempFolder folder;
    folder.Write("WILD.FMT", "$SUBTYPE=3\n$REPEATCODE=0\n");
    TAssemblySettings settings;
    const TLineFormatEntry* entry = FindLineFormat(4);
    ASSERT_NE(entry, nullptr);
    const std::unique_ptr<TLineFormat> format = entry->MakeReader({4, 0, folder.Path()}, settings);
    const auto* gsi = dynamic_cast<const TGsiLineFormat*>(format.get());
    ASSERT_NE(gsi, nullptr);
    EXPECT_EQ(gsi->Subtype(), 3);

    // Lines end in CRLF. The blank middle line still returns true, with no words, and the end of
    // the source returns false.
    TLineSource source = TLineSource::FromBytes("110001+66650012\r\n\r\n71..00+00001600\r\n");
    TDataWords words;
    ASSERT_TRUE(format->ReadWords(source, words));
    ExpectWords(words, {{11, "AB12"}}, "line 1", 1e-06);
    words.Clear();
    ASSERT_TRUE(format->ReadWords(source, words));
    EXPECT_TRUE(words.Empty());
    words.Clear();
    ASSERT_TRUE(format->ReadWords(source, words));
    ExpectWords(words, {{999, ""}, {44, "+00001600", 1600}}, "line 3", 1e-06);
    words.Clear();
    EXPECT_FALSE(format->ReadWords(source, words));

    // With a folder holding no WILD.FMT, the second field of the request, 5, becomes the subtype.
    EXPECT_EQ(
        dynamic_cast<const TGsiLineFormat&>(*entry->MakeReader({4, 5, TTempFolder().Path()}, settings)).Subtype(), 5);
}

// ---- Real files ----

struct TSampleFile
{
    // Empty lines are kept as empty vectors, so the index into Lines follows the order of lines in
    // the file.
    std::vector<std::vector<TDataWord>> Lines;  // the words of every line
};

// Reads a whole sample as format type 4 with subtype 0 and no folder. An error on a line fails the
// test but the read goes on, so one test shows every bad line.
TSampleFile ReadSample(const char* name)
{
    TAssemblySettings settings;
    const std::unique_ptr<TLineFormat> format = TGsiLineFormat::Make({4, 0, QString()}, settings);
    TLineSource source(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/") + QString::fromLatin1(name));
    TSampleFile sample;
    TDataWords words;
    for (;;) {
        words.Clear();
        try {
            if (!format->ReadWords(source, words))
                break;
        } catch (const TRecorderFileError& error) {
            ADD_FAILURE() << name << " line " << source.LineNumber() << ": " << error.what();
            continue;
        }
        std::vector<TDataWord> line;
        for (int i = 0; i < words.Count(); ++i)
            line.push_back(words[i]);
        sample.Lines.push_back(line);
    }
    return sample;
}

// The first word with that index on the line, or nullptr when there is none.
const TDataWord* FindWord(const std::vector<TDataWord>& line, int index)
{
    for (const TDataWord& word : line)
        if (word.Index == index)
            return &word;
    return nullptr;
}

// Counts only lines that gave at least one word; blank lines in the file do not count.
int LinesWithWords(const TSampleFile& sample)
{
    int count = 0;
    for (const auto& line : sample.Lines)
        count += line.empty() ? 0 : 1;
    return count;
}

// Values are divided by 100000 to get gon and by 1000 to get metres. 35 degrees 45 minutes 10
// seconds are 35.75278 degrees times 400 / 360, which is 39.72531 gon.
TEST(GsiFormat, ReadsRealGsi16File)
{
    const TSampleFile sample = ReadSample("leica_gsi16_gurob.gsi");
    ASSERT_EQ(LinesWithWords(sample), 343);
    const std::vector<TDataWord>& first = sample.Lines.front();
    ASSERT_NE(FindWord(first, 11), nullptr);
    EXPECT_EQ(FindWord(first, 11)->Text, "GDEM5415");
    ASSERT_NE(FindWord(first, 21), nullptr);
    EXPECT_NEAR(FindWord(first, 21)->Number.Value / 100000, 39.72531, 0.5e-5) << "35 45 10 in gon";
    EXPECT_NEAR(FindWord(first, 22)->Number.Value / 100000, GonWord(91, 17, 51) / 100000, 1e-9);
    EXPECT_NEAR(FindWord(first, 31)->Number.Value / 1000, 13.825, 1e-9);
    EXPECT_NEAR(FindWord(first, 87)->Number.Value / 1000, 1.300, 1e-9);
    EXPECT_NEAR(FindWord(first, 88)->Number.Value / 1000, 1.324, 1e-9);
}

TEST(GsiFormat, ReadsRealGsi8File)
{
    const TSampleFile sample = ReadSample("leica_gsi8_ertola.gsi");
    ASSERT_EQ(LinesWithWords(sample), 699);
    const std::vector<TDataWord>& first = sample.Lines.front();
    EXPECT_EQ(FindWord(first, 11)->Text, "1");
    EXPECT_NEAR(FindWord(first, 21)->Number.Value / 100000, 34.96940, 1e-9);
    EXPECT_NEAR(FindWord(first, 81)->Number.Value / 1000, 515.836, 1e-9);
    EXPECT_EQ(FindWord(first, 71)->Text, "1");

    // Line 498 holds the station coordinates of STAZLIB3.
    const std::vector<TDataWord>& station = sample.Lines.at(497);
    ASSERT_GE(station.size(), 2u);
    EXPECT_EQ(station[0].Index, 42);
    EXPECT_EQ(station[0].Text, "STAZLIB3");
    EXPECT_EQ(station[1].Index, 11);
    EXPECT_NEAR(FindWord(station, 81)->Number.Value / 1000, 519.659, 1e-9);
    EXPECT_NEAR(FindWord(station, 83)->Number.Value / 1000, -0.588, 1e-9);
    EXPECT_EQ(FindWord(station, 84), nullptr);
}

// CR-only line ends yield empty lines between records, so Lines grows larger than the count of
// lines with words. The first record is therefore searched for instead of taken from the front.
TEST(GsiFormat, ReadsRealFileWithCrOnlyLineEnds)
{
    const TSampleFile sample = ReadSample("RILIEVO.gsi");
    EXPECT_EQ(LinesWithWords(sample), 23);
    EXPECT_GT(sample.Lines.size(), 23u) << "the CRs between records are empty lines";
    const std::vector<TDataWord>* first = nullptr;
    for (const auto& line : sample.Lines)
        if (!line.empty() && !first)
            first = &line;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FindWord(*first, 11)->Text, "100");
    EXPECT_NEAR(FindWord(*first, 21)->Number.Value / 100000, 115.45200, 1e-9);
}

}  // namespace
}  // namespace pelmora
