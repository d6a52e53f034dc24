// Coordinate lists (format types 31-33, 36-38, 41, 43, 44) and the field-software exchange file
// (format type 47): the words of each line in every type, values that are refused, damaged files,
// and small files of our own read end to end into the coordinate table and the field book.

#include "recorder/CoordinateListFormat.h"

#include "model/SurveyRecords.h"
#include "recorder/FieldExchangeFile.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"
#include "recorder/ReadNotes.h"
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

// Builds the line reader of a type through the registry; a type without one, such as 47, which is
// read as a whole file, throws std::logic_error, which ExpectLines does not catch, so gtest fails
// the test.
std::unique_ptr<TLineFormat> MakeFormat(int formatType, int subtype)
{
    const TLineFormatEntry* entry = FindLineFormat(formatType);
    if (!entry || !entry->MakeReader)
        throw std::logic_error("no line reader for type " + std::to_string(formatType));
    TAssemblySettings settings;
    // No folder, so only the built-in behaviour of the type is tested.
    return entry->MakeReader(TFormatSetup{formatType, subtype, {}}, settings);
}

// The words of one line read by the line reader of the type.
TDataWords WordsOf(int formatType, int subtype, const std::string& line)
{
    // CR LF is added, so every line is read as a full line with its end.
    TLineSource source = TLineSource::FromBytes(QByteArray::fromStdString(line + "\r\n"));
    TDataWords words;
    // The return of ReadWords is not checked; a line that gives nothing shows as an empty word
    // list.
    MakeFormat(formatType, subtype)->ReadWords(source, words);
    return words;
}

struct TLineRow
{
    // Reported with the type, subtype and locale.
    const char* name;
    int formatType;
    int subtype;
    std::string line;
    // An empty list means the line gives no words.
    TWantWords words;
};

// Runs every row under both locales with the same expected words, so numbers must not follow the
// default locale.
void ExpectLines(const std::vector<TLineRow>& rows)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const TLineRow& row : rows) {
            const std::string where = std::string(row.name) + " (type " + std::to_string(row.formatType) + "/" +
                                      std::to_string(row.subtype) + ", " + locale.name().toStdString() + ")";
            // A TRecorderFileError fails only its row; the others still run.
            try {
                test::ExpectWords(WordsOf(row.formatType, row.subtype, row.line), row.words, where);
            } catch (const TRecorderFileError& error) {
                ADD_FAILURE() << where << ": " << error.what();
            }
        }
    }
}

// ---- Separated lists ----

TEST(SeparatedList, GivesIdPlaneCoordinatesInTheOrderOfTheTypeHeightAndCode)
{
    // The two lists differ only in which of 81 and 82 takes the second field; 271 comes last with
    // empty text when the line has no code.
    const TWantWords eastingFirst = {{11, "12", 12}, {81, "1000.000", 1000}, {82, "2000.000", 2000}, {271, ""}};
    const TWantWords northingFirst = {{11, "12", 12}, {82, "1000.000", 1000}, {81, "2000.000", 2000}, {271, ""}};
    // Only commas, so the types differ here in the order of the coordinates alone.
    const std::string line = "12,1000.000,2000.000";
    std::vector<TLineRow> rows = {
        {"northing first", 32, 0, line, northingFirst},
        {"subtype 0: easting first", 41, 0, line, eastingFirst},
        {"other subtypes: northing first", 41, 1, line, northingFirst},
        {"other subtypes: northing first", 44, 2, line, northingFirst},
        {"colons when there are no commas", 44, 0, "12:1000:2000:50",
         {{11, "12", 12}, {81, "1000", 1000}, {82, "2000", 2000}, {83, "50", 50}, {271, ""}}},
        {"colons, northing first", 44, 1, "12:1000:2000",
         {{11, "12", 12}, {82, "1000", 1000}, {81, "2000", 2000}, {271, ""}}},
        {"tabs", 43, 0, "12\t1000.5\t2000\t50\tKERB",
         {{11, "12", 12}, {81, "1000.5", 1000.5}, {82, "2000", 2000}, {83, "50", 50}, {271, "KERB"}}},
    };
    // Every type here reads easting first at subtype 0.
    for (const int formatType : {31, 36, 37, 38, 44})
        rows.push_back({"easting first", formatType, 0, line, eastingFirst});
    ExpectLines(rows);
}

