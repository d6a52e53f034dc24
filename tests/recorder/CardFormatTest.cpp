// Cards (format type 2) and bar records (format types 6 and 11): the words of every record kind,
// cards over several lines, records cut short by the end of the file, damaged lines, the subtype of
// "mm2.fmt", and small files of our own read end to end into the field book and the coordinate table.

#include "recorder/CardFormat.h"

#include "model/SurveyRecords.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"
#include "WordExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>

namespace pelmora {
namespace {

using test::ExpectValue;
using test::Trimmed;

// ---- Building lines ----

struct TCardText
{
    // Text of the field; text longer than Width is kept whole, never cut.
    std::string_view Text;
    // Least width of the field: shorter text is padded with blanks up to it.
    std::size_t Width;
};

// A card: its record type, then each field behind one blank, padded to its width.
std::string Card(std::string_view type, std::initializer_list<TCardText> fields)
{
    // An empty type gives a continuation line, which then starts with the blank put before its
    // first field.
    std::string line(type);
    for (const TCardText& field : fields) {
        std::string text(field.Text);
        // Padding goes to the larger of Width and the text length, so "S1" at width 12 becomes
        // "S1" plus 10 blanks, while "123.4567" at width 5 stays 8 characters.
        text.resize(std::max(field.Width, text.size()), ' ');
        // One blank before each field, so Card("3", {{"12", 12}}) gives "3 12" followed by 10
        // blanks, 14 characters in all.
        line += ' ' + text;
    }
    // No line end here; Lines adds CR LF when the card is put into a file.
    return line;
}

// A card of record type 3 of the built-in layout of subtype 1: point, code, three values, target height.
std::string DetailCard(std::string_view point, std::string_view code, std::string_view hz, std::string_view v,
                       std::string_view slope, std::string_view height)
{
    // Widths 12, 12, 8, 8, 8 and 5, each behind one blank, make every detail card 1 + 13 + 13 + 9
    // + 9 + 9 + 6 = 60 characters whatever the texts, as long as none is longer than its width.
    return Card("3", {{point, 12}, {code, 12}, {hz, 8}, {v, 8}, {slope, 8}, {height, 5}});
}

// ASCII group separator (29), the field separator of format type 11 records.
constexpr char kGs = 29;

// A record of format type 11: its name, then the fields, each behind a group separator.
std::string OneLine(std::string_view name, std::initializer_list<std::string_view> fields)
{
    // The name gets no separator after it; each field brings its own in front, so OneLine("S|",
    // {"S1"}) is "S|", GS, "S1", and OneLine("S|", {}) is just "S|".
    std::string line(name);
    for (const std::string_view field : fields)
        line += kGs + std::string(field);
    // No line end is added; ParseLine gets the line bare, and Lines adds CR LF for whole files.
    return line;
}

// Lines ended with CR LF.
QByteArray Lines(std::initializer_list<std::string_view> lines)
{
    // An empty list gives an empty array, and the last line also ends with CR LF.
    QByteArray bytes;
    for (const std::string_view line : lines)
        bytes += QByteArray(line.data(), static_cast<qsizetype>(line.size())) + "\r\n";
    return bytes;
}

// ---- Words ----

using TWant = test::TWantWord;
using TWantWords = std::vector<TWant>;

// A file read call by call: each call must give the words of its entry, and the file must end after.
struct TFileRow
{
    // Used in every failure message together with the number of the call.
    const char* name;
    // Passed to MakeFormat as the subtype of the reader.
    int subtype;
    // The whole file, line ends included.
    QByteArray bytes;
    // One list of words for each ReadWords call in order; an empty list means the call must return
    // true yet give no words.
    std::vector<TWantWords> calls;
};

// Reads the file once for each listed call, comparing the words of each call alone, then demands
// one more call that returns false with no words and every byte consumed; a TRecorderFileError is
// turned into a failure of this row only.
void ExpectCalls(TLineFormat& format, const TFileRow& row)
{
    TLineSource source = TLineSource::FromBytes(row.bytes);
    TDataWords words;
    try {
        for (std::size_t call = 0; call < row.calls.size(); ++call) {
            // Cleared before each call so a call's words are compared without those of the calls
            // before.
            words.Clear();
            const std::string where = std::string(row.name) + ", call " + std::to_string(call + 1);
            // ASSERT returns from ExpectCalls only, so a file that ends early stops this row while
            // the caller's loop goes on to the next.
            ASSERT_TRUE(format.ReadWords(source, words)) << where << ": the file ended early";
            test::ExpectWords(words, row.calls[call], where);
        }
        words.Clear();
        // After the last listed record the reader must report the end rather than give one more
        // empty record.
        EXPECT_FALSE(format.ReadWords(source, words)) << row.name << ": the file goes on";
        EXPECT_TRUE(words.Empty()) << row.name;
        // The source must have read to the very end, trailing CR LF included, so no bytes are left
        // unread behind the last record.
        EXPECT_EQ(source.Consumed(), row.bytes.size()) << row.name;
    } catch (const TRecorderFileError& error) {
        // ADD_FAILURE records the error without aborting, so the other rows still run.
        ADD_FAILURE() << row.name << ": " << error.what();
    }
}

// Looks up the registry entry of the format type and lets it build the reader; a type with no
// entry throws TRecorderFileError, and the default empty folder means no layout or subtype file is
// looked for.
std::unique_ptr<TLineFormat> MakeFormat(int formatType, int subtype, const QString& folder = {})
{
    // Default assembly settings; the tests here do not depend on any of them.
    TAssemblySettings settings;
    const TLineFormatEntry* entry = FindLineFormat(formatType);
    if (!entry)
        throw TRecorderFileError("no reader");
    return entry->MakeReader({formatType, subtype, folder}, settings);
}

// ---- Cards ----

const TWantWords kDetailWords = {{11, "12", 12}, {271, "KERB"}, {21, "123.4567", 123.4567}, {22, "98.7654", 98.7654},
                                 {31, "45.678", 45.678}, {44, "1.500", 1.5}};

// Built once on first call and kept for every later call; the readers are built per row, so
// sharing the rows is enough.
const std::vector<TFileRow>& CardRows()
{
    // In "card split over two lines" the first line holds point, code and Hz, and the next two
    // start with the blank that Card("") puts before the first field; the three together give the
    // same six words as one detail card.
    static const std::vector<TFileRow> rows = {
        // Built-in layout of subtype 1: type 1 is not read, type 2 a station, type 3 an observation.
        {"kind 0: no words", 1, Lines({Card("1", {{"PROG1", 5}})}), {{}}},
        {"station card, code field dropped", 1, Lines({Card("2", {{"S1", 12}, {"STAZ", 12}, {"1.550", 5}})}),
         {{{42, "S1"}, {43, "1.550", 1.55}}}},
        {"detail card", 1, Lines({DetailCard("12", "KERB", "123.4567", "98.7654", "45.678", "1.500")}),
         {kDetailWords}},
        {"a leading blank is the same card", 1,
         Lines({" " + DetailCard("12", "KERB", "123.4567", "98.7654", "45.678", "1.500")}), {kDetailWords}},
        {"fields are left-trimmed", 1, Lines({Card("3", {{"  12", 12}, {" KERB", 12}, {" 1.5", 8}})}),
         {{{11, "12", 12}, {271, "KERB"}, {21, "1.5", 1.5}}}},
        {"blank value: word without number", 1, Lines({DetailCard("12", "", "", "98.7654", "45.678", "1.500")}),
         {{{11, "12", 12}, {271, ""}, {21, ""}, {22, "98.7654", 98.7654}, {31, "45.678", 45.678},
           {44, "1.500", 1.5}}}},
        {"card split over two lines", 1,
         Lines({Card("3", {{"12", 12}, {"KERB", 12}, {"123.4567", 8}}), Card("", {{"98.7654", 8}, {"45.678", 8}}),
                Card("", {{"1.500", 5}})}),
         {kDetailWords}},
        {"the last field cut by the line end", 1, Lines({Card("2", {{"S1", 12}, {"STAZ", 12}}) + " 1.5"}),
         {{{42, "S1"}, {43, "1.5", 1.5}}}},
        {"card cut short by the end of the file", 1, Lines({Card("3", {{"12", 12}, {"KERB", 12}, {"123.4567", 8}})}),
         {{{11, "12", 12}, {271, "KERB"}, {21, "123.4567", 123.4567}}}},
        {"an EOF line is no continuation", 1,
         Lines({Card("3", {{"12", 12}, {"KERB", 12}, {"123.4567", 8}}), "EOF"}),
         {{{11, "12", 12}, {271, "KERB"}, {21, "123.4567", 123.4567}}}},
        {"only a line EOF alone gives nothing", 1,
         Lines({"EOF", " EOF\t", DetailCard("TEOFILO", "GEOF", "1", "2", "3", "4"), "  end EOF here"}),
         {{}, {}, {{11, "TEOFILO"}, {271, "GEOF"}, {21, "1", 1}, {22, "2", 2}, {31, "3", 3}, {44, "4", 4}}, {}}},
        {"a card holding EOF goes on over the next line", 1,
         Lines({Card("3", {{"12", 12}, {"EOF", 12}, {"123.4567", 8}}), Card("", {{"98.7654", 8}, {"45.678", 8}}),
                Card("", {{"1.500", 5}})}),
         {{{11, "12", 12}, {271, "EOF"}, {21, "123.4567", 123.4567}, {22, "98.7654", 98.7654},
           {31, "45.678", 45.678}, {44, "1.500", 1.5}}}},
        {"record types without layout", 1,
         Lines({Card("4", {{"12", 12}}), Card("0", {{"12", 12}}), Card("X", {{"12", 12}}), "", "-1 12"}),
         {{}, {}, {}, {}, {}}},
        {"two digits: the blank put in front leaves the first as the record type", 1,
         Lines({Card("32", {{"12", 12}})}), {{{11, "12", 12}, {271, ""}}}},
        {"CR-only line ends", 1, QByteArray("2 S1           X            1.5\r3 7\r"),
         {{{42, "S1"}, {43, "1.5", 1.5}}, {{11, "7", 7}}}},

        // Built-in layout of subtype 0: type 1 has only dropped fields, type 2 is station and observation.
        {"subtype 0: information card", 0, Lines({Card("1", {{"JOB", 12}, {"ME", 12}, {"010124", 8}, {"0800", 5}})}),
         {{}}},
        {"subtype 0: survey card", 0,
         Lines({Card("2", {{"S1", 5}, {"1.55", 5}, {"12", 5}, {"123.4567", 8}, {"30.000", 8}, {"-1.250", 8},
                           {"1.30", 5}, {"NOTE", 12}})}),
         {{{42, "S1"}, {43, "1.55", 1.55}, {11, "12", 12}, {21, "123.4567", 123.4567}, {32, "30.000", 30},
           {33, "-1.250", -1.25}, {44, "1.30", 1.3}, {71, "NOTE"}}}},
    };
    return rows;
}

// Every row runs under both the point and the comma locale with the same expected numbers, so the
// reader's numbers must not follow the default locale's decimal separator.
TEST(CardFormat, ReadsCardsByTheBuiltInLayouts)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        // The default locale is restored when each loop turn ends.
        test::TScopedDefaultLocale scopedLocale(locale);
        SCOPED_TRACE(locale.name().toStdString());
        // A new reader for every row, so nothing read in one file is carried into the next.
        for (const TFileRow& row : CardRows())
            ExpectCalls(*MakeFormat(2, row.subtype), row);
    }
}

