// The SDR line format: the words of every record kind in the three versions, the header, damaged
// lines, small files of our own read end to end and the real SDR33 file of a Sokkia recorder.

#include "recorder/SdrFormat.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "model/SurveyRecords.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/ScopedLocale.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"
#include "WordExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>

namespace pelmora {
namespace {

using test::ExpectValue;
using test::Trimmed;

// ---- Building lines ----

std::string Field(std::string_view text, std::size_t width)
{
    // Pads with blanks up to width but never cuts. A text longer than width is kept whole and
    // shifts every later column.
    std::string field(text);
    field.resize(std::max(width, field.size()), ' ');
    return field;
}

// A record of SDR33 or SC: its four leading characters and fields of 16 characters, left-aligned.
std::string Wide(std::string_view lead, std::initializer_list<std::string_view> fields)
{
    // The lead is expected to be four characters, so the first field starts at column 5 and the
    // n-th at column 5 + 16(n-1). Wide("08TP", {"1", "2"}) is 36 characters long.
    std::string line(lead);
    for (std::string_view field : fields)
        line += Field(field, 16);
    return line;
}

// A record of SDR2x: ids of 4 characters, then values of 10, then the rest of the line.
std::string Narrow(std::string_view lead, std::initializer_list<std::string_view> ids,
                   std::initializer_list<std::string_view> values, std::string_view rest = {})
{
    // Ids are padded to 4 and values to 10, and rest is appended unpadded. Narrow("09F1", {"0001",
    // "0002"}, {"25.000"}) is 22 characters long.
    std::string line(lead);
    for (std::string_view id : ids)
        line += Field(id, 4);
    for (std::string_view value : values)
        line += Field(value, 10);
    return line + std::string(rest);
}

// The line padded with blanks to `column` characters, then the text.
std::string At(std::string line, std::size_t column, std::string_view text)
{
    // column counts from 1. The line is padded (or cut) to column-1 characters so text begins
    // exactly at column. At("15NM0007", 69, …) pads 8 characters to 68. column must be at least 1.
    line.resize(column - 1, ' ');
    return line + std::string(text);
}

// ---- Words of one line ----

using TWant = test::TWantWord;

// One table row: a trace name, the subtype the line format is built with, the raw line, and the
// words expected in order.
struct TLineRow
{
    const char* name;
    int subtype;
    std::string line;
    std::vector<TWant> words;
};

// The words of a line read with a line format of the subtype; the settings it changes are returned.
TAssemblySettings ExpectLine(const TLineRow& row)
{
    // A fresh settings object per row, so header values from one row never reach the next.
    TAssemblySettings settings;
    TSdrLineFormat format(row.subtype, settings);
    TDataWords words;
    try {
        // A thrown TRecorderFileError is turned into a test failure so the remaining rows still
        // run.
        format.ParseLine(row.line, words);
        test::ExpectWords(words, row.words, row.name);
    } catch (const TRecorderFileError& error) {
        ADD_FAILURE() << row.name << ": " << error.what();
    }
    return settings;
}

// The message of the TRecorderFileError the line gives, "" when it gives none.
// What a line gives: its words and why it was not read whole (the trouble noted on it, or the message
// of the TRecorderFileError that ended the read).
struct TParsed
{
    TDataWords Words;
    std::string Trouble;
};

// Trouble stays empty when the line was read whole. It holds the noted reason when the line was
// noted, and the exception message when reading stopped.
TParsed Parse(const std::string& line, int subtype)
{
    TAssemblySettings settings;
    TSdrLineFormat format(subtype, settings);
    TParsed parsed;
    try {
        format.ParseLine(line, parsed.Words);
        parsed.Trouble = parsed.Words.TroubleReason();
    } catch (const TRecorderFileError& error) {
        parsed.Trouble = error.what();
    }
    return parsed;
}

// The narrow layout, with ids of 4 and values of 10 characters.
constexpr int kSdr2x = 0;
// The wide layout, with 16-character fields.
constexpr int kSdr33 = 1;
// The only subtype that reads the SC record kinds.
constexpr int kSc = 5;

// Built once and shared by both locale passes.
const std::vector<TLineRow>& RecordRows()
{
    // Each expected word is {number, text} or {number, text, value}. Only the three-part form also
    // checks the parsed value. Id texts lose their leading zeros ("0001" gives "1", "00000031"
    // gives "31"), but zeros after a letter stay ("0A00" gives "A00").
    static const std::vector<TLineRow> rows = {
        // SDR2x: ids of 4 and values of 10 characters.
        {"SDR2x 02 station", kSdr2x, Narrow("02TP", {"0001"}, {"500.000", "600.000", "50.000", "1.450"}, "STN POST"),
         {{242, "1", 1}, {81, "500.000", 500}, {82, "600.000", 600}, {83, "50.000", 50}, {43, "1.450", 1.45},
          {271, "STN POST"}}},
        {"SDR2x 03 target height", kSdr2x, "03NM1.600", {{999, ""}, {44, "1.600", 1.6}, {999, ""}}},
        {"SDR2x 05", kSdr2x, Narrow("05NM", {}, {"1.5", "2.5"}), {{206, "1.5", 1.5}, {203, "2.5", 2.5}}},
        {"SDR2x 07 backsight", kSdr2x, Narrow("07TP", {"0001", "0002"}, {"45.1234", "90.0000"}),
         {{42, "1", 1}, {11, "2", 2}, {221, "45.1234", 45.1234}, {21, "90.0000", 90}, {999, ""}}},
        {"SDR2x 08 point", kSdr2x, Narrow("08TP", {"0012"}, {"510.504", "908.838", "19.699"}, "11"),
         {{11, "12", 12}, {81, "510.504", 510.504}, {82, "908.838", 908.838}, {83, "19.699", 19.699},
          {271, "11", 11}}},
        {"SDR2x 08 FD is a station point", kSdr2x, Narrow("08FD", {"0012"}, {"1", "2", "3"}),
         {{342, "12", 12}, {81, "1", 1}, {82, "2", 2}, {83, "3", 3}, {271, ""}}},
        {"SDR2x 09 observation from 0001 to 0012", kSdr2x,
         Narrow("09F1", {"0001", "0012"}, {"25.000", "95.0000", "123.4567"}, "KERB"),
         {{42, "1", 1}, {11, "12", 12}, {31, "25.000", 25}, {22, "95.0000", 95}, {21, "123.4567", 123.4567},
          {271, "KERB"}}},
        {"SDR2x 11 reduced observation", kSdr2x,
         Narrow("11F1", {"0001", "0012"}, {"123.4567", "24.500", "-1.250"}, "KERB"),
         {{42, "1", 1}, {11, "12", 12}, {21, "123.4567", 123.4567}, {32, "24.500", 24.5}, {233, "-1.250", -1.25},
          {271, "KERB"}}},
        {"SDR2x 15 instrument height in columns 69-78", kSdr2x, At("15NM0007", 69, "1.550     "),
         {{42, "7", 7}, {43, "1.550", 1.55}}},
        {"SDR2x 16 observation with target height", kSdr2x,
         Narrow("16F1", {"0001", "0012"}, {"25.000", "95.0000", "123.4567", "1.300"}, "KERB"),
         {{42, "1", 1}, {11, "12", 12}, {31, "25.000", 25}, {22, "95.0000", 95}, {21, "123.4567", 123.4567},
          {44, "1.300", 1.3}, {271, "KERB"}}},

        // SDR33: 16-character fields; recorders write ids right-aligned with zeros.
        {"SDR33 02 station", kSdr33,
         Wide("02TP", {"        00000031", "509.97000000", "937.27400000", "20.05300000", "1.50500000", "11"}),
         {{242, "31", 31}, {81, "509.97000000", 509.97}, {82, "937.27400000", 937.274}, {83, "20.05300000", 20.053},
          {43, "1.50500000", 1.505}, {271, "11", 11}}},
        {"SDR33 03 target height", kSdr33, "03NM1.60000000      ", {{999, ""}, {44, "1.60000000", 1.6}, {999, ""}}},
        {"SDR33 07 backsight", kSdr33, Wide("07TP", {"    00000001", "    00000002", "0.0000", "90.0000"}),
         {{42, "1", 1}, {11, "2", 2}, {221, "0.0000", 0}, {21, "90.0000", 90}, {999, ""}}},
        {"SDR33 08 point without code", kSdr33, Wide("08TP", {"        00000009", "510.504", "908.838", "19.699"}),
         {{11, "9", 9}, {81, "510.504", 510.504}, {82, "908.838", 908.838}, {83, "19.699", 19.699}, {271, ""}}},
        {"SDR33 09 observation", kSdr33, Wide("09F1", {"A1", "0B02", "25.000", "95.0000", "123.4567", "KERB"}),
         {{42, "A1"}, {11, "B02"}, {31, "25.000", 25}, {22, "95.0000", 95}, {21, "123.4567", 123.4567},
          {271, "KERB"}}},
        {"SDR33 09 without distance", kSdr33, Wide("09F1", {"1", "2", "", "95.0000", "123.4567"}),
         {{42, "1", 1}, {11, "2", 2}, {31, ""}, {22, "95.0000", 95}, {21, "123.4567", 123.4567}, {271, ""}}},
        {"SDR33 11 reduced observation", kSdr33, Wide("11F1", {"1", "12", "123.4567", "24.500", "-1.250", "KERB"}),
         {{42, "1", 1}, {11, "12", 12}, {21, "123.4567", 123.4567}, {32, "24.500", 24.5}, {233, "-1.250", -1.25},
          {271, "KERB"}}},
        {"SDR33 15 instrument height in columns 117-132", kSdr33, At(Wide("15NM", {"7"}), 117, "1.550"),
         {{42, "7", 7}, {43, "1.550", 1.55}}},
        {"SDR33 16 observation with target height", kSdr33,
         Wide("16F1", {"1", "12", "25.000", "95.0000", "123.4567", "1.300", "KERB"}),
         {{42, "1", 1}, {11, "12", 12}, {31, "25.000", 25}, {22, "95.0000", 95}, {21, "123.4567", 123.4567},
          {44, "1.300", 1.3}, {271, "KERB"}}},
        {"SDR33 05", kSdr33, Wide("05NM", {"1.5", "2.5"}), {{206, "1.5", 1.5}, {203, "2.5", 2.5}}},

        // The target height record ends no record in subtypes 2 and 3.
        {"subtype 2: 03 without the first 999", 2, "03NM1.600", {{44, "1.600", 1.6}, {999, ""}}},
        {"subtype 3: 03 without the first 999", 3, "03NM1.600", {{44, "1.600", 1.6}, {999, ""}}},

        // SC records, read in subtype 5 only.
        {"SC 57 target height", kSc, Wide("57NM", {"1.800"}), {{44, "1.800", 1.8}}},
        {"SC 59 from column 23", kSc, At("59NM", 23, Wide("", {"1", "2", "3", "4", "5", "6"})),
         {{631, "1", 1}, {632, "2", 2}, {633, "3", 3}, {634, "4", 4}, {635, "5", 5}, {636, "6", 6}}},
        {"SC 66 station position", kSc, Wide("66NM", {"S1", "45.5", "9.25", "210.000", "BASE"}),
         {{998, "1", 1}, {11, "S1"}, {581, "45.5", 45.5}, {582, "9.25", 9.25}, {583, "210.000", 210}, {71, "BASE"}}},
        {"SC 67 set-up row", kSc, Wide("67NM", {"S1", "1", "2", "3", "X"}),
         {{998, "2", 2}, {11, "S1"}, {681, "1", 1}, {682, "2", 2}, {683, "3", 3}, {71, "X"}}},
        {"SC 68 station position", kSc, Wide("68NM", {"S2", "45.5", "9.25", "210.000"}),
         {{998, "1", 1}, {11, "S2"}, {581, "45.5", 45.5}, {582, "9.25", 9.25}, {583, "210.000", 210}, {71, ""}}},
        {"SC 69 point", kSc, Wide("69NM", {"P5", "10.000", "20.000", "30.000", "WALL"}),
         {{11, "P5"}, {81, "10.000", 10}, {82, "20.000", 20}, {83, "30.000", 30}, {71, "WALL"}}},
        {"SC 70 station word first", kSc, Wide("70NM", {"P6", "S1", "60.0000", "40.000", "2.000", "EDGE"}),
         {{42, "S1"}, {11, "P6"}, {21, "60.0000", 60}, {32, "40.000", 40}, {33, "2.000", 2}, {71, "EDGE"}}},
        {"SC 73 point that is the station, without its zeros", kSc, Wide("73NM", {"        00000031"}),
         {{542, "31", 31}}},
        {"SC 77 target height and prism constant", kSc, Wide("77NM", {"1.300", "30"}),
         {{999, ""}, {44, "1.300", 1.3}, {30, "30", 30}}},
        {"SC C6 from column 8", kSc, At("C6NM", 8, "0.125"), {{684, "0.125", 0.125}}},
        {"SC D6 gives nothing", kSc, Wide("D6NM", {"1", "2"}), {}},
        {"SC D9 observation", kSc, Wide("D9NM", {"S1", "P7", "10.000", "99.0000", "70.0000", "TREE"}),
         {{42, "S1"}, {11, "P7"}, {31, "10.000", 10}, {22, "99.0000", 99}, {21, "70.0000", 70}, {71, "TREE"}}},
        {"SC E0 instrument height", kSc, Wide("E0NM", {"", "1.620"}), {{43, "1.620", 1.62}}},
        {"SC record outside subtype 5", kSdr33, Wide("69NM", {"P5", "10.000", "20.000", "30.000"}), {}},
        {"SC letter record outside subtype 5", kSdr33, Wide("D9NM", {"S1", "P7", "10.000"}), {}},
        {"SDR33 records in SC", kSc, Wide("09F1", {"1", "2", "3", "4", "5"}),
         {{42, "1", 1}, {11, "2", 2}, {31, "3", 3}, {22, "4", 4}, {21, "5", 5}, {271, ""}}},

        // Lines that give nothing, and where the columns start.
        {"computed record MC is skipped", kSdr33, Wide("09MC", {"1", "2", "3", "4", "5"}), {}},
        {"computed header is skipped", kSdr33, "00MCSDR33", {}},
        {"record without meaning", kSdr33, "10NMJOB3            121111", {}},
        {"note record", kSdr33, "13PCP.C. mm Applied:-30.000", {}},
        {"empty line", kSdr33, "", {}},
        {"start-of-text line", kSdr33, "\x02", {}},
        {"end-of-text line with check sum", kSdr33, "\x03" "58903", {}},
        {"one character", kSdr33, "9", {}},
        {"no record type", kSdr33, "x?abc", {}},
        {"columns count from the first character", kSdr33, "  \t" + Wide("08TP", {"1", "2", "3", "4"}),
         {{11, "1", 1}, {81, "2", 2}, {82, "3", 3}, {83, "4", 4}, {271, ""}}},
        {"an id of zeros is point 0, zeros after a letter stay", kSdr2x,
         Narrow("09F1", {"0000", "0A00"}, {"1", "2", "3"}),
         {{42, "0", 0}, {11, "A00"}, {31, "1", 1}, {22, "2", 2}, {21, "3", 3}, {271, ""}}},
        {"a blank id stays blank", kSdr2x, Narrow("09F1", {"    ", "0012"}, {"1", "2", "3"}),
         {{42, ""}, {11, "12", 12}, {31, "1", 1}, {22, "2", 2}, {21, "3", 3}, {271, ""}}},
        {"a trailer whose end-of-text mark was taken off is no header", kSdr33, "00012", {}},
        {"values with signs and exponents", kSdr33, Wide("08TP", {"1", "+2.5", "-3", "1e2"}),
         {{11, "1", 1}, {81, "+2.5", 2.5}, {82, "-3", -3}, {83, "1e2", 100}, {271, ""}}},
        {"padding of the last value cut off", kSdr33, Wide("08TP", {"1", "2", "3"}) + "4.5",
         {{11, "1", 1}, {81, "2", 2}, {82, "3", 3}, {83, "4.5", 4.5}, {271, ""}}},
    };
    // A reference to the static vector, so the rows are not copied on each call.
    return rows;
}

// Every row under a locale with a decimal point and one with a decimal comma alike.
TEST(SdrFormat, ReadsEveryRecordKind)
{
    // Both locales must give the same words, so parsing must not depend on the locale's decimal
    // separator.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        SCOPED_TRACE(locale.name().toStdString());
        for (const TLineRow& row : RecordRows())
            ExpectLine(row);
    }
}

TEST(SdrFormat, HeaderSetsVersionAngleUnitAndCoordinateOrder)
{
    struct THeaderRow
    {
        const char* name;
        int subtype;
        std::string header;
        int subtypeAfter;
        TFileAngleUnit unit;
        bool swap;
    };
    // This prefix is exactly 40 characters, so the first appended character is column 41 (angle
    // unit) and the fifth is column 45 (coordinate order). For "211121", column 41 is 2 (gon) and
    // column 45 is 2 (no swap); "111121" gives degrees, and "211111" gives northing first.
    const std::string units = "00NMSDR33 V04-04.02     00-000-00 00:00 ";
    // The header also fixes the subtype: SDR33 turns 0 into 1 and 2 into 3, SDR2x turns 1 into 0
    // and 3 into 2, SC gives 5, and 5 survives an SDR33 header.
    const THeaderRow rows[] = {
        {"SDR33 widens subtype 0", 0, units + "211121", 1, TFileAngleUnit::Gon, false},
        {"SDR33 widens subtype 2", 2, units + "211121", 3, TFileAngleUnit::Gon, false},
        {"SDR33 keeps subtype 5", 5, units + "211121", 5, TFileAngleUnit::Gon, false},
        {"SDR2x narrows subtype 1", 1, "00NMSDR20 V03-05        00-000-00 00:00 211121", 0, TFileAngleUnit::Gon, false},
        {"SDR2x narrows subtype 3", 3, "00NMSDR20 V03-05        00-000-00 00:00 211121", 2, TFileAngleUnit::Gon, false},
        {"SDR2x keeps subtype 2", 2, "00NMSDR20", 2, TFileAngleUnit::Gon, false},
        {"SC sets subtype 5", 0, "00NMSC V01-00           00-000-00 00:00 211121", 5, TFileAngleUnit::Gon, false},
        {"1 in column 41: degrees", 1, units + "111121", 1, TFileAngleUnit::Degrees, false},
        {"1 in column 45: northing first", 1, units + "211111", 1, TFileAngleUnit::Gon, true},
        {"3 in column 41: gon", 1, units + "311111", 1, TFileAngleUnit::Gon, true},
        {"columns after leading blanks", 0, "   " + units + "111111", 1, TFileAngleUnit::Degrees, true},
        {"short header: gon, no swap", 1, "00NM", 1, TFileAngleUnit::Gon, false},
    };
    for (const THeaderRow& row : rows) {
        SCOPED_TRACE(row.name);
        TAssemblySettings settings;
        // Settings start opposite to the expected result, so each assertion proves the header
        // wrote the value rather than leaving a default.
        settings.AngleUnit = row.unit == TFileAngleUnit::Gon ? TFileAngleUnit::Degrees : TFileAngleUnit::Gon;
        settings.AxisSwap = !row.swap;
        TSdrLineFormat format(row.subtype, settings);
        TDataWords words;
        format.ParseLine(row.header, words);
        // A header sets state only and gives no words.
        EXPECT_TRUE(words.Empty()) << test::DescribeWords(words);
        EXPECT_EQ(format.Subtype(), row.subtypeAfter);
        EXPECT_EQ(settings.AngleUnit, row.unit);
        EXPECT_EQ(settings.AxisSwap, row.swap);
    }

    // After the SDR33 header, the records of a data format of subtype 0 are read with 16 characters.
    TAssemblySettings settings;
    // The subtype change persists in the format object, so a later record is split into
    // 16-character fields although the format was built with subtype 0.
    TSdrLineFormat format(0, settings);
    TDataWords words;
    format.ParseLine(units + "211121", words);
    format.ParseLine(Wide("08TP", {"        00000009", "510.504", "908.838", "19.699", "11"}), words);
    test::ExpectWords(words, {{11, "9", 9}, {81, "510.504", 510.504}, {82, "908.838", 908.838}, {83, "19.699", 19.699},
                        {271, "11", 11}},
                "08 after the header");
}

// A record cut short gives the fields it has and is noted; a value that is not a number gives a word
// whose number is not valid (the frame notes the line). Neither ends the read: only control
// characters (binary data) do.
TEST(SdrFormat, ShortRecordsAreNotedValuesThatAreNotNumbersAreNotValid)
{
    const struct
    {
        std::string line;
        int subtype;
        const char* trouble;    // a part of the note or message; nullptr: none
        const char* notNumber;  // the text of a word whose number is not valid
    } rows[] = {
        {Wide("09F1", {"1", "2", "25.000", "95.0000"}), kSdr33,
         "record SDR \"09\" che finisce alla colonna 68, prima della colonna 69", nullptr},
        {Narrow("09F1", {"0001", "0002"}, {"25.000"}), kSdr2x, "che finisce alla colonna 22, prima della colonna 23",
         nullptr},
        {"02TP0001", kSdr2x, "prima della colonna 9", nullptr},
        {"03NM", kSdr33, "record SDR \"03\" che finisce alla colonna 4, prima della colonna 5", nullptr},
        {"15NM0007", kSdr2x, "prima della colonna 69", nullptr},
        {Wide("77NM", {"1.300"}), kSc, "prima della colonna 21", nullptr},
        {"C6NM", kSc, "prima della colonna 8", nullptr},
        {Wide("09F1", {"1", "2", "25,5", "95.0000", "123.4567"}), kSdr33, nullptr, "25,5"},
        {Wide("08TP", {"1", "12.3.4", "1", "1"}), kSdr33, nullptr, "12.3.4"},
        {Wide("08TP", {"1", "1e999", "1", "1"}), kSdr33, nullptr, "1e999"},
        {Wide("08TP", {"1", "nan", "1", "1"}), kSdr33, nullptr, "nan"},
        {Wide("08TP", {"1", "1", "+-1", "1"}), kSdr33, nullptr, "+-1"},
        {Narrow("02TP", {"0001"}, {"1", "2", "3", "abc"}), kSdr2x, nullptr, "abc"},
        {std::string("09\xfe\xff") + std::string(12, '\x80') + std::string(40, '\xfe'), kSdr33, "prima della colonna 69",
         "\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe"},
        {std::string("09\x01\xff") + std::string(60, '\x07'), kSdr33,
         "Riga SDR con il carattere di controllo \"\\x01\": non è un file di testo SDR", nullptr},
    };
    // Traced with the first 30 characters so long lines stay readable in the output.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line.substr(0, 30));
        const TParsed parsed = Parse(row.line, row.subtype);
        // A substring match, so only the fixed part of the message is pinned.
        if (row.trouble)
            EXPECT_NE(parsed.Trouble.find(row.trouble), std::string::npos) << parsed.Trouble;
        else
            EXPECT_EQ(parsed.Trouble, "");
        // Every word whose text matches must have an invalid number, and at least one must exist.
        if (row.notNumber) {
            bool found = false;
            for (int i = 0; i < parsed.Words.Count(); ++i)
                if (parsed.Words[i].Text == row.notNumber) {
                    found = true;
                    EXPECT_FALSE(parsed.Words[i].Number.Valid);
                }
            EXPECT_TRUE(found);
        }
    }
    // Under a comma locale a comma is still no decimal separator in the file.
    test::TScopedDefaultLocale comma(test::kCommaLocale);
    const TParsed parsed = Parse(Wide("08TP", {"1", "2,5", "1", "1"}), kSdr33);
    ASSERT_GE(parsed.Words.Count(), 2);
    // The text is kept as written, so the comma is not turned into a point.
    EXPECT_EQ(parsed.Words[1].Text, "2,5");
    EXPECT_FALSE(parsed.Words[1].Number.Valid);
}