TEST(SeparatedList, EdgesOfTheLine)
{
    // Fields are trimmed, blank ones give words without number, fields past the code are dropped,
    // and a line with fewer than two fields gives no word.
    ExpectLines({
        {"height and code, further fields dropped", 31, 0, " 12 , 1 , 2 , 3.5 , KERB A , x , y",
         {{11, "12", 12}, {81, "1", 1}, {82, "2", 2}, {83, "3.5", 3.5}, {271, "KERB A"}}},
        {"blank values give no number", 31, 0, "12,,2000,,KERB",
         {{11, "12", 12}, {81, ""}, {82, "2000", 2000}, {83, ""}, {271, "KERB"}}},
        {"a missing northing gives no word", 31, 0, "12,1000", {{11, "12", 12}, {81, "1000", 1000}, {271, ""}}},
        {"signs and exponents", 41, 0, "7,-5.5,+7,1e2",
         {{11, "7", 7}, {81, "-5.5", -5.5}, {82, "+7", 7}, {83, "1e2", 100}, {271, ""}}},
        {"zeros in front of the id", 31, 0, "0012,1,2", {{11, "12", 12}, {81, "1", 1}, {82, "2", 2}, {271, ""}}},
        {"zeros in front of a name", 31, 0, "0A01,1,2", {{11, "A01"}, {81, "1", 1}, {82, "2", 2}, {271, ""}}},
        {"zeros inside and behind stay", 31, 0, "A0100,1,2",
         {{11, "A0100"}, {81, "1", 1}, {82, "2", 2}, {271, ""}}},
        {"an id of zeros only is point 0", 31, 0, "000,1,2", {{11, "0", 0}, {81, "1", 1}, {82, "2", 2}, {271, ""}}},
        {"one field gives nothing", 31, 0, "12", {}},
        {"a blank line gives nothing", 31, 0, "   ", {}},
        {"an empty line gives nothing", 43, 0, "", {}},
        {"commas in a tab list are no separators", 43, 0, "12,1,2", {}},
        {"a colon line with one field gives nothing", 44, 0, "12", {}},
        {"colons are only for type 44", 31, 0, "12:1:2", {}},
        {"commas win over colons", 44, 0, "1:2,3,4", {{11, "1:2"}, {81, "3", 3}, {82, "4", 4}, {271, ""}}},
    });
}

// ---- The column list ----

// A type-33 line: code, id, easting, northing and height in their columns.
std::string ColumnLine(std::string code, std::string id, std::string easting, std::string northing,
                       std::string height)
{
    // Code in columns 1-2 and id in 3-10: both padded with blanks or cut to their width.
    code.resize(2, ' ');
    id.resize(8, ' ');
    // The easting is right-aligned in columns 11-20; a longer text is kept whole, and max<int>
    // keeps the count of blanks from going negative.
    easting.insert(0, std::max<int>(0, 10 - static_cast<int>(easting.size())), ' ');
    // The northing is right-aligned in columns 21-30 the same way.
    northing.insert(0, std::max<int>(0, 10 - static_cast<int>(northing.size())), ' ');
    // The height is appended as given, so ColumnLine("PA", "00000101", "1000.000", "2000.000", "
    // 100.000") is 2 + 8 + 10 + 10 + 10 = 40 characters, while heights "  " and " " give 32 and
    // 31.
    return code + id + easting + northing + height;
}

TEST(ColumnList, ReadsItsColumnsAndSkipsMarksAndShortLines)
{
    // In "beyond column 40" the height "         3xyz" puts "3" at column 40 and "xyz" after it,
    // which is not read.
    ExpectLines({
        {"a point", 33, 0, ColumnLine("PA", "00000101", "1000.000", "2000.000", "   100.000"),
         {{11, "101", 101}, {71, "PA"}, {81, "1000.000", 1000}, {82, "2000.000", 2000}, {83, "100.000", 100}}},
        {"32 characters: the height is blank", 33, 0, ColumnLine("", "7", "-1.5", "2", "  "),
         {{11, "7", 7}, {71, ""}, {81, "-1.5", -1.5}, {82, "2", 2}, {83, ""}}},
        {"beyond column 40 nothing is read", 33, 0, ColumnLine("K", "A1", "1", "2", "         3xyz"),
         {{11, "A1"}, {71, "K"}, {81, "1", 1}, {82, "2", 2}, {83, "3", 3}}},
        {"31 characters are too few", 33, 0, ColumnLine("PA", "101", "1", "2", " "), {}},
        {"start mark", 33, 0, "PUNTI", {}},
        {"end mark among blanks", 33, 0, "  ENDDATA   ", {}},
        {"a long mark line is a mark", 33, 0, "PUNTI" + std::string(40, ' '), {}},
    });
}

