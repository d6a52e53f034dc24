/*
 * Checks the fixed-layout writers JSInfo, Rec500, tab-separated and DC1-Z by comparing their bytes
 * with golden texts, first for a shared sample job and then for edge cases. Further tables check
 * the notices a writer adds when it leaves values out or writes a value wider than its column.
 * Other tests cover the Rec500 line index that wraps after 9999 and a JSInfo refusal that leaves
 * the earlier file unchanged. Last, each DC1-Z fixture is converted through ConvertFile with the
 * registered writers and read back, and it must equal the original records.
 */
#include "companion/Dc1zReader.h"
#include "companion/Dc1zWriter.h"
#include "companion/FileConversion.h"
#include "companion/JsInfoWriter.h"
#include "companion/Rec500Writer.h"
#include "companion/TabAsciiWriter.h"
#include "companion/WriterRegistry.h"
#include "companion/WriterTable.h"
#include "CompanionFixtures.h"
#include "WriterFixtures.h"

#include <gtest/gtest.h>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using namespace movrel::test;

// One golden case: a factory that makes the writer under test, the job it writes, and the exact
// bytes expected, CRLF line ends included.
struct TGoldenRow
{
    const char* Name;
    TMakeWriter Make;
    CSurveyData Data;
    QByteArray Expected;
};

void ExpectGolden(const TGoldenRow& row)
{
    // Both sides are compared as std::string so that a mismatch prints as readable text, and the
    // row name says which case failed.
    EXPECT_EQ(WrittenBytes(row.Make, row.Data).toStdString(), row.Expected.toStdString()) << row.Name;
}

TEST(FixedLayoutWriters, WriteTheSampleJobByteForByte)
{
    // The sample job, as the outputs show it: a header, station 5 with code OAK and height 1.5,
    // measured point 101, named point NAIL, coordinate point 102, station BASE without a code, and
    // coordinate point 103 with an empty code. JSInfo appends the last station code to every later
    // line, so BASE keeps OAK. Rec500 counts its lines from 0000. The tab-separated writer writes
    // no header or station lines and adds no tab for 103's empty code. DC1-Z writes every set tag,
    // with four decimals.
    const TGoldenRow rows[] = {
        {"JSInfo", Maker<CJsInfoWriter>(), SampleJob(),
         "#:S,MA=5,HT=1.5000,MA=OAK\r\n"
         "#:u,MA=101,AH=123.4567,AV=98.7654,DI=45.6789,HV=1.6000,MA=OAK\r\n"
         "#:v,MA=NAIL,AH=200.0000,AV=100.5000,HV=1.3000,MA=OAK\r\n"
         "102:MA=WALL,X=1000.5000,Y=-2000.2500,Z=3.1250,MA=OAK\r\n"
         "#:S,MA=BASE,HT=1.4500,MA=OAK\r\n"
         "103:MA=,X=1.0000,Y=2.0000,Z=-0.5000,MA=OAK\r\n"},
        {"Rec500", Maker<CRec500Writer>(), SampleJob(),
         "   0000 000000000000005            ST5                                           \r\n"
         "   0001 000000000000101           P101 D      45.6789 Hz     123.4567 V1  98.7654\r\n"
         "   0002                           NAIL                                           \r\n"
         "   0003 000000000000102           WALL X    1000.5000 Y    -2000.2500 Z    3.1250\r\n"
         "   0004                           BASE                                           \r\n"
         "   0005 000000000000103                X       1.0000 Y        2.0000 Z   -0.5000\r\n"},
        {"tab-separated", Maker<CTabAsciiWriter>(), SampleJob(),
         "101\t123.4567\t98.7654\t45.6789\tTREE\r\n"
         "NAIL\t200.0000\t100.5000\r\n"
         "102\t1000.5000\t-2000.2500\t3.1250\tWALL\r\n"
         "103\t1.0000\t2.0000\t-0.5000\r\n"},
        {"DC1-Z", Maker<CDc1zWriter>(), SampleJob(),
         "ENQ:DC1\r\nSTL:JOB1\r\nSOP:ROSSI\r\n"
         "STA:5\r\nSTS:ST5\r\nSTC:OAK\r\nINH:1.5000\r\n"
         "PPT:101\r\nPPD:P101\r\nPPC:TREE\r\nPPH:1.6000\r\nRTH:123.4567\r\nRTV:98.7654\r\nRTD:45.6789\r\n"
         "PPT:0\r\nPPD:NAIL\r\nPPH:1.3000\r\nRTH:200.0000\r\nRTV:100.5000\r\n"
         "PPT:102\r\nPPC:WALL\r\nRTX:1000.5000\r\nRTY:-2000.2500\r\nRTZ:3.1250\r\n"
         "STA:0\r\nSTS:BASE\r\nINH:1.4500\r\n"
         "PPT:103\r\nPPC:\r\nRTX:1.0000\r\nRTY:2.0000\r\nRTZ:-0.5000\r\n"},
    };
    for (const TGoldenRow& row : rows)
        ExpectGolden(row);
}