// Valid lines with random bytes written over them give words, the damaged ones noted, in every
// subtype; only a line of control characters (binary data) ends the read.
TEST(SdrFormat, DamagedLinesNeverCrash)
{
    // One wide observation, one narrow station, one SC record and a header, so damage also lands
    // on a header that changes the shared settings.
    const std::string lines[] = {
        Wide("09F1", {"1", "2", "25.000", "95.0000", "123.4567", "KERB"}),
        Narrow("02TP", {"0001"}, {"500.000", "600.000", "50.000", "1.450"}, "STN"),
        Wide("70NM", {"P6", "S1", "60.0000", "40.000", "2.000", "EDGE"}),
        "00NMSDR33 V04-04.02     00-000-00 00:00 211121",
    };
    // A fixed seed makes every run damage the same lines in the same way.
    std::mt19937 random(20240612);
    int noted = 0;
    // Settings are shared across all iterations, so a damaged header may leave odd values for
    // later lines. The reader must cope with those too.
    TAssemblySettings settings;
    TDataWords words;
    for (int i = 0; i < 8000; ++i) {
        // i % 6 and i % 4 repeat every 12 iterations, so each line is read in each of the six
        // subtypes.
        TSdrLineFormat format(i % 6, settings);
        std::string line = lines[i % 4];
        // One to four bytes are overwritten at random places: k runs from its start value down to
        // 0.
        for (int k = static_cast<int>(random() % 4); k >= 0; --k)
            line[random() % line.size()] = static_cast<char>(random());
        // About one line in eight is cut to a random shorter length, possibly empty.
        line.resize(random() % 8 == 0 ? random() % line.size() : line.size());
        words.Clear();
        try {
            format.ParseLine(line, words);
            // Counts lines the format noted but did not reject.
            noted += words.Trouble() != TLineTrouble::None;
        } catch (const TRecorderFileError&) {
            // An exception is only acceptable when the line holds a control character other than
            // tab.
            EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < ' ' && c != '\t'; }))
                << "only binary data ends the read";
        }
    }
    // With 8000 lines, many of them cut short, more than 200 must have been noted.
    EXPECT_GT(noted, 200) << "records cut short";
}