// ---- Refused values ----

// A line whose plane coordinates are not numbers (a header row, say) is no point: it gives no word
// and is noted. A height that is not a number gives a word whose number is not valid (the frame notes
// the line). Neither ends the read.
TEST(CoordinateList, LinesWhoseCoordinatesAreNotNumbersAreNoPoints)
{
    // Under the comma locale "1000,5" would be a number if the reader followed the locale; the
    // rows expect it refused.
    test::TScopedDefaultLocale comma(test::kCommaLocale);  // a comma is no decimal separator in the file
    const struct
    {
        // Each row gets its reader with subtype 0.
        int formatType;
        // Given with no line end, so the last line of a file without CR LF must be read too.
        std::string line;
        const char* note;       // a line that is no point
        const char* badHeight;  // the text of a height that is not valid
    } rows[] = {
        {31, "Punto,Est,Nord,Quota", "campi 2-3: \"Est\" non è una coordinata", nullptr},
        {31, "12,abc,2", "campi 2-3: \"abc\" non è una coordinata", nullptr},
        {32, "12,1,2x", "campi 2-3: \"2x\" non è una coordinata", nullptr},
        {38, "12,1,2,nan", nullptr, "nan"},
        {43, "12\t1000,5\t2", "campi 2-3: \"1000,5\" non è una coordinata", nullptr},
        {44, "12:1:2:1e999", nullptr, "1e999"},
        {31, "12,1,2\x01\xff", "campi 2-3: \"2\\x01\\xFF\" non è una coordinata", nullptr},
        {33, ColumnLine("PA", "1", "1000,000", "2", "         3"), "colonne 11-30: \"1000,000\" non è una coordinata",
         nullptr},
        {33, ColumnLine("PA", "1", "1", "2", "   1.2.3"), nullptr, "1.2.3"},
    };
    // The trace names the type and the line of each row.
    for (const auto& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.formatType) + ", " + row.line);
        const std::unique_ptr<TLineFormat> format = MakeFormat(row.formatType, 0);
        TLineSource source = TLineSource::FromBytes(QByteArray::fromStdString(row.line));
        TDataWords words;
        // The line counts as read even when it gives no point.
        ASSERT_TRUE(format->ReadWords(source, words));
        if (row.note) {
            // A line that is no point gives no word at all, not even the id.
            EXPECT_EQ(words.Count(), 0);
            EXPECT_EQ(words.Trouble(), TLineTrouble::Unread);
            EXPECT_NE(words.TroubleReason().find(row.note), std::string::npos) << words.TroubleReason();
        } else {
            // Looks for the height word, index 83 in the rows above, whose text is the refused
            // one.
            bool found = false;
            for (int i = 0; i < words.Count(); ++i)
                if (words[i].Index == 83 && words[i].Text == row.badHeight) {
                    found = true;
                    EXPECT_FALSE(words[i].Number.Valid);
                }
            // The height word must exist even though its number is not valid.
            EXPECT_TRUE(found);
        }
    }
}

// ---- Registration ----