// A layout file in the program folder replaces the built-in layout of subtype 1: there record type
// 1 gives no words, here the line "1 P1   abc 12.500" gives the point and a value at index 31, and
// "abc" gives no word.
TEST(CardFormat, FollowsTheLayoutFileOfTheProgramFolder)
{
    // The temporary folder is removed with its files when the test ends.
    test::TTempFolder folder;
    folder.Write("psionkrn.fmt",
                 "1\n"
                 "1,3,4,MISURA\n"
                 "2,4,PUNTO,6,3,IGNOTO,36,6,DIST\n");
    // The row's subtype is not used by ExpectCalls; the reader gets subtype 1 and the folder from
    // the call below.
    const TFileRow row{"layout of the file", 1, Lines({"1 P1   abc 12.500"}), {{{11, "P1"}, {31, "12.500", 12.5}}}};
    // Passing the folder path is what makes the reader find psionkrn.fmt.
    ExpectCalls(*MakeFormat(2, 1, folder.Path()), row);
}

// ---- Format type 6: one field per line ----

const std::vector<TFileRow>& FieldPerLineRows()
{
    // Each record starts with a name line whose first two characters choose the kind, and each of
    // its fields follows on a line of its own; an S| record takes three lines as words and skips
    // six more, so the "P|" on its eleventh line starts the next record.
    static const std::vector<TFileRow> rows = {
        {"P| record", 0, Lines({"P|", "12", "KERB", "1.5", "123.4567", "99.8765", "45.678"}),
         {{{11, "12", 12}, {71, "KERB"}, {44, "1.5", 1.5}, {21, "123.4567", 123.4567}, {22, "99.8765", 99.8765},
           {31, "45.678", 45.678}}}},
        {"S| record: three words, six lines skipped", 0,
         Lines({"S|", " S1 ", "STAZ", "1.550", "4", "5", "6", "7", "8", "9", "P|", "1", "", "", "", "", ""}),
         {{{42, "S1"}, {71, "STAZ"}, {43, "1.550", 1.55}},
          {{11, "1", 1}, {71, ""}, {44, ""}, {21, ""}, {22, ""}, {31, ""}}}},
        {"R| subtype 0: height difference first", 0, Lines({"R|", "13", "WALL", "1.3", "200", "-1.25", "30"}),
         {{{11, "13", 13}, {71, "WALL"}, {44, "1.3", 1.3}, {21, "200", 200}, {33, "-1.25", -1.25},
           {32, "30", 30}}}},
        {"R| subtype 1: horizontal distance first", 1, Lines({"R|", "13", "WALL", "1.3", "200", "30", "-1.25"}),
         {{{11, "13", 13}, {71, "WALL"}, {44, "1.3", 1.3}, {21, "200", 200}, {32, "30", 30},
           {33, "-1.25", -1.25}}}},
        {"L| skips four lines", 0, Lines({"L|", "P|", "x", "y", "z", "S|x", "S1", "", "", "", "", "", "", "", ""}),
         {{}, {{42, "S1"}, {71, ""}, {43, ""}}}},
        {"the name is the first two characters", 0, Lines({"P|12", "12", "", "", "", "", ""}),
         {{{11, "12", 12}, {71, ""}, {44, ""}, {21, ""}, {22, ""}, {31, ""}}}},
        {"other lines: no words and nothing skipped", 0, Lines({"C|", " P|", "T|", "", "X"}), {{}, {}, {}, {}, {}}},
        {"record cut short by the end of the file", 0, Lines({"P|", "12", "KERB"}),
         {{{11, "12", 12}, {71, "KERB"}}}},
        {"name line without line end at the end", 0, QByteArray("S|"), {{}}},
    };
    return rows;
}