TEST(SdrFormat, IsRegisteredAsType7AndReadsLinesFromTheFile)
{
    TAssemblySettings settings;
    const TLineFormatEntry* entry = FindLineFormat(7);
    ASSERT_NE(entry, nullptr);
    // The subtype in the setup reaches the format unchanged: 3 here.
    const std::unique_ptr<TLineFormat> format = entry->MakeReader({7, 3, QString()}, settings);
    const auto* sdr = dynamic_cast<const TSdrLineFormat*>(format.get());
    ASSERT_NE(sdr, nullptr);
    EXPECT_EQ(sdr->Subtype(), 3);

    // The SDR20 header narrows subtype 3 to 2. In subtype 2 the 03 record then gives the target
    // height and 999, without a leading 999.
    TLineSource source = TLineSource::FromBytes("00NMSDR20\r\n03NM1.5\r\n");
    TDataWords words;
    ASSERT_TRUE(format->ReadWords(source, words));
    EXPECT_TRUE(words.Empty());
    EXPECT_EQ(sdr->Subtype(), 2);
    ASSERT_TRUE(format->ReadWords(source, words));
    test::ExpectWords(words, {{44, "1.5", 1.5}, {999, ""}}, "line 2");
    words.Clear();
    // The source is exhausted after two lines, so a third read returns false.
    EXPECT_FALSE(format->ReadWords(source, words));
}