TEST(CoordinateList, EveryTypeIsRegisteredWithItsReader)
{
    // The nine list types read line by line, so each has a line reader and no whole-file reader.
    for (const int formatType : {31, 32, 33, 36, 37, 38, 41, 43, 44}) {
        const TLineFormatEntry* entry = FindLineFormat(formatType);
        ASSERT_NE(entry, nullptr) << formatType;
        EXPECT_NE(entry->MakeReader, nullptr) << formatType;
        EXPECT_EQ(entry->ReadWhole, nullptr) << formatType;
    }
    // The exchange file is read whole: its entry has no line reader and points at
    // ReadFieldExchangeFile.
    const TLineFormatEntry* exchange = FindLineFormat(47);
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->MakeReader, nullptr);
    EXPECT_EQ(exchange->ReadWhole, &ReadFieldExchangeFile);
    // The separated list reader refuses the column list, type 33, and type 42, which is not
    // registered.
    EXPECT_THROW(TSeparatedListFormat(33, 0), TRecorderFileError);
    EXPECT_THROW(TSeparatedListFormat(42, 0), TRecorderFileError);
}

// ---- Damaged files ----

// Valid files with random bytes written over them or cut give words or rows, the damaged lines
// noted, in every type; a damaged line never ends the read.
TEST(CoordinateList, DamagedFilesNeverCrash)
{
    // Installed for the whole test, since ReadFieldExchangeFile stores rows as it reads.
    test::TInstalledTables tables;  // the exchange file stores its rows as it reads
    // One valid file for each kind; the type-44 file mixes colon and comma lines and ends lines
    // with LF only.
    const std::pair<int, QByteArray> files[] = {
        {31, "0012,1000.000,2000.000\r\n13,1010.5,2020.25,101.5,KERB\r\n\r\n14,1,2,,\r\n"},
        {43, "101\t1000.000\t2000.000\t100.000\tPAL\r\n102\t1010.000\t2010.000\r\n"},
        {44, "101:2000.000:1000.000:100.000:PAL\n102,2010.000,1010.000\n"},
        {33, "PUNTI\r\nPA00000101  1000.000  2000.000   100.000\r\n  00000102  1010.000  2010.000  \r\nENDDATA\r\n"},
        {47, "[LOC],P1,1000.000,2000.000,100.500,PAL,Palo\r\n[TPS],S1,1.5,P4,K,123.4,99.8,45.6,1.3,C,x\r\n"
             "[REF],B,1.8\r\n[GPS],B,B,45.5,9.25,150,1500000,5000000,120,Base\r\n[BSL],R1,v,C,1,2,3,d\r\n"
             "[CFT],1,2,3,4,5,6,7,8,9\r\n"},
    };
    // A fixed seed makes every run damage the same bytes, so a failure comes back the same way.
    std::mt19937 random(20240614);
    int noted = 0;
    // 5000 runs over five files, 1000 each.
    for (int i = 0; i < 5000; ++i) {
        const auto& [formatType, original] = files[i % std::size(files)];
        QByteArray bytes = original;
        // 1 to 5 bytes overwritten: k starts at 0 to 4 and counts down to 0 inclusive.
        for (int k = static_cast<int>(random() % 5); k >= 0; --k)
            bytes[static_cast<qsizetype>(random() % bytes.size())] = static_cast<char>(random());
        // About one run in six is also cut to a length from 0 to one byte short of the whole.
        if (random() % 6 == 0)
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        TLineSource source = TLineSource::FromBytes(bytes);
        {
            if (formatType == 47) {
                TAssemblyCounts counts;
                TReadNotes notes;
                // Read whole with an empty callback; the counts and notes are the only results
                // checked.
                ReadFieldExchangeFile({47, 0, {}}, source, counts, notes, {});
                // Damage must not make the reader count more than 7 rows from this file of six
                // lines.
                ASSERT_LE(counts.Points + counts.Measures + counts.Stations + counts.AuxiliaryRows, 7);
                noted += !notes.Empty();
            } else {
                // Subtype 0 or 1, so both coordinate orders meet damaged input.
                const std::unique_ptr<TLineFormat> format = MakeFormat(formatType, static_cast<int>(random() % 2));
                TDataWords words;
                int calls = 0;
                while (format->ReadWords(source, words)) {
                    // No line gives more than five words: id, two coordinates, height and code.
                    ASSERT_LE(words.Count(), 5);
                    noted += words.Trouble() != TLineTrouble::None;
                    words.Clear();
                    // More calls than bytes plus one means a call returned true without moving on;
                    // ASSERT ends the test.
                    ASSERT_LE(++calls, bytes.size() + 1) << "the reader does not move on";
                }
            }
        }
    }
    // Over 300 troubled lines or notes across 5000 runs show that damage does reach the troubles.
    EXPECT_GT(noted, 300) << "lines that are no point, values that are not numbers";
}