// The reader is built directly rather than through the registry, so the row's subtype is used as
// it is and no mm2.fmt is looked for.
TEST(BarFormat, ReadsFieldPerLineRecords)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        SCOPED_TRACE(locale.name().toStdString());
        for (const TFileRow& row : FieldPerLineRows()) {
            // Type 6 selects field-per-line records; a new reader for each row.
            TBarLineFormat format(6, row.subtype);
            ExpectCalls(format, row);
        }
    }
}

// ---- Format type 11: one record per line ----

struct TLineRow
{
    // Reported with the failures of its row.
    const char* name;
    // Passed to the reader of type 11 as its subtype.
    int subtype;
    // One record without its line end, as ParseLine gets it.
    std::string line;
    // The words expected from ParseLine; an empty list means the line gives nothing.
    TWantWords words;
};

// In the row without the first separator the line is "P|12" then GS and the rest: the first two
// characters name the record and the field count is unchanged, so the name needs no separator
// behind it.
const std::vector<TLineRow>& OneLineRows()
{
    static const std::vector<TLineRow> rows = {
        {"S| record", 0, OneLine("S|", {"S1", "STAZ", "1.550"}), {{42, "S1"}, {71, "STAZ"}, {43, "1.550", 1.55}}},
        {"C| record: northing, then easting", 0, OneLine("C|", {"100", "PAL", "1.3", "5000.5", "1000.25", "250"}),
         {{11, "100", 100}, {71, "PAL"}, {44, "1.3", 1.3}, {82, "5000.5", 5000.5}, {81, "1000.25", 1000.25},
          {83, "250", 250}}},
        {"P| record without the first separator", 0,
         "P|" + OneLine("12", {"KERB", "1.5", "123.4567", "99.8765", "45.678"}),
         {{11, "12", 12}, {71, "KERB"}, {44, "1.5", 1.5}, {21, "123.4567", 123.4567}, {22, "99.8765", 99.8765},
          {31, "45.678", 45.678}}},
        {"R| subtype 0", 0, OneLine("R|", {"13", "W", "1.3", "200", "-1.25", "30"}),
         {{11, "13", 13}, {71, "W"}, {44, "1.3", 1.3}, {21, "200", 200}, {33, "-1.25", -1.25}, {32, "30", 30}}},
        {"R| subtype 2", 2, OneLine("R|", {"13", "W", "1.3", "200", "30", "-1.25"}),
         {{11, "13", 13}, {71, "W"}, {44, "1.3", 1.3}, {21, "200", 200}, {32, "30", 30}, {33, "-1.25", -1.25}}},
        {"fields trimmed, blank ones kept, extra ones dropped", 0, OneLine("S|", {" S1 ", "", "", "more", "x"}),
         {{42, "S1"}, {71, ""}, {43, ""}}},
        {"values with signs and exponents", 0, OneLine("C|", {"1", "", "+1.5", "-2", "1e2", "+.5"}),
         {{11, "1", 1}, {71, ""}, {44, "+1.5", 1.5}, {82, "-2", -2}, {81, "1e2", 100}, {83, "+.5", 0.5}}},
        {"L| gives nothing", 0, OneLine("L|", {"x"}), {}},
        {"unknown record", 0, OneLine("X|", {"1", "2", "3"}), {}},
        {"blank line", 0, "", {}},
        {"one character", 0, "S", {}},
    };
    return rows;
}