// ---- Files read end to end ----

// Data formats 70 to 75: SDR subtypes 0 to 5.
std::vector<ovs::TMessageEntry> SdrFormats()
{
    std::vector<ovs::TMessageEntry> entries;
    for (int subtype = 0; subtype <= 5; ++subtype) {
        // Formats the id as three digits, the name left-aligned in 35 columns (negative field
        // width), then type 07 and a two-digit subtype. For subtype 2 the line begins "072 SDR
        // sottotipo 2", followed by padding and then "07 02 1 0 *.sdr".
        const QString line = QStringLiteral("%1 %2 07 %3 1 0 *.sdr")
                                 .arg(70 + subtype, 3, 10, QLatin1Char('0'))
                                 .arg(QStringLiteral("SDR sottotipo %1").arg(subtype), -35)
                                 .arg(subtype, 2, 10, QLatin1Char('0'));
        entries.push_back({10, subtype + 1, line, QStringLiteral("test")});
    }
    entries.push_back({19, 6, QStringLiteral("Errore durante la lettura del file"), QStringLiteral("test")});
    return entries;
}

using TValue = std::optional<double>;

struct TMeasureRow
{
    std::string station;
    std::string point;
    std::string code;
    TValue hz, v, sd, hd, dh, th, ih;
    std::string description = {};  // checked when not empty
};