// ---- Whole files ----

constexpr TTestFormat kTestFormats[] = {
    {31, 31, 0}, {32, 32, 0}, {33, 33, 0}, {43, 43, 0}, {44, 44, 0}, {45, 44, 1}, {47, 47, 0},
};

// The expected coordinate row; Z is empty when the point must have no height.
struct TPoint
{
    std::string Point;
    std::string Code;
    double X;
    double Y;
    std::optional<double> Z;
};

// Checks an exact count, then each row in order; coordinate rows have a blank station name.
void ExpectPoints(const TCoord& coord, const std::vector<TPoint>& want)
{
    ASSERT_EQ(coord.Count(), static_cast<int>(want.size()));
    for (int i = 0; i < coord.Count(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const TCoordRec& row = coord.Row(i);
        const TPoint& point = want[static_cast<std::size_t>(i)];
        EXPECT_EQ(Trimmed(row.PointName.View()), point.Point);
        EXPECT_EQ(Trimmed(row.Code.View()), point.Code);
        EXPECT_EQ(Trimmed(row.StationName.View()), "");
        EXPECT_NEAR(row.Point.X, point.X, 1e-9);
        EXPECT_NEAR(row.Point.Y, point.Y, 1e-9);
        EXPECT_EQ(row.Point.HasZ, point.Z.has_value());
        // The height is compared only when both have one; a difference in presence already failed
        // above.
        if (point.Z && row.Point.HasZ) {
            EXPECT_NEAR(row.Point.Z, *point.Z, 1e-9);
        }
    }
}

class CoordinateListFilesTest : public ::testing::Test
{
protected:
    // Empties both tables and the notices first, since one test reads several files into the same
    // tables.
    bool Read(const char* file, int formatId, int& measures, int& points)
    {
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
        mNotices.Clear();
        // Only the active recorder's format id is set; the others keep their defaults.
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return ReadRecorderFile(Path(file), recorders, measures, points);
    }

    static QString Path(const char* file)
    {
        return QStringLiteral(PELMORA_TEST_DATA_DIR "/coordlists/") + QLatin1String(file);
    }

    // kTestFormats lists id 45 with type 44 and subtype 1, which the colon file with northing
    // first is read by.
    test::TInstalledMessages mMessages{test::TestFormatTable(kTestFormats)};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// Each file is read under both locales, and list files must give points only, never observations.
TEST_F(CoordinateListFilesTest, ListsOfEveryKindFillTheCoordinateTable)
{
    const std::vector<TPoint> commaList = {
        {"12", "", 1000, 2000, {}}, {"13", "KERB", 1010.5, 2020.25, 101.5}, {"14", "", 1020, 2040, {}},
        {"A15", "", -5.5, 7, 100}};
    // Type 32 reads the same comma file northing first, so X and Y change places in every point.
    std::vector<TPoint> swapped = commaList;
    for (TPoint& point : swapped)
        std::swap(point.X, point.Y);
    const std::vector<TPoint> twoPoints = {{"101", "PAL", 1000, 2000, 100}, {"102", "", 1010, 2010, {}}};
    const struct
    {
        const char* file;
        int formatId;
        std::vector<TPoint> points;
    } rows[] = {
        // A point without code does not take the code of the point before.
        {"comma_list_heights_and_codes.txt", 31, commaList},
        {"comma_list_heights_and_codes.txt", 32, swapped},
        {"column_list_between_marks.txt", 33, {{"101", "PA", 1000, 2000, 100}, {"102", "", 1010, 2010, {}}}},
        {"tab_list.txt", 43, twoPoints},
        {"colon_list_northing_first.txt", 45, twoPoints},
        {"exchange_written_points.txt", 31, {{"P1", "", 1000, 2000, 100.5}, {"P2", "", 1010, 2010, 0}}},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        test::TScopedDefaultLocale scopedLocale(locale);
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.file) + " as format " + std::to_string(row.formatId) + ", " +
                         locale.name().toStdString());
            int measures = -1;
            int points = -1;
            // Each Read starts from empty tables, so the counts below belong to this file alone.
            ASSERT_TRUE(Read(row.file, row.formatId, measures, points));
            EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
            EXPECT_EQ(measures, 0);
            EXPECT_EQ(mTables.FieldBook().Count(), 0);
            EXPECT_EQ(points, static_cast<int>(row.points.size()));
            ExpectPoints(mTables.Coord(), row.points);
        }
    }
}