// Calls ParseLine on one bare line with no LineSource, checking the parsing of type 11 apart from
// the splitting into lines.
TEST(BarFormat, ReadsOneLineRecords)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        SCOPED_TRACE(locale.name().toStdString());
        for (const TLineRow& row : OneLineRows()) {
            TBarLineFormat format(11, row.subtype);
            TDataWords words;
            try {
                // A new word list for each row, so ExpectWords sees only the words of this line.
                format.ParseLine(row.line, words);
                test::ExpectWords(words, row.words, row.name);
            } catch (const TRecorderFileError& error) {
                // A throw fails only this row; the loop goes on with the others.
                ADD_FAILURE() << row.name << ": " << error.what();
            }
        }
    }
}

// ---- Refusals ----

// What a file gives: its words and the troubles noted on its lines.
struct TReadResult
{
    // The words of every call, in order.
    std::vector<TDataWord> Words;
    // The trouble reasons of every call joined without separator, so a search finds a note
    // whichever call gave it.
    std::string Notes;
};

// Builds the reader with subtype 1 and no folder, then calls ReadWords until it returns false,
// collecting after each call.
TReadResult ReadWithNotes(int formatType, const QByteArray& bytes)
{
    const std::unique_ptr<TLineFormat> format = MakeFormat(formatType, 1);
    TLineSource source = TLineSource::FromBytes(bytes);
    TDataWords words;
    TReadResult result;
    while (format->ReadWords(source, words)) {
        for (int i = 0; i < words.Count(); ++i)
            result.Words.push_back(words[i]);
        // Taken before Clear, which comes next and empties the words of this call.
        result.Notes += words.TroubleReason();
        // Cleared so each call's words and reason are collected once.
        words.Clear();
    }
    return result;
}