struct TPointRow
{
    std::string station;
    std::string point;
    std::string code;
    double x, y;
    TValue z;
};

// The count is asserted first, so rows are compared only when both lists have the same length.
void ExpectMeasures(const TFieldBook& book, const std::vector<TMeasureRow>& rows)
{
    ASSERT_EQ(book.Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < book.Count(); ++i) {
        SCOPED_TRACE("measure " + std::to_string(i));
        const TMeasureRow& want = rows[static_cast<std::size_t>(i)];
        const TFieldBookRec& row = book.Row(i);
        // Names and codes are compared trimmed, so field padding is ignored.
        EXPECT_EQ(Trimmed(row.StationName.View()), want.station);
        EXPECT_EQ(Trimmed(row.PointName.View()), want.point);
        EXPECT_EQ(Trimmed(row.Code.View()), want.code);
        ExpectValue(row.Hz, want.hz, "Hz");
        ExpectValue(row.V, want.v, "V");
        ExpectValue(row.SlopeDist, want.sd, "slope distance");
        ExpectValue(row.HorizDist, want.hd, "horizontal distance");
        ExpectValue(row.HeightDiff, want.dh, "height difference");
        ExpectValue(row.TargetHeight, want.th, "target height");
        ExpectValue(row.InstrumentHeight, want.ih, "instrument height");
        if (!want.description.empty()) {
            EXPECT_EQ(Trimmed(row.Description.View()), want.description);
        }
    }
}