TEST(FixedLayoutWriters, EdgeCases)
{
    // An STC set to the empty text is still a set field and clears the JSInfo suffix, unlike a
    // station with no STC.
    const CSurveyRecord stationWithEmptyCode = MakeRecord(kStation, {{"STA", "7"}, {"STC", ""}, {"INH", "1"}});
    const CSurveyRecord stationWithCode = MakeRecord(kStation, {{"STA", "8"}, {"STC", "K1"}, {"INH", "1"}});
    // The same coordinate point is written under each station, so only the suffix differs between
    // its two lines.
    const CSurveyRecord coordinates =
        MakeRecord(kPoint, {{"PPT", "12"}, {"PPC", "C"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}});
    // In the JSInfo rows, INH given as 0 is still written (HT=0.0000): the flag decides, not the
    // value. A measured point with a distance gives a #:u line and one without gives #:v, named by
    // PPD when PPT is 0. Point 23 has angles and coordinates but no target height, so its
    // coordinates are written.
    const TGoldenRow rows[] = {
        {"JSInfo: an empty station code clears the suffix", Maker<CJsInfoWriter>(),
         JobOf({stationWithCode, coordinates, stationWithEmptyCode, coordinates}),
         "#:S,MA=8,HT=1.0000,MA=K1\r\n12:MA=C,X=1.0000,Y=2.0000,Z=3.0000,MA=K1\r\n"
         "#:S,MA=7,HT=1.0000\r\n12:MA=C,X=1.0000,Y=2.0000,Z=3.0000\r\n"},
        {"JSInfo: a station without instrument height is written without it", Maker<CJsInfoWriter>(),
         JobOf({MakeRecord(kStation, {{"STA", "9"}}),
                MakeRecord(kStation, {{"STA", "0"}, {"STS", "BASE"}, {"INH", "0"}})}),
         "#:S,MA=9\r\n#:S,MA=BASE,HT=0.0000\r\n"},
        {"JSInfo: a lone header writes nothing", Maker<CJsInfoWriter>(),
         JobOf({MakeRecord(kJobHeader, {{"STL", "J"}})}), ""},
        {"JSInfo: a measured point without target height is written without it", Maker<CJsInfoWriter>(),
         JobOf({MakeRecord(kPoint, {{"PPT", "21"}, {"RTH", "1"}, {"RTV", "2"}, {"RTD", "3"}}),
                MakeRecord(kPoint, {{"PPT", "0"}, {"PPD", "NAIL"}, {"RTH", "4"}, {"RTV", "5"}}),
                MakeRecord(kPoint,
                           {{"PPT", "23"}, {"RTH", "1"}, {"RTV", "2"}, {"RTX", "7"}, {"RTY", "8"}, {"RTZ", "9"}})}),
         "#:u,MA=21,AH=1.0000,AV=2.0000,DI=3.0000\r\n"
         "#:v,MA=NAIL,AH=4.0000,AV=5.0000\r\n"
         "23:MA=,X=7.0000,Y=8.0000,Z=9.0000\r\n"},
        {"Rec500: a record without measures gets blank columns; long texts are cut",
         Maker<CRec500Writer>(),
         JobOf({MakeRecord(kPoint, {{"PPT", "0"}, {"PPC", "CODE"}, {"PPD", "A-VERY-LONG-POINT-NAME"}})}),
         "   0000            CODEA-VERY-LONG-POI" + QByteArray(3 + 12 + 3 + 13 + 3 + 9, ' ') + "\r\n"},
        {"Rec500: a horizontal distance without a vertical angle", Maker<CRec500Writer>(),
         JobOf({MakeRecord(kPoint, {{"PPT", "12"}, {"RTH", "1"}, {"HOR", "25.5"}})}),
         "   0000 000000000000012" + QByteArray(15, ' ') + " E      25.5000 Hz       1.0000" + QByteArray(12, ' ')
             + "\r\n"},
        {"Rec500: a station with a code but no name or number", Maker<CRec500Writer>(),
         JobOf({MakeRecord(kStation, {{"STC", "ST-CODE"}})}),
         "   0000         ST-CODE        ST-CODE" + QByteArray(3 + 12 + 3 + 13 + 3 + 9, ' ') + "\r\n"},
        {"tab-separated: a station with a distance is named by its number", Maker<CTabAsciiWriter>(),
         JobOf({MakeRecord(kStation, {{"STA", "9"}, {"PPT", "4"}, {"RTH", "1"}, {"RTV", "2"}, {"RTD", "3"}}),
                MakeRecord(kStation, {{"STA", "10"}, {"STS", "S10"}})}),
         "9\t1.0000\t2.0000\t3.0000\r\n"},
        {"tab-separated: an empty code adds no tab; a code alone gives a line", Maker<CTabAsciiWriter>(),
         JobOf({MakeRecord(kPoint, {{"PPT", "5"}, {"PPC", ""}, {"RTH", "1"}, {"RTV", "2"}}),
                MakeRecord(kPoint, {{"PPT", "6"}, {"PPC", "ONLY"}})}),
         "5\t1.0000\t2.0000\r\n\tONLY\r\n"},
        {"DC1-Z: fields past the tags and of the other kind are left out", Maker<CDc1zWriter>(),
         JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"BSPN", "B"}, {"SP", "2"}, {"RNO", "3"}, {"OBS", "x"}}),
                [] {
                    // A point record given a station field by hand: DC1-Z writes only the fields
                    // of a record's own kind, so STA:44 is left out. BSPN and SP on the first
                    // point are dropped too, while RNO and OBS are kept.
                    CSurveyRecord point = MakeRecord(kPoint, {{"PPT", "2"}});
                    point.StationFlags = FieldMask({"STA"});  // a station field on a point record
                    point.STA = 44;
                    return point;
                }()}),
         "ENQ:DC1\r\nPPT:1\r\nRNO:3\r\nOBS:x\r\nPPT:2\r\n"},
        {"DC1-Z: an empty job is the opening line alone", Maker<CDc1zWriter>(), CSurveyData(), "ENQ:DC1\r\n"},
    };
    // In the Rec500 rows, the blank widths 3 + 12 + 3 + 13 + 3 + 9 = 43 fill the three value
    // columns. The 38 leading characters plus these 43 give the 81 columns of a line, and the long
    // name is cut to its first 15 characters.
    for (const TGoldenRow& row : rows)
        ExpectGolden(row);
}