// A record short of fields gives the fields it has and is noted; a value that is not a number gives a
// word whose number is not valid (the frame notes its line); neither ends the read.
TEST(CardFormat, ShortRecordsAreNotedAndValuesThatAreNotNumbersAreNotValid)
{
    // Under the comma locale "1,5" would pass as 1.5 if the reader followed the locale; the rows
    // expect it to be refused.
    test::TScopedDefaultLocale comma(test::kCommaLocale);  // a comma is no decimal separator in the file
    const struct
    {
        // 2, 6 or 11, passed to MakeFormat through ReadWithNotes.
        int formatType;
        // The file, built with Lines, so every line ends with CR LF.
        QByteArray bytes;
        const char* note;       // of a short record
        const char* notNumber;  // the text of a word whose number must not be valid
    } rows[] = {
        {11, Lines({OneLine("S|", {"S1", "STAZ"}), OneLine("S|", {"S2", "X", "1.5"})}),
         "record \"S|\" di 2 campi, ne servono 3", nullptr},
        {11, Lines({"C|"}), "record \"C|\" di 1 campi, ne servono 6", nullptr},
        {11, Lines({OneLine("P|", {"1", "K", "1.5", "1", "2"})}), "record \"P|\" di 5 campi, ne servono 6", nullptr},
        {11, Lines({OneLine("P|", {"1", "K", "1,5", "1", "2", "3"})}), nullptr, "1,5"},
        {11, Lines({OneLine("C|", {"1", "K", "1", "12.3.4", "2", "3"})}), nullptr, "12.3.4"},
        {11, Lines({OneLine("C|", {"1", "K", "1", "1", "nan", "3"})}), nullptr, "nan"},
        {11, Lines({OneLine("C|", {"1", "K", "1", "1", "2", "1e999"})}), nullptr, "1e999"},
        {6, Lines({"P|", "12", "KERB", "1.5", "abc"}), nullptr, "abc"},
        {6, Lines({"S|", "S1", "STAZ", "+-1"}), nullptr, "+-1"},
        {2, Lines({DetailCard("12", "KERB", "12x.4567", "1", "2", "3")}), nullptr, "12x.4567"},
        {2, Lines({DetailCard("12", "KERB", "1", "2", "3", "1,5")}), nullptr, "1,5"},
        {2, Lines({std::string("2 S1           X            \x01\xff")}), nullptr, "\xff"},
    };
    for (const auto& row : rows) {
        // The trace shows the format type and at most the first 30 bytes of the file.
        SCOPED_TRACE("type " + std::to_string(row.formatType) + ", " + row.bytes.left(30).toStdString());
        TReadResult result;
        // A short record or a refused value must not throw; both are noted and the read goes on.
        ASSERT_NO_THROW(result = ReadWithNotes(row.formatType, row.bytes));
        // A short record must be noted and must still give the fields it has.
        if (row.note) {
            EXPECT_NE(result.Notes.find(row.note), std::string::npos) << result.Notes;
            EXPECT_FALSE(result.Words.empty()) << "the fields the record has are read";
        }
        // The word is found by the end of its text, so a word whose text has more bytes before the
        // refused characters still matches.
        if (row.notNumber) {
            const auto word = std::find_if(result.Words.begin(), result.Words.end(),
                                           [&](const TDataWord& w) { return w.Text.ends_with(row.notNumber); });
            // ASSERT stops before the search result is read when no word matches.
            ASSERT_NE(word, result.Words.end());
            EXPECT_FALSE(word->Number.Valid);
        }
    }
}

