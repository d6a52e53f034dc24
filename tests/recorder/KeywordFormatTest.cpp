// The keyword and labelled line readers (format types 1, 3, 5, 17, 18, 19, 26, 28, 29, 35 and 45):
// the words each line gives, line by line and over a few lines where a reader keeps a state.

#include "recorder/KeywordFormat.h"

#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>

namespace pelmora {
namespace {

// One expected word: the index and raw text the reader must give, and the number expected from the
// text; ExpectRows compares the number only when Value is set.
struct TWant
{
    int Index;
    // Compared exactly, so any trimming done by the reader shows here; for example the item " 5.9
    // = 12 " must give the text "12", without blanks.
    std::string Text;
    std::optional<double> Value = {};  // nothing: the number is not valid
};

struct TLinesRow
{
    const char* name;
    int formatType;
    // Changes how lines of one type are read; for example "ZN,1.25" under type 3 gives index 33
    // with subtype 2, but index 22 with subtype 0.
    int subtype;
    std::string lines;  // one or more lines, "\n" between them
    std::vector<TWant> words;
};

// Every word the reader gives for the lines, in order.
std::vector<TDataWord> ReadAll(int formatType, int subtype, const std::string& lines)
{
    // A type outside the family gives a null reader (type 4 in EveryTypeOfTheFamilyIsRegistered),
    // and ReadAll then returns no words, so such a row fails on the count check rather than
    // crashing.
    const std::unique_ptr<TLineFormat> format = MakeKeywordFormat(formatType, subtype);
    if (!format)
        return {};
    // The whole text goes in as one byte source and the reader takes lines from it itself, so
    // readers that keep state across lines (blocks, station order, headers, ENQ switches) see the
    // lines in file order.
    TLineSource source = TLineSource::FromBytes(QByteArray::fromStdString(lines));
    std::vector<TDataWord> all;
    // Reused for every call and cleared first, so each call's words are appended exactly once; a
    // call that reads an unknown line returns true with no words and adds nothing.
    TDataWords words;
    for (int calls = 0; calls < 10000; ++calls) {  // a reader that never ends would be a fault too
        words.Clear();
        // A false return is taken as the end of the source; the words gathered before it are the
        // result.
        if (!format->ReadWords(source, words))
            return all;
        for (int i = 0; i < words.Count(); ++i)
            all.push_back(words[i]);
    }
    // Reached only after 10000 calls that all returned true; the failure is recorded, but the
    // words are still returned so the row's own checks run as well.
    ADD_FAILURE() << "the reader of type " << formatType << " does not reach the end";
    return all;
}

// Builds one text of all the words for failure messages: index, quoted text, "invalid " when the
// number is not valid, then the stored value; a word with index 31 and text "12.5m" prints as "31
// '12.5m' invalid <value>; ".
std::string Describe(const std::vector<TDataWord>& words)
{
    std::ostringstream text;
    // Twelve significant digits print values such as 16556174.237 in full, where the stream's
    // default of six would round them and hide the difference.
    text.precision(12);
    for (const TDataWord& word : words)
        text << word.Index << " '" << word.Text << "' " << (word.Number.Valid ? "" : "invalid ")
             << word.Number.Value << "; ";
    return text.str();
}

// Reads each row and compares it word by word; a TRecorderFileError thrown while reading counts as
// a failure for that row only, and the next row is still read.
void ExpectRows(const std::vector<TLinesRow>& rows)
{
    for (const TLinesRow& row : rows) {
        std::vector<TDataWord> words;
        try {
            words = ReadAll(row.formatType, row.subtype, row.lines);
        } catch (const TRecorderFileError& error) {
            ADD_FAILURE() << row.name << ": " << error.what();
            continue;
        }
        // The counts must match before any word is compared, which keeps row.words[i] in range;
        // ASSERT_EQ returns from ExpectRows, so the rows after a count mismatch in the same table
        // are not checked.
        ASSERT_EQ(words.size(), row.words.size()) << row.name << ": " << Describe(words);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const TWant& want = row.words[i];
            const TDataWord& word = words[i];
            const std::string where =
                std::string(row.name) + ", word " + std::to_string(i + 1) + ": " + Describe(words);
            EXPECT_EQ(word.Index, want.Index) << where;
            EXPECT_EQ(word.Text, want.Text) << where;
            // Validity must match both ways: an expected word without Value needs a number marked
            // not valid, as with "KERB" or "12.5m". The 1e-9 tolerance allows for rounding in
            // converted values such as 137.50925925925927.
            EXPECT_EQ(word.Number.Valid, want.Value.has_value()) << where;
            if (want.Value) {
                EXPECT_NEAR(word.Number.Value, *want.Value, 1e-9) << where;
            }
        }
    }
}

// ---- Format type 1 ----

const std::vector<TLinesRow> kLabelRows = {
    {"observation with code", 1, 1, "5=12,4=KERB,7=123.4567,8=99.5,9=25.123",
        {{11, "12", 12}, {71, "KERB"}, {21, "123.4567", 123.4567}, {22, "99.5", 99.5}, {31, "25.123", 25.123}}},
    {"every label of the table", 1, 0,
        "0=note,2=S1,3=1.5,4=C,5=1,62=2,6=1.3,7=1,21=2,8=3,9=4,10=5,11=6,17=7,18=8,24=9,25=10,37=11,40=12,38=13,"
        "41=14,39=15,42=16,49=17,30=18,51=a,56=b,58=c,59=d,74=e",
        {{272, "note"}, {42, "S1"}, {43, "1.5", 1.5}, {71, "C"}, {11, "1", 1}, {11, "2", 2}, {44, "1.3", 1.3},
            {21, "1", 1}, {21, "2", 2}, {22, "3", 3}, {31, "4", 4}, {33, "5", 5}, {32, "6", 6}, {317, "7", 7},
            {318, "8", 8}, {324, "9", 9}, {325, "10", 10}, {82, "11", 11}, {82, "12", 12}, {81, "13", 13},
            {81, "14", 14}, {83, "15", 15}, {83, "16", 16}, {233, "17", 17}, {201, "18", 18}, {202, "a"}, {203, "b"},
            {204, "c"}, {205, "d"}, {206, "e"}}},
    {"labels not in the table give nothing", 1, 0, "1=x,46=0.002,12=3,99=4,-5=5", {}},
    {"the label's integer part counts; blanks around are trimmed", 1, 0, " 5.9 = 12 , 9.0=1.5",
        {{11, "12", 12}, {31, "1.5", 1.5}}},
    {"the value runs to the end of the item, '=' included", 1, 0, "0=DiffZ:0.000=x", {{272, "DiffZ:0.000=x"}}},
    {"items without '=' and labels that are not numbers give nothing", 1, 0, "5,KERB,x=1,=2,5=", {{11, ""}}},
    {"a value that is not a number", 1, 0, "9=12.5m", {{31, "12.5m"}}},
    {"one item per line, as the area files hold them", 1, 1, "5=1000\n37=498.875\n38=490.567\n39=-0.229",
        {{11, "1000", 1000}, {82, "498.875", 498.875}, {81, "490.567", 490.567}, {83, "-0.229", -0.229}}},
};

// ---- Format type 3 ----

const std::vector<TLinesRow> kShortKeywordRows = {
    {"station without its D, instrument and target height", 3, 0, "ST D100\nHS 1.55",
        {{42, "100", 100}, {43, "1.55", 1.55}, {44, "1.55", 1.55}}},
    {"codes, point ids and values", 3, 0,
        "IS KERB\nip K2\nTI K3\nPN D1\nPT 2\nHP 1.3\nAZ 1.1\nZN 2.2\nZH 3.3\nDO 4.4\nDT 5.5\nPX 6.6\nPY 7.7\nPQ 8.8",
        {{71, "KERB"}, {71, "K2"}, {71, "K3"}, {11, "1", 1}, {11, "2", 2}, {44, "1.3", 1.3}, {21, "1.1", 1.1},
            {22, "2.2", 2.2}, {33, "3.3", 3.3}, {32, "4.4", 4.4}, {31, "5.5", 5.5}, {81, "6.6", 6.6},
            {82, "7.7", 7.7}, {283, "8.8", 8.8}}},
    {"subtype 2: ZN a height difference, DT a horizontal distance", 3, 2, "ZN,1.25\nDT,30.5",
        {{33, "1.25", 1.25}, {32, "30.5", 30.5}}},
    {"subtype 1 separates by a comma", 3, 1, "PN,   D7\nAZ 1.5,2.5", {{11, "7", 7}, {21, "2.5", 2.5}}},
    {"a line number in front", 3, 0, "  12- PN 1001\n1-AZ 5", {{11, "1001", 1001}}},
    {"a D alone is a name", 3, 0, "ST D\nPN D", {{42, "D"}, {11, "D"}}},
    {"a keyword alone has an empty value: the line ends with a blank", 3, 0, "PN", {{11, ""}}},
    {"unknown keywords and lines without separator", 3, 1, "XX,1\nPN\n\n   \nS@,1", {}},
    {"left-trimmed, the keyword in any case", 3, 0, "   az   100.5  ", {{21, "100.5", 100.5}}},
};

// ---- Format type 5 ----

const std::vector<TLinesRow> kColumnKeywordRows = {
    {"every keyword, the value from column 12", 5, 0,
        "STA        100\nH-S        1550\nNUM        1\nCOD        KERB\nH-P        1300\nAZI        1234567\n"
        "ZEN        991234\nDIS        25123",
        {{42, "100", 100}, {43, "1550", 1550}, {11, "1", 1}, {71, "KERB"}, {44, "1300", 1300},
            {21, "1234567", 1234567}, {22, "991234", 991234}, {31, "25123", 25123}}},
    {"a short line gives an empty value; other keywords nothing", 5, 0, "NUM\nSTA   xxxx\n STA       1\nsta        1",
        {{11, ""}, {42, ""}}},
};

// ---- Format type 17 ----

const std::vector<TLinesRow> kKindRecordRows = {
    {"station", 17, 0, "1,0,x,S1,ST,1.550", {{42, "S1"}, {71, "ST"}, {43, "1.550", 1.55}}},
    {"station point: station and point from the fourth field", 17, 0, "1,1,,D5,FIX,10,20,30",
        {{42, "D5"}, {11, "5", 5}, {71, "FIX"}, {81, "10", 10}, {82, "20", 20}, {83, "30", 30}}},
    {"observation", 17, 0, "1,2,,D101,KERB,25.123,123.4567,99.1234,1.300",
        {{11, "101", 101}, {71, "KERB"}, {31, "25.123", 25.123}, {21, "123.4567", 123.4567},
            {22, "99.1234", 99.1234}, {44, "1.300", 1.3}}},
    {"points of kinds 3 and 4; missing fields give no word", 17, 0, "1,3,,102,WALL,1,2,3\n1.4,4.0,,103,X",
        {{11, "102", 102}, {71, "WALL"}, {81, "1", 1}, {82, "2", 2}, {83, "3", 3}, {11, "103", 103}, {71, "X"}}},
    {"kinds and record numbers round halves to even", 17, 0, "1,2.5,,7\n0.5,3,,8\n1.5,3,,9", {{11, "7", 7}}},
    {"lines that are not data records", 17, 0, "1\n2,3,,5\nx,3,,5\n1,x,,5\n1,5,,5\n1,-1,,5\n,,,", {}},
};

// ---- Format type 18 ----

std::string Block(std::initializer_list<const char*> lines)
{
    // Ends every line with "\n", so an empty entry becomes an empty line that still fills a field
    // position; Block({"@ST", "J"}) gives "@ST\nJ\n".
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}

// Apart from the header, one field per line. The rows below expect the words D100 (also as the
// point "100"), 1000, 2000, 100, 1550 and the last field ST; "J" and the empty lines give no word.
const std::string kStationBlock =
    Block({"@ST", "J", "D100", "1000", "2000", "100", "1550", "", "", "", "", "", "", "ST"});
// The header starts with a blank and is still read as a block header. The same block is read under
// subtypes 0 and 1 and after a job block, and only the two words after the angles change, from
// indexes 22 and 31 to 33 and 32.
const std::string kObservationBlock = Block({" @SS", "1", "D101", "100", "", "1010", "2010", "101", "1300", "",
    "123.4567", "99.1234", "25.123", "", "", "a", "b", "", "", "", "", "", "KERB"});

// The job-block row shows state kept across blocks: a "@JN" block whose fifth line holds "B" among
// blanks makes the later block read as under subtype 1. Once "@ST" opens a block, the following
// "@SS" lines are taken as its fields, not as new headers. A block cut off by the end of the text
// still gives the words for the fields it has.
const std::vector<TLinesRow> kBlockRows = {
    {"station block", 18, 0, kStationBlock,
        {{42, "D100"}, {11, "100", 100}, {81, "1000", 1000}, {82, "2000", 2000}, {83, "100", 100},
            {43, "1550", 1550}, {71, "ST"}}},
    {"observation block: the station before the point", 18, 0, kObservationBlock,
        {{42, "100", 100}, {11, "101", 101}, {81, "1010", 1010}, {82, "2010", 2010}, {83, "101", 101},
            {44, "1300", 1300}, {21, "123.4567", 123.4567}, {22, "99.1234", 99.1234}, {31, "25.123", 25.123},
            {203, "a"}, {206, "b"}, {71, "KERB"}}},
    {"subtype 1 reads reduced distances", 18, 1, kObservationBlock,
        {{42, "100", 100}, {11, "101", 101}, {81, "1010", 1010}, {82, "2010", 2010}, {83, "101", 101},
            {44, "1300", 1300}, {21, "123.4567", 123.4567}, {33, "99.1234", 99.1234}, {32, "25.123", 25.123},
            {203, "a"}, {206, "b"}, {71, "KERB"}}},
    {"a job block with B switches to reduced distances", 18, 0,
        Block({"@JN", "JOB", "", "", "  B  ", "", ""}) + kObservationBlock,
        {{42, "100", 100}, {11, "101", 101}, {81, "1010", 1010}, {82, "2010", 2010}, {83, "101", 101},
            {44, "1300", 1300}, {21, "123.4567", 123.4567}, {33, "99.1234", 99.1234}, {32, "25.123", 25.123},
            {203, "a"}, {206, "b"}, {71, "KERB"}}},
    {"lines outside blocks give nothing; a block's lines are fields whatever they hold", 18, 0,
        Block({"JOB", "@XX", "@ST", "@SS", "@SS"}), {{42, "@SS"}, {11, "@SS"}}},
    {"a block cut short by the end of the file", 18, 0, Block({"@SS", "1", "D7", "S"}), {{42, "S"}, {11, "7", 7}}},
};

// ---- Format type 19 ----

const std::vector<TLinesRow> kFieldKeywordRows = {
    {"every keyword, the data from column 9", 19, 0,
        "STN     S1,1.550,ST\nXYZ     1,2,3\nBKB     100,45.5\nBS      100\nBS      100,1.3\nFS      101,1.3,K\n"
        "SS      102,1.4,L\nHV      1,2\nSD      3,4,5\nHD      6,7,8",
        {{42, "S1"}, {43, "1.550", 1.55}, {71, "ST"}, {81, "1", 1}, {82, "2", 2}, {83, "3", 3}, {11, "100", 100},
            {21, "45.5", 45.5}, {11, "100", 100}, {11, "100", 100}, {44, "1.3", 1.3}, {11, "101", 101},
            {44, "1.3", 1.3}, {71, "K"}, {11, "102", 102}, {44, "1.4", 1.4}, {71, "L"}, {21, "1", 1}, {22, "2", 2},
            {21, "3", 3}, {22, "4", 4}, {31, "5", 5}, {21, "6", 6}, {32, "7", 7}, {33, "8", 8}}},
    {"further fields give nothing; unknown keywords give nothing", 19, 0, "HV      1,2,3,4\nXX      1\nsd      1,2,3",
        {{21, "1", 1}, {22, "2", 2}}},
};

// ---- Format type 26 ----

const std::vector<TLinesRow> kColonKeyRows = {
    {"the first point id is a station; later ones are points until AC:OS", 26, 0,
        "PN:S1\npn: 101 \nAC:OS\nPN:S2\nPN:102",
        {{42, "S1"}, {11, "S1"}, {11, "101", 101}, {42, "S2"}, {11, "S2"}, {11, "102", 102}}},
    {"a blank station name leaves the next PN a station too", 26, 0, "PN:\nPN:5\nPN:6",
        {{42, ""}, {11, ""}, {42, "5", 5}, {11, "5", 5}, {11, "6", 6}}},
    {"every key", 26, 0,
        "AC:XX\nIH:1.5\nPD: KERB \nSH:1.3\nHZ:1\nVT:2\nDS:3\nXC:4\nYC:5\nZC:6\nTE:7\nBS:8\n  ds : 9",
        {{43, "1.5", 1.5}, {71, "KERB"}, {44, "1.3", 1.3}, {21, "1", 1}, {22, "2", 2}, {31, "3", 3}, {81, "4", 4},
            {82, "5", 5}, {283, "6", 6}, {203, "7", 7}, {206, "8", 8}, {31, "9", 9}}},
    {"lines without colon and unknown keys", 26, 0, "PN 5\nQQ:1\n:5", {}},
};

// ---- Format type 28 ----

const std::vector<TLinesRow> kKeyedFieldRows = {
    {"an observation with a code", 28, 0, "SS,OP111,FP108,AR0.00000,ZE0.00017,SD3.3566,--FENCE1",
        {{42, "111", 111}, {11, "108", 108}, {21, "0.00000", 0}, {22, "0.00017", 0.00017}, {31, "3.3566", 3.3566},
            {71, "FENCE1"}}},
    {"heights end the record before them", 28, 0, "LS,HI5.684,HR5.500\nSS,HR1.500,FP2",
        {{999, ""}, {43, "5.684", 5.684}, {999, ""}, {44, "5.500", 5.5}, {999, ""}, {44, "1.500", 1.5},
            {11, "2", 2}}},
    {"a point with coordinates", 28, 0, "SP,PN111,N 16556174.237,E 942130.662,EL 16.404",
        {{11, "111", 111}, {82, "16556174.237", 16556174.237}, {81, "942130.662", 942130.662},
            {283, "16.404", 16.404}}},
    {"the occupied point's coordinates are its own", 28, 0, "OC,OP111,N 10,E 20,EL 16.404",
        {{42, "111", 111}, {11, "111", 111}, {82, "10", 10}, {81, "20", 20}, {283, "16.404", 16.404}}},
    {"a backsight", 28, 0, "BK,OP111,BP108,BS0.00000,BC0.00000",
        {{42, "111", 111}, {11, "108", 108}, {21, "0.00000", 0}}},
    {"keys in any case; other records give nothing", 28, 0, "SS,op1,fp2\nss,FP9\n--SP,PN1\nJB,NMMY\nMO,AD0\nSSX,FP3",
        {{42, "1", 1}, {11, "2", 2}, {11, "3", 3}}},
};

// ---- Format types 29 and 35 ----

const std::vector<TLinesRow> kNamedRecordRows = {
    {"points", 29, 0, "MP,1,ST,0.000,10.000,2.5\nMC,2,,1,2,3,x\nUP,3\nCC,4\nRE,5",
        {{11, "1", 1}, {271, "ST"}, {81, "0.000", 0}, {82, "10.000", 10}, {83, "2.5", 2.5}, {11, "2", 2}, {271, ""},
            {81, "1", 1}, {82, "2", 2}, {83, "3", 3}, {11, "3", 3}, {11, "4", 4}, {11, "5", 5}}},
    {"station: its sixth field corrects later F1 angles", 29, 0, "ST,1,KODE,,,1.430,50.0000,0.0000\nF1,2,1.5,3,4,5",
        {{42, "1", 1}, {271, "KODE"}, {43, "1.430", 1.43}, {321, "50.0000", 50}, {11, "2", 2}, {44, "1.5", 1.5},
            {31, "3", 3}, {421, "4", 4}, {22, "5", 5}}},
    {"angles zeroed on the backsight are taken as they are", 35, 0,
        "CO,HA Raw data: HA zero to BS\nST,1,,,,1.430,50.0000\nF2,2,1.5,3,4,5",
        {{42, "1", 1}, {271, ""}, {43, "1.430", 1.43}, {44, "50.0000", 50}, {11, "2", 2}, {44, "1.5", 1.5},
            {31, "3", 3}, {21, "4", 4}, {22, "5", 5}}},
    {"other comments do not switch", 29, 0, "CO,HA Raw data: Azimuth\nCO,HA Raw data: HA zero to BS x\nF1,2,,,4",
        {{11, "2", 2}, {44, ""}, {31, ""}, {421, "4", 4}}},
    {"observations", 29, 0, "SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P\nCP,3,x,1.6,9,1,2,y,Q\nSO,4,x,1.7,10,3,4",
        {{11, "2", 2}, {44, "1.500", 1.5}, {31, "8.986", 8.986}, {21, "107.9916", 107.9916},
            {22, "102.3376", 102.3376}, {271, "P"}, {11, "3", 3}, {44, "1.6", 1.6}, {31, "9", 9}, {21, "1", 1},
            {22, "2", 2}, {271, "Q"}, {11, "4", 4}, {44, "1.7", 1.7}, {31, "10", 10}, {21, "3", 3}, {22, "4", 4}}},
    {"left-trimmed; unknown records give nothing", 29, 0, "   SS,5\nXX,1,2\nss,1", {{11, "5", 5}}},
};

// ---- Format type 45 ----

const std::vector<TLinesRow> kTaggedRows = {
    {"every tag", 45, 0, "STS:S1\nINH:1.5\nPPD:101\nPPC:KERB\nPPH:1.3\nRTH:1\nRTV:2\nRTD:3",
        {{42, "S1"}, {43, "1.5", 1.5}, {11, "101", 101}, {71, "KERB"}, {44, "1.3", 1.3}, {21, "1", 1}, {22, "2", 2},
            {31, "3", 3}}},
    {"check characters while ENQ:DC1 is on", 45, 0, "ENQ:DC1X\nRTD:12.345X\nPPC:KERBX \nENQ:OFF\nRTD:12.345X",
        {{31, "12.345", 12.345}, {71, "KERB"}, {31, "12.345X"}}},
    {"ENQ:DC1 alone does not switch on", 45, 0, "ENQ:DC1\nRTD:1.5", {{31, "1.5", 1.5}}},
    {"the tag is the three characters before the first colon", 45, 0, "  xxRTH: 5 \nRT:5\nRTHX:5\nRTH 5\nRTH:1:2",
        {{21, "5", 5}, {21, "1:2"}}},
};

// Each test reads one table; NumbersUnderACommaLocale reads most of these tables again with the
// same expected values.
TEST(KeywordFormat, LabelledItems) { ExpectRows(kLabelRows); }
TEST(KeywordFormat, TwoLetterKeywordLines) { ExpectRows(kShortKeywordRows); }
TEST(KeywordFormat, ColumnKeywordLines) { ExpectRows(kColumnKeywordRows); }
TEST(KeywordFormat, RecordsWithARecordKind) { ExpectRows(kKindRecordRows); }
TEST(KeywordFormat, Blocks) { ExpectRows(kBlockRows); }
TEST(KeywordFormat, KeywordLinesWithFieldsFromColumn9) { ExpectRows(kFieldKeywordRows); }
TEST(KeywordFormat, ColonKeys) { ExpectRows(kColonKeyRows); }
TEST(KeywordFormat, KeyedFields) { ExpectRows(kKeyedFieldRows); }
TEST(KeywordFormat, NamedRecords) { ExpectRows(kNamedRecordRows); }
TEST(KeywordFormat, TaggedLines) { ExpectRows(kTaggedRows); }

// Numbers are read with the decimal point whatever the user's locale.
TEST(KeywordFormat, NumbersUnderACommaLocale)
{
    // Held for the whole loop, so every row below is read while the comma locale is set; the
    // expected numbers stay the ones written with a decimal point.
    const test::TScopedDefaultLocale comma(test::kCommaLocale);
    for (const auto* rows : {&kLabelRows, &kShortKeywordRows, &kKindRecordRows, &kBlockRows, &kFieldKeywordRows,
                             &kColonKeyRows, &kKeyedFieldRows, &kNamedRecordRows, &kTaggedRows})
        ExpectRows(*rows);
}

// Each type of the family must be found by FindLineFormat, and its MakeReader must build a reader
// from a setup holding that type and subtype 0; type 4, which is not in the family, must give no
// reader from MakeKeywordFormat.
TEST(KeywordFormat, EveryTypeOfTheFamilyIsRegistered)
{
    for (const int formatType : {1, 3, 5, 17, 18, 19, 26, 28, 29, 35, 45}) {
        const TLineFormatEntry* entry = FindLineFormat(formatType);
        ASSERT_NE(entry, nullptr) << formatType;
        TAssemblySettings settings;
        EXPECT_NE(entry->MakeReader(TFormatSetup{formatType, 0, {}}, settings), nullptr) << formatType;
    }
    EXPECT_EQ(MakeKeywordFormat(4, 0), nullptr);
}

// A type-19 record with fewer fields than its keyword needs cannot be read: it is refused with a reason.
// A short type-19 record gives the fields it has and is noted; it does not end the read.
TEST(KeywordFormat, ShortType19RecordsAreNoted)
{
    // Each line has fewer fields than its keyword needs, and the expected word count equals the
    // fields present: "SD      1.0,2.0" has two and gives 2 words, where the table row with three
    // SD fields gives 3.
    const struct
    {
        const char* line;
        const char* reason;
        int words;
    } rows[] = {
        {"SD      1.0,2.0", "record \"SD\" con 2 campi: ne servono 3", 2},
        {"STN", "record \"STN\" con 1 campi: ne servono 3", 1},
        {"BKB     100", "record \"BKB\" con 1 campi: ne servono 2", 1},
    };
    for (const auto& row : rows) {
        // A fresh reader for each row, so units or state from an earlier row cannot reach this
        // line.
        const std::unique_ptr<TLineFormat> format = MakeKeywordFormat(19, 0);
        TLineSource source = TLineSource::FromBytes(QByteArray(row.line));
        TDataWords words;
        // The short record still returns true: the shortfall is kept in TroubleReason, compared
        // exactly with its counts, and reading goes on.
        ASSERT_TRUE(format->ReadWords(source, words));
        EXPECT_EQ(words.TroubleReason(), row.reason) << row.line;
        EXPECT_EQ(words.Count(), row.words) << row.line;
    }
}

// Units a file declares are honoured: the words hold gon and metres. The values below are converted
// by hand: 123 degrees 45 minutes 30 seconds (written 123.4530) are 137.50925925925927 gon, 90 degrees
// 30 minutes 15 seconds (90.3015) 100.56018518518518 gon, 123 degrees 45 minutes 12 seconds (123.4512)
// 137.50370370370368 gon, 1600 mil 100 gon; 100 feet are 30.48 m, 4 feet 1.2192 m, 1000 US survey feet
// 304.8006096012192 m.
TEST(KeywordFormat, DeclaredUnitsAreHonoured)
{
    // Shared by several rows. For example, 123.4530 read as degrees, minutes and seconds is 123 +
    // 45/60 + 30/3600 = 123.7583333 degrees, and 400/360 of that is kHz.
    constexpr double kHz = 137.50925925925927;
    // 90 + 30/60 + 15/3600 = 90.5041667 degrees, and 400/360 of that is 100.5601852 gon.
    constexpr double kV = 100.56018518518518;
    // Each row declares its units on a line before the data, and later words are converted while
    // Text keeps the raw digits. Decimal degrees give 90 → 100 gon and 45 → 50 gon. Mil give 1600
    // → 100 gon, a circle of 6400. Feet are multiplied by 0.3048, and US survey feet by 1200/3937:
    // 1000 → 304.8006096. Minutes or seconds of 60 leave the number not valid. The "--MO" row
    // shows that a mode record written as a note still sets the units.
    ExpectRows({
        {"type 1, unit label: degrees written ddd.mmss and feet", 1, 1, "23=3211\n7=123.4530,8=90.3015,9=100",
            {{21, "123.4530", kHz}, {22, "90.3015", kV}, {31, "100", 30.48}}},
        {"type 1, unit label 2: degrees written ddd.mmss", 1, 1, "23=2111\n7=123.4512,8=90.3015",
            {{21, "123.4512", 137.50370370370368}, {22, "90.3015", kV}}},
        {"type 1, unit label 2: minutes of 60 are not valid", 1, 1, "23=2111\n7=123.6012", {{21, "123.6012"}}},
        {"type 1, unit label: mil", 1, 1, "23=4111\n7=1600", {{21, "1600", 100}}},
        {"type 1, unit label: gon and metres", 1, 1, "23=1111\n7=123.4530,9=100",
            {{21, "123.4530", 123.453}, {31, "100", 100}}},
        {"type 1, angles beyond their minutes are not valid", 1, 1, "23=3111\n7=123.6030", {{21, "123.6030"}}},
        {"type 19, units line: feet and degrees", 19, 0, "UNITS   F,D\nSD      123.4530,90.3015,100.000",
            {{21, "123.4530", kHz}, {22, "90.3015", kV}, {31, "100.000", 30.48}}},
        {"type 19, units line: metres and gon", 19, 0, "UNITS M,G\nHV      123.4530,90.3015",
            {{21, "123.4530", 123.453}, {22, "90.3015", 90.3015}}},
        {"type 28, mode record: degrees and feet", 28, 0, "MO,AD0,UN0,SF1.00000000,EC1,EO0.0,AU0\n"
            "SS,OP1,FP2,AR123.4530,ZE90.3015,SD100.000",
            {{42, "1", 1}, {11, "2", 2}, {21, "123.4530", kHz}, {22, "90.3015", kV}, {31, "100.000", 30.48}}},
        {"type 28, mode record: gon and metres", 28, 0, "MO,AD0,UN1,AU1\nSS,OP1,FP2,AR123.4530",
            {{42, "1", 1}, {11, "2", 2}, {21, "123.4530", 123.453}}},
        {"type 28, a mode record echoed as a note", 28, 0, "--MO,AD0,UN2,AU0\nSP,PN1,N 1000,E 2000,EL10",
            {{11, "1", 1}, {82, "1000", 304.8006096012192}, {81, "2000", 609.6012192024384},
                {283, "10", 3.048006096012192}}},
        {"type 29, header: degrees written ddd.mmss and feet", 29, 0,
            "CO,Angle Units: DDDMMSS\nCO,Dist Units: Feet\nSS,2,4.000,100.000,123.4530,90.3015",
            {{11, "2", 2}, {44, "4.000", 1.2192}, {31, "100.000", 30.48}, {21, "123.4530", kHz}, {22, "90.3015", kV}}},
        {"type 29, header: decimal degrees", 29, 0, "CO,Angle Units: Degrees\nSS,2,1.5,25,90,45",
            {{11, "2", 2}, {44, "1.5", 1.5}, {31, "25", 25}, {21, "90", 100}, {22, "45", 50}}},
        {"type 29, header: northing first and US survey feet", 29, 0,
            "CO,Coord Order: NEZ\nCO,Dist Units: Feet US\nMP,1,,1000,2000,10",
            {{11, "1", 1}, {271, ""}, {82, "1000", 304.8006096012192}, {81, "2000", 609.6012192024384},
                {83, "10", 3.048006096012192}}},
        {"type 29, header: easting first", 29, 0, "CO,Coord Order: ENZ\nMP,1,,1000,2000,10",
            {{11, "1", 1}, {271, ""}, {81, "1000", 1000}, {82, "2000", 2000}, {83, "10", 10}}},
    });
}

// Valid lines with random bytes written over them or cut short give words in every format type; a
// damaged line never ends the read.
TEST(KeywordFormat, DamagedLinesNeverCrash)
{
    // One valid text for each of ten types; the loop takes them in turn, so each text is damaged
    // 600 times.
    const std::pair<int, std::string> texts[] = {
        {1, "5=12,4=KERB,7=123.4567,8=99.5,9=25.123\n0=x"},
        {3, "12- ST D100\nHS 1.55\nPN,D1"},
        {5, "STA        100\nAZI        1234567"},
        {17, "1,1,,D5,FIX,10,20,30\n1,2,,D101,KERB,25.123,123.4567,99.1234,1.300"},
        {18, kStationBlock + kObservationBlock},
        {19, "STN     S1,1.550,ST\nHV      1,2\nBS      100"},
        {26, "AC:OS\nPN:S2\nXC:1000.000"},
        {28, "LS,HI5.684,HR5.500\nSS,OP111,FP108,AR0.00000,ZE0.00017,SD3.3566,--FENCE1"},
        {29, "CO,HA Raw data: HA zero to BS\nST,1,,,,1.430,0.0000,0.0000\nF1,,1.500,,0.0000,110.5344,13:47:08"},
        {45, "ENQ:DC1X\nRTD:12.345X"},
    };
    // A fixed seed gives the same damaged texts on every run, so a failing case can be repeated.
    std::mt19937 random(20240613);
    for (int i = 0; i < 6000; ++i) {
        const auto& [formatType, valid] = texts[static_cast<std::size_t>(i) % std::size(texts)];
        std::string text = valid;
        // k runs from random() % 6 down to 0, so one to six bytes are overwritten at random
        // positions, with any char value including "\n" and "\0".
        for (int k = static_cast<int>(random() % 6); k >= 0; --k)
            text[random() % text.size()] = static_cast<char>(random());
        // In one pass of four, the text is also cut to a random length below its size, which can
        // be zero and leave an empty text; the valid texts are never empty, so the modulo never
        // divides by zero.
        if (random() % 4 == 0)
            text.resize(random() % text.size());
        // The subtype is drawn from 0 to 3, so subtypes that no table uses are read as well. Any
        // exception fails the check, and the 10000-call cap in ReadAll also reports a reader that
        // never ends on damaged input.
        EXPECT_NO_THROW(ReadAll(formatType, static_cast<int>(random() % 4), text)) << "type " << formatType;
    }
}

}  // namespace
}  // namespace pelmora