// HasZ must match the expectation, and Z is compared only when both sides have one.
void ExpectPoints(const TCoord& coord, const std::vector<TPointRow>& rows)
{
    ASSERT_EQ(coord.Count(), static_cast<int>(rows.size()));
    for (int i = 0; i < coord.Count(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const TPointRow& want = rows[static_cast<std::size_t>(i)];
        const TCoordRec& row = coord.Row(i);
        EXPECT_EQ(Trimmed(row.StationName.View()), want.station);
        EXPECT_EQ(Trimmed(row.PointName.View()), want.point);
        EXPECT_EQ(Trimmed(row.Code.View()), want.code);
        EXPECT_NEAR(row.Point.X, want.x, 1e-9);
        EXPECT_NEAR(row.Point.Y, want.y, 1e-9);
        EXPECT_EQ(row.Point.HasZ, want.z.has_value());
        if (want.z && row.Point.HasZ) {
            EXPECT_NEAR(row.Point.Z, *want.z, 1e-9);
        }
    }
}

class SdrFilesTest : public ::testing::Test
{
protected:
    // The format id 70 + subtype picks one of the entries SdrFormats installs. The file comes from
    // the sdr folder of the test data.
    bool Read(const char* file, int subtype, int& measures, int& points)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = 70 + subtype;
        return ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/sdr/") + QLatin1String(file), recorders,
                                measures, points);
    }

    test::TInstalledMessages mMessages{SdrFormats()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

struct TFileCase
{
    const char* file;
    int subtype;  // of the data format; the header may correct it
    std::vector<TMeasureRow> measures;
    std::vector<TPointRow> points;
};

// Every file must read without a notice, and the returned counts must equal the rows stored.
TEST_F(SdrFilesTest, ReadsIntoTheExpectedRows)
{
    const TFileCase cases[] = {
        // The SDR33 header switches subtype 0 to 16-character fields; the computed record 09MC is
        // skipped; 03 ends the station record before it sets the target height.
        {"sdr33_header_corrects_subtype.sdr", 0,
         {{"1", "12", "KERB", 123.4567, 95.0, 25.0, {}, {}, 1.6, 1.5}},
         {{"", "1", "STN", 1000, 2000, 100}, {"1", "12", "KERB", 1010, 2020, 101}}},
        // Degrees become gon. A backsight measured again gives one row; one followed by another point
        // is stored first as the backsight, and the next observation's code tells it follows one.
        {"sdr2x_degrees_backsight.sdr", 0,
         {{"1", "2", "FENCE", 100.0, 100.0, 50.0, {}, {}, {}, 1.45},
          {"1", "2", "FENCE", 100.0, {}, {}, {}, {}, {}, 1.45, "BACKSIGHT POINT"},
          {"1", "3", "98.TREE", 200.0, 100.0, 30.0, {}, {}, {}, 1.45}},
         {{"", "1", "STN", 500, 600, 50}}},
        // SC: the prism constant of 30 mm lengthens every later slope distance by 0.030 m.
        {"sc_prism_constant.sdr", 1,
         {{"S1", "P5", "WALL", 50.0, 100.0, 100.030, {}, {}, 1.3, {}},
          {"S1", "P6", "EDGE", 60.0, {}, {}, 40.0, 2.0, 1.8, {}},
          {"S1", "P7", "", 70.0, 99.0, 10.030, {}, {}, 1.8, {}}},
         {{"S1", "P5", "WALL", 10, 20, 30}}},
        // Northing first: easting and northing change places; FD gives a station point.
        {"sdr33_northing_first.sdr", 1, {}, {{"", "100", "ST", 3000, 5000, 12}, {"", "101", "", 3020, 5010, {}}}},
        // A file sent over the serial line: STX in front, ETX and its checksum behind. The trailer is no
        // header: the last observation, stored at the end of the file, keeps the file's degrees.
        {"sdr33_framed_degrees.sdr", 1,
         {{"1", "12", "KERB", 50.0, 100.0, 25.0, {}, {}, {}, {}}, {"1", "13", "WALL", 100.0, 88.888888888888886, 30.0,
          {}, {}, {}, {}}},
         {}},
    };
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Both tables are emptied so each file's rows are checked alone.
        mTables.FieldBook().Items.clear();
        mTables.Coord().Items.clear();
        int measures = -1;
        int points = -1;
        ASSERT_TRUE(Read(c.file, c.subtype, measures, points));
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        EXPECT_EQ(measures, static_cast<int>(c.measures.size()));
        EXPECT_EQ(points, static_cast<int>(c.points.size()));
        ExpectMeasures(mTables.FieldBook(), c.measures);
        ExpectPoints(mTables.Coord(), c.points);
    }
}