// Valid files with random bytes written over them, cut or with lines dropped give words in every
// format type, the damaged lines noted; a damaged line never ends the read.
TEST(CardFormat, DamagedFilesNeverCrash)
{
    // One valid file for each format type, each holding a few records of its kinds.
    const std::pair<int, QByteArray> files[] = {
        {2, Lines({Card("2", {{"S1", 12}, {"STAZ", 12}, {"1.550", 5}}),
                   DetailCard("12", "KERB", "123.4567", "98.7654", "45.678", "1.500"), "EOF"})},
        {6, Lines({"S|", "S1", "STAZ", "1.550", "", "", "", "", "", "", "P|", "12", "K", "1.5", "1", "2", "3", "L|"})},
        {11, Lines({OneLine("S|", {"S1", "STAZ", "1.550"}), OneLine("C|", {"1", "K", "1", "1", "2", "3"}),
                    OneLine("R|", {"13", "W", "1.3", "200", "-1.25", "30"})})},
    };
    // A fixed seed makes every run damage the same bytes, so a failure comes back the same way
    // each time.
    std::mt19937 random(20240613);
    // Counts the calls, over all runs, whose words carry a trouble.
    int noted = 0;
    // 6000 runs; i % 3 takes the three files in turn, 2000 runs each.
    for (int i = 0; i < 6000; ++i) {
        const auto& [formatType, original] = files[i % 3];
        // A copy, so every run starts from the undamaged file.
        QByteArray bytes = original;
        // k starts at 0 to 4 and counts down to 0 inclusive, so 1 to 5 bytes are overwritten with
        // random values.
        for (int k = static_cast<int>(random() % 5); k >= 0; --k)
            bytes[static_cast<qsizetype>(random() % bytes.size())] = static_cast<char>(random());
        // About one run in six also cuts the file; random() % size runs from 0 to size - 1, so at
        // least the last byte goes, and the whole file can go.
        if (random() % 6 == 0)
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        // The subtype is drawn from 0 to 2, so every built-in layout meets damaged input.
        const std::unique_ptr<TLineFormat> format = MakeFormat(formatType, static_cast<int>(random() % 3));
        TLineSource source = TLineSource::FromBytes(bytes);
        TDataWords words;
        int calls = 0;
        while (format->ReadWords(source, words)) {
            // A bool added to an int counts as 0 or 1.
            noted += words.Trouble() != TLineTrouble::None;
            words.Clear();
            // More calls than bytes plus one means a call returned true without moving on; ASSERT
            // ends the test rather than loop for ever.
            ASSERT_LE(++calls, bytes.size() + 1) << "the reader does not move on";
        }
    }
    // Expects over 100 troubled calls across the 6000 runs, so damage does reach the troubles.
    EXPECT_GT(noted, 100) << "one-line records short of fields";
}

// ---- Registration and the subtype of "mm2.fmt" ----