// A point without angles or a position (or without a number) gives no values: the file says so.
TEST(FixedLayoutWriters, TabTellsThePointsWhoseValuesItLeavesOut)
{
    // Point 6 has one angle and no position, and the point named P7 has no number, so both lines
    // are left out. Point 8 lacks Z, so its line ends with a tab before an empty Z column.
    const test::TWritten written = test::WriteWith(
        Maker<CTabAsciiWriter>(),
        JobOf({MakeRecord(kPoint, {{"PPT", "5"}, {"RTH", "1"}, {"RTV", "2"}}), MakeRecord(kPoint, {{"PPT", "6"}, {"RTH", "3"}}),
               MakeRecord(kPoint, {{"PPD", "P7"}, {"RTX", "1"}, {"RTY", "2"}}), MakeRecord(kPoint, {{"PPT", "8"}, {"RTX", "1"}, {"RTY", "2"}})}));
    // The notice counts the left-out points (2) and names the first by its number.
    EXPECT_EQ(written.Bytes, "5\t1.0000\t2.0000\r\n8\t1.0000\t2.0000\t\r\n");
    EXPECT_EQ(written.Notices.toStdString(),
              "2 points have neither angles nor a position, or no number, which a tab-separated line needs: their values "
              "were left out. The first is \"6\".");
}