// A value that is not a number stops the read with one message naming its line; the points before stay.
// A line whose coordinates are not numbers does not end the read: the other points are stored and the
// user learns which line gave no point and why.
TEST_F(CoordinateListFilesTest, ALineWhoseCoordinatesAreNotNumbersIsReportedAndTheRestRead)
{
    // Each file has one bad line; the listed points are those of the other lines, in order.
    const struct
    {
        const char* file;
        int formatId;
        const char* reason;
        std::vector<std::string> points;
    } rows[] = {
        {"comma_list_value_not_a_number.txt", 31, "riga 3: campi 2-3: \"2O00.5\" non è una coordinata",
         {"101", "102", "104"}},
        {"comma_list_header_row.txt", 31, "riga 1: campi 2-3: \"Est\" non è una coordinata", {"1", "2"}},
        {"exchange_value_not_a_number.txt", 47, "riga 2: record \"[LOC]\", campo 3: \"1O10.000\" non è una coordinata",
         {"P1", "P3"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // Cleared once more so the count below holds notices of this file only.
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        // The read still succeeds; the bad line is reported, not fatal.
        EXPECT_TRUE(Read(row.file, row.formatId, measures, points));
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        const QString text = mNotices.Notices().front().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.reason))) << text.toStdString();
        EXPECT_EQ(measures, 0);
        // ASSERT, so the names are only compared when the count matches.
        ASSERT_EQ(points, static_cast<int>(row.points.size()));
        for (int i = 0; i < points; ++i)
            EXPECT_EQ(Trimmed(mTables.Coord().Row(i).PointName.View()), row.points[static_cast<std::size_t>(i)]);
    }
}

// ---- The exchange file ----

TEST_F(CoordinateListFilesTest, ExchangeFileGivesPointsObservationsStationsAndBaselines)
{
    // The file is read with TzrRegFile directly, which gives the detailed counts and the progress
    // reports.
    TzrRegFile regFile;
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = 47;
    std::vector<int> progress;
    // The callback keeps every percentage reported while reading.
    ASSERT_TRUE(regFile.Read(recorders[kActiveRecorder], regFile.SpecialCodes(), Path("exchange_job.txt"),
                             [&](int percent) { progress.push_back(percent); }));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    const TAssemblyCounts& counts = regFile.Counts();
    EXPECT_EQ(counts.Points, 2) << "a [LOC] line of six fields gives nothing";
    EXPECT_EQ(counts.Measures, 3) << "a [TPS] line of nine fields gives nothing";
    EXPECT_EQ(counts.AuxiliaryRows, 2) << "the baseline completed by [CFT] and the one pending at the end";
    EXPECT_EQ(counts.Stations, 2) << "the reference station at once, the rover at the end";
    ASSERT_FALSE(progress.empty());
    // 100 is reported at some point, and the last report is 0.
    EXPECT_EQ(progress.back(), 0);
    EXPECT_NE(std::find(progress.begin(), progress.end(), 100), progress.end());

    // The control point is stored like any other.
    ASSERT_EQ(mTables.Coord().Count(), 2);
    // Padding is trimmed before comparing; the next lines check it is there.
    ExpectPoints(mTables.Coord(), {{"P1", "PAL", 1000, 2000, 100.5}, {"P2", "MUR", 1010, 2010, {}}});
    EXPECT_EQ(Trimmed(mTables.Coord().Row(0).Description.View()), "Palo di confine");
    // Point names are stored padded to 15 characters.
    EXPECT_EQ(mTables.Coord().Row(0).PointName.View().size(), 15u) << "names padded to their width";

    // Baselines (rows of kind 2) are not kept; the observation read while a baseline waited for its
    // values is stored once, and the baseline does not take its place.
    ASSERT_EQ(mTables.FieldBook().Count(), 3);
    // The first observation takes its station and instrument height from the station before it.
    const TFieldBookRec& first = mTables.FieldBook().Row(0);
    EXPECT_EQ(first.Kind, kOrdinaryMeasure);
    EXPECT_EQ(Trimmed(first.StationName.View()), "S1");
    EXPECT_EQ(Trimmed(first.PointName.View()), "P4");
    EXPECT_EQ(Trimmed(first.Code.View()), "KERB");
    EXPECT_EQ(Trimmed(first.Description.View()), "Ciglio");
    EXPECT_TRUE(first.InstrumentHeight.Valid);
    EXPECT_NEAR(first.InstrumentHeight.Value, 1.55, 1e-12);
    EXPECT_NEAR(first.Hz.Value, 123.4567, 1e-12);
    EXPECT_NEAR(first.V.Value, 99.8765, 1e-12);
    EXPECT_NEAR(first.SlopeDist.Value, 45.678, 1e-12);
    EXPECT_NEAR(first.TargetHeight.Value, 1.3, 1e-12);
    // The [TPS] record gives a slope distance, so no horizontal distance is stored.
    EXPECT_FALSE(first.HorizDist.Valid);
    const TFieldBookRec& second = mTables.FieldBook().Row(1);
    EXPECT_EQ(Trimmed(second.PointName.View()), "P5");
    // Fields from the eleventh on are joined with their commas into one text.
    EXPECT_EQ(Trimmed(second.Text15.View()), "nota,con virgola") << "the fields from the eleventh on, joined";
    EXPECT_EQ(Trimmed(mTables.FieldBook().Row(2).PointName.View()), "P7");
}