TEST(BarFormat, RegisteredTypesAndTheSubtypeOfTheLayoutFile)
{
    // Each of the three types must have a registry entry.
    for (const int formatType : {2, 6, 11})
        EXPECT_NE(FindLineFormat(formatType), nullptr) << formatType;
    // The bar reader refuses a format type it does not handle by throwing, here 7.
    EXPECT_THROW(TBarLineFormat(7, 0), TRecorderFileError);

    // The folder starts empty, so the first reader finds no mm2.fmt.
    test::TTempFolder folder;
    // Builds the reader through the registry with the folder and returns its subtype, or -1 when
    // the reader is not a TBarLineFormat.
    const auto subtypeOf = [&](int formatType, int subtype) {
        const std::unique_ptr<TLineFormat> format = MakeFormat(formatType, subtype, folder.Path());
        const auto* bar = dynamic_cast<const TBarLineFormat*>(format.get());
        return bar ? bar->Subtype() : -1;
    };
    // With no mm2.fmt the subtype passed in, 0, is kept.
    EXPECT_EQ(subtypeOf(6, 0), 0) << "no mm2.fmt";
    // With $SUBTYPE=1 in the file, the subtype of the file replaces the 0 passed in, for both type
    // 6 and type 11.
    folder.Write("mm2.fmt", "$SUBTYPE=1\r\n");
    EXPECT_EQ(subtypeOf(6, 0), 1);
    EXPECT_EQ(subtypeOf(11, 0), 1);

    // With the subtype of the file, the fifth line of an R| record is the horizontal distance.
    const TFileRow row{"R| with mm2.fmt", 0, Lines({"R|", "13", "W", "1.3", "200", "30", "-1.25"}),
                       {{{11, "13", 13}, {71, "W"}, {44, "1.3", 1.3}, {21, "200", 200}, {32, "30", 30},
                         {33, "-1.25", -1.25}}}};
    // The reader gets subtype 0, yet the file's subtype 1 gives the horizontal distance before the
    // height difference.
    ExpectCalls(*MakeFormat(6, 0, folder.Path()), row);

    folder.Write("mm2.fmt", "$SUBTYPE=x\r\n");
    // A subtype in the file that is not a number makes building the reader throw.
    EXPECT_THROW(MakeFormat(6, 0, folder.Path()), TRecorderFileError);
}

// ---- Whole files ----

constexpr int kPsionCards = 70;  // ids of the test message table
// Field-per-line records, format type 6, subtype 0.
constexpr int kBarFieldPerLine = 71;
// One-line records, format type 11, subtype 0.
constexpr int kBarOneLine = 72;

// Builds the message entries installed by the fixture: three lines describing the three format
// ids, and one message text.
std::vector<ovs::TMessageEntry> CardFormats()
{
    // The id is zero-padded to three digits and the name left-aligned in 35 characters (a negative
    // width in QString::arg aligns left), so line(70, "Schede", "02 01") gives "070 Schede", 29
    // blanks, then " 02 01 1 0 *.dat".
    const auto line = [](int id, const char* name, const char* typeAndSubtype) {
        return QStringLiteral("%1 %2 %3 1 0 *.dat").arg(id, 3, 10, QLatin1Char('0')).arg(QLatin1String(name), -35)
            .arg(QLatin1String(typeAndSubtype));
    };
    return {
        {10, 1, line(kPsionCards, "Schede", "02 01"), QStringLiteral("test")},
        {10, 2, line(kBarFieldPerLine, "Barre su righe", "06 00"), QStringLiteral("test")},
        {10, 3, line(kBarOneLine, "Barre su una riga", "11 00"), QStringLiteral("test")},
        {19, 6, QStringLiteral("Errore durante la lettura del file"), QStringLiteral("test")},
    };
}

// The expected row of the field book; the station name and instrument height are the same in every
// file and are checked by ExpectRows.
struct TWantRow
{
    const char* point;
    const char* code;
    // Empty where the row is expected to hold no value, as with V and slope distance in a record
    // that gives horizontal distance and height difference.
    std::optional<double> hz;
    std::optional<double> v;
    std::optional<double> slope;
    std::optional<double> horizontal;
    std::optional<double> heightDiff;
    // Always given: every file here gives a target height.
    double targetHeight;
};

// Each test gets its own messages, tables and notifier, installed when the members are built and
// removed with them.
class CardFilesTest : public ::testing::Test
{
protected:
    // Sets only the active recorder's format id and reads the file of the cards test-data folder;
    // measures and points are set by the read.
    bool Read(int formatId, const char* file, int& measures, int& points)
    {
        // Value-initialised, so every recorder but the active one keeps its default fields.
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/cards/") + QLatin1String(file), recorders,
                                measures, points);
    }

    // Compares the field book row by row in order; every file here has station S1 with instrument
    // height 1.55.
    void ExpectRows(std::initializer_list<TWantRow> rows)
    {
        // ASSERT stops before Row(i) is asked for a row past the end.
        ASSERT_EQ(mTables.FieldBook().Count(), static_cast<int>(rows.size()));
        int i = 0;
        for (const TWantRow& want : rows) {
            SCOPED_TRACE("row " + std::to_string(i));
            const TFieldBookRec& row = mTables.FieldBook().Row(i++);
            EXPECT_EQ(Trimmed(row.StationName.View()), "S1");
            EXPECT_EQ(Trimmed(row.PointName.View()), want.point);
            EXPECT_EQ(Trimmed(row.Code.View()), want.code);
            ExpectValue(row.Hz, want.hz, "Hz");
            ExpectValue(row.V, want.v, "V");
            ExpectValue(row.SlopeDist, want.slope, "slope distance");
            ExpectValue(row.HorizDist, want.horizontal, "horizontal distance");
            ExpectValue(row.HeightDiff, want.heightDiff, "height difference");
            ExpectValue(row.InstrumentHeight, 1.55, "instrument height");
            ExpectValue(row.TargetHeight, want.targetHeight, "target height");
        }
    }

    // Built first, so the format lines are in place before any read.
    test::TInstalledMessages mMessages{CardFormats()};
    test::TInstalledTables mTables;
    // Collects the notices of the read, which the tests check for count, kind and text.
    test::TRecordingNotifier mNotices;
};