// A damaged line does not end the read: the user learns its line and why once the file is read. Binary
// data ends it: what was read before stays.
TEST_F(SdrFilesTest, DamagedLinesAreReportedAndBinaryDataEndsTheRead)
{
    // whole tells whether the read returned true. reason is part of the single notice shown after
    // the read, and measures is the number of rows kept.
    const struct
    {
        const char* file;
        bool whole;
        const char* reason;
        int measures;
    } files[] = {
        {"sdr33_short_line.sdr", true, "riga 3: record SDR \"09\" che finisce alla colonna 52, prima della colonna 53",
         2},
        {"sdr33_value_not_a_number.sdr", true, "riga 3: \"25,5x\" non è un numero", 2},
        {"binary_garbage.sdr", false, "Riga 3: Riga SDR con il carattere di controllo", 1},
    };
    for (const auto& row : files) {
        SCOPED_TRACE(row.file);
        mTables.FieldBook().Items.clear();
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        // A damaged line still lets the read succeed. Binary data makes it return false, but it
        // keeps what came before.
        EXPECT_EQ(Read(row.file, 1, measures, points), row.whole);
        // Damage is reported once after the file, not once per line.
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_TRUE(mNotices.Notices().front().text.contains(QString::fromUtf8(row.reason)))
            << mNotices.Notices().front().text.toStdString();
        EXPECT_EQ(measures, row.measures);
        ASSERT_EQ(mTables.FieldBook().Count(), row.measures);
        // In every file the first stored measure is to point 12, so rows read before the damage or
        // the binary line are kept.
        EXPECT_EQ(Trimmed(mTables.FieldBook().Row(0).PointName.View()), "12");
    }
}