// Lines the exchange writer gives carry no tag: read as an exchange file they give nothing.
// A file that gives nothing is no success: the user learns that the format may be the wrong one.
TEST_F(CoordinateListFilesTest, UntaggedLinesGiveNothingInTheExchangeFile)
{
    int measures = -1;
    int points = -1;
    // A file that gives neither measures nor points makes the read return false, with one notice.
    EXPECT_FALSE(Read("exchange_written_points.txt", 47, measures, points));
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_TRUE(mNotices.Notices().front().text.contains(QLatin1String("nessuna misura e nessun punto")))
        << mNotices.Notices().front().text.toStdString();
    // Neither count may be raised by untagged lines.
    EXPECT_EQ(measures + points, 0);
    EXPECT_EQ(mTables.Coord().Count() + mTables.FieldBook().Count(), 0);
}

// The reference station is announced once, and only while the first reference is pending.
TEST_F(CoordinateListFilesTest, ExchangeStationsNamedLikeTheReference)
{
    // The common tail of every [GPS] line; each row puts its own tag and names before it.
    const std::string gps = ",45,9,100,1000,2000,90\r\n";
    const struct
    {
        const char* name;
        std::string lines;
        int stations;
    } rows[] = {
        {"reference station stored at once", "[REF],B,1.5\r\n[GPS],B,B" + gps, 1},
        {"second reference is not pending", "[REF],B,1.5\r\n[GPS],B,B" + gps + "[REF],B,1.5\r\n[GPS],B,B" + gps, 1},
        {"station named like the reference without [REF]", "[GPS],,B" + gps, 0},
        {"other stations wait for the next one", "[GPS],R1,R1" + gps + "[GPS],R2,R2" + gps, 2},
        {"a [REF] line without height field gives nothing: B is another station", "[REF],B\r\n[GPS],B,B" + gps, 1},
    };
    // Each row reads its lines whole, fresh counts and notes each time.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TLineSource source = TLineSource::FromBytes(QByteArray::fromStdString(row.lines));
        TAssemblyCounts counts;
        TReadNotes notes;
        int lines = 0;
        // The callback counts the lines it is called for.
        ReadFieldExchangeFile({47, 0, {}}, source, counts, notes, [&] { ++lines; });
        EXPECT_EQ(counts.Stations, row.stations);
        // Called once for each line the source has read.
        EXPECT_EQ(lines, static_cast<int>(source.LineNumber()));
        // These rows give stations only: no points, observations or baselines.
        EXPECT_EQ(counts.Points + counts.Measures + counts.AuxiliaryRows, 0);
    }
}

}  // namespace
}  // namespace pelmora