TEST_F(CardFilesTest, CardsWithAStationAndACardOverTwoLines)
{
    // Starting at -1 shows that the read did set the counts.
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(kPsionCards, "psion_station_and_split_card.dat", measures, points));
    // A clean file must raise no notice; on failure all notice texts are printed.
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(measures, 2);
    EXPECT_EQ(points, 0);
    // The second row comes from the card that goes on over two lines.
    ExpectRows({{"12", "KERB", 123.4567, 98.7654, 45.678, {}, {}, 1.5},
                {"13", "WALL", 200.0, 100.0, 10.0, {}, {}, 1.3}});
}

// The second record of the file gives horizontal distance and height difference, so its V and
// slope distance are left empty.
TEST_F(CardFilesTest, FieldPerLineRecords)
{
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(kBarFieldPerLine, "bar6_station_and_observations.txt", measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(measures, 2);
    EXPECT_EQ(points, 0);
    ExpectRows({{"12", "KERB", 123.4567, 99.8765, 45.678, {}, {}, 1.5},
                {"13", "WALL", 200.0, {}, {}, 30.0, -1.25, 1.3}});
}

// The one-line file gives two observations and one point: the C| record goes to the coordinate
// table, not the field book.
TEST_F(CardFilesTest, OneLineRecordsFillTheFieldBookAndTheCoordinateTable)
{
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(kBarOneLine, "bar11_points_and_observations.txt", measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(measures, 2);
    // ASSERT, so the coordinate row is only read when the read reported it.
    ASSERT_EQ(points, 1);
    ExpectRows({{"12", "KERB", 123.4567, 99.8765, 45.678, {}, {}, 1.5},
                {"13", "WALL", 200.0, {}, {}, 30.0, -1.25, 1.3}});
    ASSERT_EQ(mTables.Coord().Count(), 1);
    const TCoordRec& point = mTables.Coord().Row(0);
    EXPECT_EQ(Trimmed(point.PointName.View()), "100");
    EXPECT_EQ(Trimmed(point.Code.View()), "PAL");
    // X is the easting, from the fifth field of the C| record.
    EXPECT_NEAR(point.Point.X, 1000.0, 1e-9) << "easting is the fifth field";
    EXPECT_NEAR(point.Point.Y, 5000.0, 1e-9) << "northing is the fourth field";
    EXPECT_TRUE(point.Point.HasZ);
    // The height of the C| record makes the point three-dimensional.
    EXPECT_NEAR(point.Point.Z, 250.5, 1e-9);
}

// A damaged line gives one message with its number; what the lines before it completed stays.
// A damaged line does not end the read: it is read as far as it goes and the user learns which line
// it was and why, once the file has been read.
TEST_F(CardFilesTest, DamagedLinesAreReadAndReportedWithTheirNumber)
{
    // Each file has one damaged line; the counts are what the file gives despite it.
    const struct
    {
        int formatId;
        const char* file;
        const char* reason;
        int measures;
        int points;
    } rows[] = {
        {kBarOneLine, "bar11_short_record.txt", "riga 2: record \"P|\" di 3 campi, ne servono 6", 0, 1},
        {kPsionCards, "psion_value_not_a_number.dat", "riga 2: \"12x.4567\" non è un numero", 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // The fixture is shared by both rows, so notices of the row before are dropped first.
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        // The read still succeeds: a damaged line gives a warning, not a failed read.
        EXPECT_TRUE(Read(row.formatId, row.file, measures, points));
        // Exactly one notice, so the damaged line is reported once.
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Notices().front().kind, TNoticeKind::Warning);
        const QString text = mNotices.Notices().front().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.reason))) << text.toStdString();
        EXPECT_EQ(measures, row.measures);
        EXPECT_EQ(points, row.points);
    }
}

}  // namespace
}  // namespace pelmora