// ---- The real file ----

constexpr int kShippedSdr33Format = 3;  // "Kalvix SDR 33" of the shipped data-format table: type 7, subtype 0

// Uses the shipped program's data-format table instead of one built for the test.
class SdrSampleFileTest : public ::testing::Test
{
protected:
    test::TShippedProgram mProgram;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// A Sokkia SDR33 file: a header in gon with northing first, the station 31 with its coordinates, a
// target height and twelve coordinate records; no observations.
TEST_F(SdrSampleFileTest, Sdr33StationAndCoordinates)
{
    // Id 3 of the shipped table, so the type and subtype come from that table rather than from the
    // test.
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = kShippedSdr33Format;
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadRecorderFile(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/sokkia_sdr33.sdr"), recorders, measures,
                                 points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(measures, 0);
    EXPECT_EQ(mTables.FieldBook().Count(), 0);
    // Thirteen points: the station of the 02 record plus twelve 08 records.
    ASSERT_EQ(points, 13);
    ASSERT_EQ(mTables.Coord().Count(), 13);

    // 02TP        00000031509.97000000    937.27400000    20.05300000     1.50500000      11
    // 08TP        00000009510.50400000    908.83800000    19.69900000     11
    // 08TP        00000020506.79700000    915.51400000    19.55600000     11
    // Northing is written first (column 45 of the header is 1): easting 937.274, northing 509.970.
    const TPointRow expected[] = {
        {"", "31", "11", 937.274, 509.970, 20.053},
        {"", "9", "11", 908.838, 510.504, 19.699},
        {"", "20", "11", 915.514, 506.797, 19.556},
    };
    // Checks the station row, the first 08 point and the last one.
    const int rows[] = {0, 1, 12};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].point);
        const TCoordRec& row = mTables.Coord().Row(rows[i]);
        EXPECT_EQ(Trimmed(row.PointName.View()), expected[i].point);
        EXPECT_EQ(Trimmed(row.StationName.View()), expected[i].station);
        EXPECT_EQ(Trimmed(row.Code.View()), expected[i].code);
        EXPECT_NEAR(row.Point.X, expected[i].x, 1e-9);
        EXPECT_NEAR(row.Point.Y, expected[i].y, 1e-9);
        ASSERT_TRUE(row.Point.HasZ);
        EXPECT_NEAR(row.Point.Z, *expected[i].z, 1e-9);
    }
    // After the station, row i holds point i + 8. For example, row 12 is point 20, which matches
    // the last expected row.
    for (int i = 1; i < 13; ++i)
        EXPECT_EQ(Trimmed(mTables.Coord().Row(i).PointName.View()), std::to_string(i + 8)) << "row " << i;
}

}  // namespace
}  // namespace pelmora