// A Rec500 or tab-separated line writes the values of one kind, observations first: a point's values
// beside them (its coordinates, a second distance) are left out, and told.
TEST(FixedLayoutWriters, Rec500AndTabTellTheValuesBesideTheirLine)
{
    // Fields are set on point 7, and Told is the expected notice, empty when nothing is left out.
    struct TRow
    {
        const char* Name;
        test::TMakeWriter Writer;
        std::vector<std::pair<const char*, const char*>> Fields;  // of point 7
        const char* Told;
    };
    // both mixes observations and coordinates: each writer keeps the observations and reports X,
    // Y, Z. angles adds HOR, which Rec500 writes in its E column but the tab-separated line
    // reports as left out.
    const std::vector<std::pair<const char*, const char*>> both = {
        {"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}};
    const std::vector<std::pair<const char*, const char*>> angles = {{"RTH", "33"}, {"RTV", "99"}, {"HOR", "4"}};
    const TRow rows[] = {
        {"Rec500: observations and coordinates", Maker<CRec500Writer>(), both,
         "1 point has values that its Rec500 line cannot write together with the others; they were left out: \"7\" "
         "(X, Y, Z)."},
        {"Rec500: angles and horizontal distance", Maker<CRec500Writer>(), angles, ""},
        {"Rec500: a horizontal angle alone", Maker<CRec500Writer>(), {{"RTH", "33"}},
         "1 point has values that its Rec500 line cannot write together with the others; they were left out: \"7\" "
         "(the horizontal angle)."},
        {"tab-separated: observations and coordinates", Maker<CTabAsciiWriter>(), both,
         "1 point has values that its tab-separated line cannot write together with the others; they were left out: "
         "\"7\" (X, Y, Z)."},
        {"tab-separated: angles and horizontal distance", Maker<CTabAsciiWriter>(), angles,
         "1 point has values that its tab-separated line cannot write together with the others; they were left out: "
         "\"7\" (the horizontal distance)."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CSurveyRecord point = MakeRecord(kPoint, {{"PPT", "7"}});
        // SetFieldFromText sets the value and its flag through the field table. The lookup is
        // dereferenced, so every id in these rows must exist.
        for (const auto& [id, text] : row.Fields)
            SetFieldFromText(point, *FindSurveyField(id), text);
        EXPECT_EQ(test::WriteWith(row.Writer, JobOf({point})).Notices.toStdString(), row.Told);
    }
}

// The index in front of a Rec500 line has four digits and counts on from 9999 to 0000, so a job of
// more than 10 000 records keeps the 81 columns of its lines, which readers of the file take by position.
TEST(FixedLayoutWriters, Rec500LinesKeepTheirColumnsBeyondTenThousandRecords)
{
    // 10 002 records take the index two lines past its wrap from 9999 to 0000.
    constexpr int kRecords = 10'002;
    CSurveyData data;
    for (int i = 0; i < kRecords; ++i)
        data.Add(MakeRecord(kPoint, {{"PPT", std::to_string(i + 1)}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}}));
    const QList<QByteArray> lines = WrittenBytes(Maker<CRec500Writer>(), data).split('\n');
    ASSERT_EQ(lines.size(), kRecords + 1);  // the last line end leaves an empty piece
    for (int i = 0; i < kRecords; ++i)
        ASSERT_EQ(lines[i].size(), 81 + 1) << "line " << i + 1 << ": " << lines[i].toStdString();
    // The 10 000th record, lines[9999], still shows 9999. The next two wrap to 0000 and 0001 while
    // the 15-digit point number keeps counting.
    EXPECT_TRUE(lines[9999].startsWith("   9999 000000000010000")) << lines[9999].toStdString();
    EXPECT_TRUE(lines[10000].startsWith("   0000 000000000010001")) << lines[10000].toStdString();
    EXPECT_TRUE(lines[10001].startsWith("   0001 000000000010002")) << lines[10001].toStdString();
}

// A value wider than its Rec500 column (a national-grid coordinate, a height below -999.9999) moves the
// columns after it, which readers take by position: the file says so. Values that fit say nothing.
TEST(FixedLayoutWriters, Rec500TellsTheValuesWiderThanTheirColumns)
{
    struct TRow
    {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Fields;  // of point 5
        std::size_t LineLength;
        const char* Told;
    };
    // The widest values that fit show column widths of 12 for X, 13 for Y and 9 for Z; values are
    // written with four decimals. Each extra character lengthens the line: -1000000.1234 is 13
    // wide, giving 82 columns. X, Y and Z each one character too wide give 84. The distance
    // 12345678.5000 is 13 wide against a column of 12, giving 82.
    const TRow rows[] = {
        {"the widest values that fit", {{"RTX", "-999999.9999"}, {"RTY", "-9999999.9999"}, {"RTZ", "-999.9999"}}, 81, ""},
        {"a national-grid X", {{"RTX", "-1000000.1234"}, {"RTY", "2"}, {"RTZ", "3"}}, 82,
         "1 value is wider than its Rec500 column, which moves the columns after it: X -1000000.1234 of \"5\"."},
        {"X, Y and a deep height", {{"RTX", "-1000000.5"}, {"RTY", "-10000000.5"}, {"RTZ", "-1500.25"}}, 84,
         "3 values are wider than their Rec500 columns, which moves the columns after them; the first: X "
         "-1000000.5000 of \"5\"."},
        {"a long slope distance", {{"RTH", "1"}, {"RTV", "2"}, {"RTD", "12345678.5"}}, 82,
         "1 value is wider than its Rec500 column, which moves the columns after it: D 12345678.5000 of \"5\"."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CSurveyRecord point = MakeRecord(kPoint, {{"PPT", "5"}});
        for (const auto& [id, text] : row.Fields)
            SetFieldFromText(point, *FindSurveyField(id), text);
        const test::TWritten written = test::WriteWith(Maker<CRec500Writer>(), JobOf({point}));
        // Plus 2 for the CRLF of the single line.
        EXPECT_EQ(std::size_t(written.Bytes.size()), row.LineLength + 2) << written.Bytes.toStdString();
        // The notice counts the values that are too wide and names the first, with its
        // four-decimal text and its point.
        EXPECT_EQ(written.Notices.toStdString(), row.Told);
    }
}

// A JSInfo point line writes the angles of a measured point with its target height, else its coordinates:
// the values beside them, the code of a measured point (its line has no place for it) and a name in place
// of the number a coordinate line begins with are told.
TEST(FixedLayoutWriters, JsInfoTellsWhatItsPointLinesLeaveOut)
{
    struct TRow
    {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Fields;
        const char* Line;
        const char* Told;
    };
    // The angle line is chosen when the point has a target height or no coordinates; otherwise the
    // coordinate line is written, and the values of the other kind are reported. A named point
    // with PPT 0 is written as point 0 and its name is reported. A code has no place in an angle
    // line.
    const TRow rows[] = {
        {"angles, distance and target height", {{"PPT", "7"}, {"PPH", "1.5"}, {"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}},
         "#:u,MA=7,AH=12.0000,AV=100.0000,DI=5.0000,HV=1.5000", ""},
        {"observations beside coordinates", {{"PPT", "7"}, {"PPH", "1.5"}, {"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"},
                                             {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}},
         "#:u,MA=7,AH=12.0000,AV=100.0000,DI=5.0000,HV=1.5000",
         "1 point has values that its JSInfo line cannot write together with the others; they were left out: \"7\" "
         "(X, Y, Z)."},
        {"coordinates beside angles", {{"PPT", "9"}, {"RTH", "1"}, {"RTV", "2"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}},
         "9:MA=,X=1.0000,Y=2.0000,Z=3.0000",
         "1 point has values that its JSInfo line cannot write together with the others; they were left out: \"9\" "
         "(the horizontal angle, the vertical angle)."},
        {"a named coordinate point", {{"PPT", "0"}, {"PPD", "P7"}, {"RTX", "5"}, {"RTY", "6"}, {"RTZ", "7"}},
         "0:MA=,X=5.0000,Y=6.0000,Z=7.0000",
         "1 point name is no number, which a JSInfo coordinate line needs: it is written as point 0. It is \"P7\"."},
        {"a measured point's code", {{"PPT", "7"}, {"PPC", "K1"}, {"RTH", "12"}, {"RTV", "100"}},
         "#:v,MA=7,AH=12.0000,AV=100.0000",
         "1 code of a measured point, which a JSInfo angle line has no place for, was left out: \"K1\"."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Starts with no fields; each row sets them all, PPT included.
        CSurveyRecord point = MakeRecord(kPoint, {});
        for (const auto& [id, text] : row.Fields)
            SetFieldFromText(point, *FindSurveyField(id), text);
        const test::TWritten written = test::WriteWith(Maker<CJsInfoWriter>(), JobOf({point}));
        EXPECT_EQ(written.Bytes.toStdString(), std::string(row.Line) + "\r\n");
        EXPECT_EQ(written.Notices.toStdString(), row.Told);
    }
}

// A point that no JSInfo line can hold refuses the file with a message that names what the point
// lacks, instead of leaving the point out or leaving half a file.
TEST(FixedLayoutWriters, JsInfoRefusesAPointWithoutAnglesOrCoordinates)
{
    struct TRow
    {
        CSurveyRecord Point;
        const char* Failure;
    };
    // Each message names every missing part: a coordinate line needs X, Y and Z, an angle line
    // needs both angles and a point number. Point 79 therefore lacks parts of both.
    const TRow rows[] = {
        {MakeRecord(kPoint, {{"PPT", "77"}, {"RTX", "1"}, {"RTY", "2"}}),
         "Point 77 lacks the Z coordinate: a JSInfo file cannot hold it."},
        {MakeRecord(kPoint, {{"PPT", "78"}, {"PPH", "1.5"}, {"RTH", "1"}, {"RTD", "2"}}),
         "Point 78 lacks the vertical angle: a JSInfo file cannot hold it."},
        {MakeRecord(kPoint, {{"PPT", "79"}, {"RTV", "1"}, {"RTX", "2"}}),
         "Point 79 lacks the horizontal angle and the Y and Z coordinates: a JSInfo file cannot hold it."},
        {MakeRecord(kPoint, {{"PPD", "PEG"}, {"RTH", "1"}, {"RTV", "2"}}),
         "Point PEG lacks the point number: a JSInfo file cannot hold it."},
        {MakeRecord(kPoint, {{"PPT", "80"}, {"PPC", "TREE"}}),
         "Point 80 has neither angles nor coordinates: a JSInfo file cannot hold it."},
    };
    for (const TRow& row : rows) {
        TTempFolder folder;
        // The target already holds text, which a refused write must leave as it was.
        const QString path = folder.Write("out", "earlier contents");
        const CSurveyData data =
            JobOf({MakeRecord(kPoint, {{"PPT", "1"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}}), row.Point});
        CJsInfoWriter writer(path, data);
        // WriteFile returns -1 on refusal, and FailureText holds the message.
        EXPECT_EQ(writer.WriteFile(), -1) << row.Failure;
        EXPECT_EQ(writer.FailureText().toStdString(), row.Failure);
        EXPECT_EQ(folder.Read("out"), QByteArray("earlier contents")) << row.Failure;
        // Exactly one file, hidden ones included: no temporary or partial file is left beside the
        // target.
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << row.Failure;
    }
}

// A DC1-Z job read, written by Convert and read back gives the same records.
TEST(FixedLayoutWriters, Dc1zRoundTripThroughConvertKeepsTheRecords)
{
    // Both DC1-Z fixtures, each with its own folder and registry.
    for (const char* fixture : {"dc1z_header_station_two_points.dc1", "dc1z_point_list.dc1"}) {
        TTempFolder folder;
        CWriterRegistry writers;
        RegisterWriters(writers, {});
        TConvertOptions options;
        options.Writers = &writers;
        const QString output = folder.FilePath("copy.dc1");
        // The converted output must end with Done status; any other status prints its message.
        const TConvertResult result = ConvertFile(1, FixturePath(fixture), 7, output, options);
        ASSERT_EQ(result.Status, TConvertStatus::Done) << fixture << ": " << result.Message.toStdString();

        CSurveyData original, copy;
        ASSERT_EQ(CDc1zReader(FixturePath(fixture), original).Read(), kReadOk) << fixture;
        ASSERT_EQ(CDc1zReader(output, copy).Read(), kReadOk) << fixture;
        ASSERT_EQ(copy.GetSize(), original.GetSize()) << fixture;
        // A non-zero count keeps the comparison from passing when both reads give nothing.
        ASSERT_GT(copy.GetSize(), 0) << fixture;
        for (int i = 0; i < original.GetSize(); ++i)
            EXPECT_EQ(copy.GetAt(i), original.GetAt(i)) << fixture << ", record " << i;
    }
}

}  // namespace
}  // namespace movrel
