#include "companion/InstrumentWriters.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "PeerReaders.h"
#include "WriterFixtures.h"

#include <memory>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <string>
#include <vector>

namespace movrel {
namespace {

using test::JobOf;
using test::MakeRecord;
using test::WriteWith;
using test::WrittenBytes;

// A station with the job header, then one point of each measurement kind.
CSurveyData InstrumentJob()
{
    return JobOf({
        MakeRecord(kStation, {{"STL", "ROADWORK"}, {"SOP", "ROSSI"}, {"DAT", "12-05-2023"}, {"SIN", "GTS-701"},
                              {"STA", "1"}, {"STS", "BASE"}, {"STC", "100"}, {"INH", "1.55"}, {"TIM", "10:30"},
                              {"TMP", "20.5"}, {"PRS", "1013.25"}, {"RTX", "1000"}, {"RTY", "2000"},
                              {"RTZ", "100"}}),
        MakeRecord(kPoint, {{"PPT", "101"}, {"PPC", "12"}, {"PPH", "1.6"}, {"RTH", "123.4567"}, {"RTV", "98.7654"},
                            {"RTD", "25.4321"}}),
        MakeRecord(kPoint, {{"PPD", "P-A"}, {"PPC", "WALL"}, {"RTH", "200"}, {"HOR", "30.1234"}, {"VER", "1.5"}}),
        MakeRecord(kPoint, {{"PPT", "103"}, {"RTH", "10"}, {"RTV", "100"}}),
        MakeRecord(kPoint, {{"PPT", "104"}, {"RTX", "-12.3456"}, {"RTY", "5.0009"}, {"RTZ", "0.5"}}),
        MakeRecord(kPoint, {{"PPT", "105"}, {"RTH", "50"}, {"HOR", "12.5"}, {"RTZ", "-0.25"}}),
    });
}

// A writer that is answered with the given units.
template <class TWriter, class TUnits>
test::TMakeWriter Answered(TUnits units)
{
    return [units](const QString& path, const CSurveyData& data) {
        return std::make_unique<TWriter>(path, data, [units] { return std::optional(units); });
    };
}

TEST(Gts700Writer, WritesTheJobByteForByteUnderAnyLocale)
{
    const QByteArray expected =
        "GTS-700 v2.0\r\n"
        "JOB ROADWORK\r\n"
        "DATE 12-05-2023,10:30\r\n"
        "NAME ROSSI\r\n"
        "INST GTS-701\r\n"
        "UNITS F,G\r\n"
        "ATMOS 20.5000,1013.2500\r\n"
        "STN 1,1.550,100\r\n"
        "XYZ 1000.000,2000.000,100.000\r\n"
        "SS 101,1.600,12\r\n"
        "SD 123.4567,98.7654,25.432\r\n"
        "SS P-A, ,WALL\r\n"
        "HD 200.0000,30.123,1.500\r\n"
        "SS 103, \r\n"
        "HV 10.0000,100.0000\r\n"
        "SS 104, \r\n"
        "XYZ -12.346,5.001,0.500\r\n"  // a point's coordinates, as a station's
        "SS 105, \r\n";
    const test::TWritten written = WriteWith(Answered<CGts700Writer>(TGts700Units{1, 1}), InstrumentJob());
    EXPECT_EQ(written.Bytes, expected);
    EXPECT_EQ(written.Notices.toStdString(),
              "1 point has values that its GTS-700 lines cannot write together with the others; they were left out: "
              "\"105\" (Z, the horizontal angle, the horizontal distance).\n"
              "1 name was left out: GTS-700 lines name a station or point by its number when it has one: 1 (BASE).");
}

// A point's block takes one measurement line (slope distance, else horizontal and vertical distance, else
// both angles) and its coordinates: the measured values it has beside those are left out, and told.
TEST(Gts700Writer, ValuesWithoutALineAreTold)
{
    struct TRow
    {
        const char* Name;
        int Kind;
        std::vector<std::pair<const char*, const char*>> Fields;
        const char* Lines;  // after the block's first line
        const char* Told;
    };
    const TRow rows[] = {
        {"observations and coordinates", kPoint,
         {{"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}},
         "SD 12.0000,100.0000,5.000\r\nXYZ 1.000,2.000,3.000\r\n", ""},
        {"a horizontal angle and distance", kPoint, {{"RTH", "10"}, {"HOR", "5"}}, "",
         "1 point has values that its GTS-700 lines cannot write together with the others; they were left out: "
         "\"7\" (the horizontal angle, the horizontal distance)."},
        {"both distances", kPoint, {{"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}, {"HOR", "4.9"}},
         "SD 12.0000,100.0000,5.000\r\n",
         "1 point has values that its GTS-700 lines cannot write together with the others; they were left out: "
         "\"7\" (the horizontal distance)."},
        {"a station's angle", kStation, {{"RTH", "33"}}, "",
         "1 point has values that its GTS-700 lines cannot write together with the others; they were left out: "
         "\"7\" (the horizontal angle)."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CSurveyRecord record = MakeRecord(row.Kind, {{row.Kind == kStation ? "STA" : "PPT", "7"}});
        for (const auto& [id, text] : row.Fields)
            SetFieldFromText(record, *FindSurveyField(id), text);
        const test::TWritten written = WriteWith(Answered<CGts700Writer>(TGts700Units{}), JobOf({record}));
        ASSERT_EQ(written.Result, 0);
        const QByteArray first = row.Kind == kStation ? "STN 7, \r\n" : "SS 7, \r\n";
        EXPECT_EQ(written.Bytes.toStdString(), ("GTS-700 v2.0\r\nUNITS M,D\r\n" + first + row.Lines).toStdString());
        EXPECT_EQ(written.Notices.toStdString(), row.Told);
    }
}

// The header lines that depend on which fields the first record has, and the units chosen.
TEST(Gts700Writer, HeaderLinesFollowTheFieldsOfTheFirstRecord)
{
    struct TRow
    {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Fields;
        TGts700Units Units;
        const char* Expected;  // the header after "GTS-700 v2.0"
    };
    const TRow rows[] = {
        {"date alone", {{"DAT", "01-02-2024"}}, {}, "DATE 01-02-2024\r\nUNITS M,D\r\n"},
        {"time alone", {{"TIM", "08:15"}}, {}, "DATE ,08:15\r\nUNITS M,D\r\n"},
        {"temperature alone", {{"TMP", "-3.25"}}, {}, "UNITS M,D\r\nATMOS -3.2500\r\n"},
        {"pressure alone", {{"PRS", "990"}}, {}, "UNITS M,D\r\nATMOS  ,990.0000\r\n"},
        {"no header fields, metre and degree", {}, {0, 0}, "UNITS M,D\r\n"},
        {"metre and gon", {}, {0, 1}, "UNITS M,G\r\n"},
        {"feet and degree", {}, {1, 0}, "UNITS F,D\r\n"},
    };
    for (const TRow& row : rows) {
        CSurveyRecord station = MakeRecord(kStation, {{"STA", "7"}});
        for (const auto& [id, text] : row.Fields)
            SetFieldFromText(station, *FindSurveyField(id), text);
        const test::TWritten written = WriteWith(Answered<CGts700Writer>(row.Units), JobOf({station}));
        EXPECT_EQ(written.Bytes, "GTS-700 v2.0\r\n" + QByteArray(row.Expected) + "STN 7, \r\n") << row.Name;
    }
}

TEST(Gts700Writer, AJobOfOnlyItsHeaderEndsWithTheEmptyBlockMark)
{
    const test::TWritten written =
        WriteWith(Answered<CGts700Writer>(TGts700Units{}), JobOf({MakeRecord(kJobHeader, {{"STL", "EMPTY"}})}));
    EXPECT_EQ(written.Result, 0);
    EXPECT_EQ(written.Bytes, QByteArray("GTS-700 v2.0\r\nJOB EMPTY\r\nUNITS M,D\r\n**\r\n"));
}

// A record of another kind must not write the record before it a second time.
TEST(Gts700Writer, ARecordOfAnotherKindRepeatsNothing)
{
    CSurveyData data = JobOf({MakeRecord(kStation, {{"STA", "1"}}), MakeRecord(kPoint, {{"PPT", "2"}})});
    data.GetAt(1).Kind = 9;
    const test::TWritten written = WriteWith(Answered<CGts700Writer>(TGts700Units{}), data);
    EXPECT_EQ(written.Bytes, QByteArray("GTS-700 v2.0\r\nUNITS M,D\r\nSTN 1, \r\n**\r\n"));
}

// A point list converts with its coordinates (they were left out: names and codes only), a point
// without a height with an empty third value; a station without a number is named as a point is.
TEST(Gts700Writer, PointsKeepTheirCoordinatesAndStationsTheirNames)
{
    const CSurveyData job = JobOf({MakeRecord(kStation, {{"STA", "0"}, {"STS", "BASE"}}),
                                   MakeRecord(kPoint, {{"PPT", "1"}, {"PPC", "K"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}}),
                                   MakeRecord(kPoint, {{"PPT", "0"}, {"PPD", "P2"}, {"RTX", "4"}, {"RTY", "5"}})});
    EXPECT_EQ(WrittenBytes(Answered<CGts700Writer>(TGts700Units{}), job).toStdString(),
              "GTS-700 v2.0\r\nUNITS M,D\r\nSTN BASE, \r\nSS 1, ,K\r\nXYZ 1.000,2.000,3.000\r\n"
              "SS P2, \r\nXYZ 4.000,5.000,\r\n");
}

// A comma in a name or code would start the next field of the line: it is written as a blank, and told.
TEST(Gts700Writer, ACommaInANameOrCodeIsWrittenAsABlankAndTold)
{
    const CSurveyData job = JobOf({MakeRecord(kStation, {{"STA", "0"}, {"STS", "BASE,NORD"}}),
                                   MakeRecord(kPoint, {{"PPT", "1"}, {"PPC", "PALO,LEGNO"}, {"RTX", "1"}, {"RTY", "2"}})});
    const test::TWritten written = WriteWith(Answered<CGts700Writer>(TGts700Units{}), job);
    EXPECT_EQ(written.Bytes.toStdString(),
              "GTS-700 v2.0\r\nUNITS M,D\r\nSTN BASE NORD, \r\nSS 1, ,PALO LEGNO\r\nXYZ 1.000,2.000,\r\n");
    EXPECT_EQ(written.Notices.toStdString(),
              "2 names or codes held a comma, which separates the fields of a GTS-700 line; they were written with a "
              "blank in its place; the first: \"BASE,NORD\".");
}

TEST(Gts700Writer, AnEmptyJobIsRefusedWithoutCreatingTheFile)
{
    pelmora::test::TTempFolder folder;
    const QString path = folder.FilePath(QStringLiteral("out"));
    bool asked = false;
    CSurveyData empty;
    CGts700Writer writer(path, empty, [&asked] {
        asked = true;
        return std::optional(TGts700Units{});
    });
    EXPECT_EQ(writer.WriteFile(), -1);
    EXPECT_FALSE(asked);
    EXPECT_EQ(writer.FailureText(), QString::fromLatin1(CGts700Writer::kNothingToWrite));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(GsiWriter, WritesTheJobByteForByteUnderAnyLocale)
{
    // Every word holds its 8 characters: names and codes with zeros in front, angles in hundred-thousandths
    // of their unit (123.4567 gon is 12345670), lengths in millimetres.
    const QByteArray expected =
        "410001+00000100 \r\n"
        "110002+00000001 81...0+01000000 82...0+02000000 83...0+00100000 \r\n"
        "410003+00000012 \r\n"
        "110004+00000101 21...2+12345670 22...2+09876540 31...0+00025432 \r\n"
        "410005+00000000 \r\n"
        "110006+00000P-A 21...2+20000000 32...0+00030123 \r\n"
        "410007+00000000 \r\n"
        "110008+00000103 21...2+01000000 22...2+10000000 \r\n"
        "410009+00000000 \r\n"
        "110010+00000104 81...0-00012345 82...0+00005000 83...0+00000500 \r\n"
        "410011+00000000 \r\n"
        "110012+00000105 21...2+05000000 32...0+00012500 83...0-00000250 \r\n";
    EXPECT_EQ(WrittenBytes(Answered<CGsiWriter>(TGsiUnits{0, 0}), InstrumentJob()), expected);
    EXPECT_EQ(WriteWith(Answered<CGsiWriter>(TGsiUnits{0, 0}), InstrumentJob()).Notices.toStdString(),
              "1 name was left out: GSI lines name a station or point by its number when it has one: 1 (BASE).\n"
              "1 code is no number, which a GSI code line cannot hold, and was left out: \"WALL\".\n"
              "1 point has values that its GSI line cannot write together with the others; they were left out: "
              "\"P-A\" (the vertical distance).\n"
              "2 instrument and target heights were left out: the GSI lines written have no place for them. The "
              "first is that of station 1.");
}

// A point's line takes its coordinates, else its angles with one distance: the measured values it has
// beside those are left out, and told, as Pelmora's reader shows (only the words written read back).
TEST(GsiWriter, ValuesWithoutAWordInTheirLineAreTold)
{
    struct TRow
    {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Fields;  // of point 7
        const char* Pelmora;  // the row recorder-file prints for point 7
        const char* Told;
    };
    const TRow rows[] = {
        {"angles and distance", {{"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}}, ",,7,,12,100,5,,,", ""},
        {"coordinates beside the observations",
         {{"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "3"}}, "7,,1,2,3,",
         "1 point has values that its GSI line cannot write together with the others; they were left out: "
         "\"7\" (the horizontal angle, the vertical angle, the slope distance)."},
        {"a horizontal angle alone", {{"RTH", "33"}}, "",
         "1 point has values that its GSI line cannot write together with the others; they were left out: "
         "\"7\" (the horizontal angle)."},
        {"X without Y", {{"RTX", "1"}, {"RTZ", "3"}}, "",
         "1 point has values that its GSI line cannot write together with the others; they were left out: "
         "\"7\" (X, Z)."},
        {"both distances", {{"RTH", "12"}, {"RTV", "100"}, {"RTD", "5"}, {"HOR", "4.9"}}, ",,7,,12,100,5,,,",
         "1 point has values that its GSI line cannot write together with the others; they were left out: "
         "\"7\" (the horizontal distance)."},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<std::pair<std::string, std::string>> fields{{"PPT", "7"}};
        fields.insert(fields.end(), row.Fields.begin(), row.Fields.end());
        CSurveyRecord point = MakeRecord(kPoint, {});
        for (const auto& [id, text] : fields)
            SetFieldFromText(point, *FindSurveyField(id), text);
        const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{}), JobOf({point}));
        ASSERT_EQ(written.Result, 0);
        EXPECT_EQ(written.Notices.toStdString(), row.Told);
        const pelmora::test::TTempFolder folder;
        const QString read = test::ReadWithRecorderFile(folder.Write(QStringLiteral("job.gsi"), written.Bytes), "001");
        if (*row.Pelmora != '\0')
            EXPECT_TRUE(read.contains(QLatin1String(row.Pelmora))) << read.toStdString();
    }
}

// Reads a written file back word by word, as an instrument reads GSI-8 words, and checks each
// word against the field it stands for.
TEST(GsiWriter, EveryWordFollowsTheWordLayout)
{
    struct TExpectedWord
    {
        const char* Index;
        double CSurveyRecord::*Value;
        int Factor;
        bool IsAngle;
    };
    using R = CSurveyRecord;
    const std::vector<std::vector<TExpectedWord>> expectedWords = {
        {{"81", &R::RTX, 1000, false}, {"82", &R::RTY, 1000, false}, {"83", &R::RTZ, 1000, false}},
        {{"21", &R::RTH, 10000, true}, {"22", &R::RTV, 10000, true}, {"31", &R::RTD, 1000, false}},
        {{"21", &R::RTH, 10000, true}, {"32", &R::HOR, 1000, false}},
        {{"21", &R::RTH, 10000, true}, {"22", &R::RTV, 10000, true}},
        {{"81", &R::RTX, 1000, false}, {"82", &R::RTY, 1000, false}, {"83", &R::RTZ, 1000, false}},
        {{"21", &R::RTH, 10000, true}, {"32", &R::HOR, 1000, false}, {"83", &R::RTZ, 1000, false}},
    };
    const TGsiUnits units{1, 3};  // feet, mil (angles with four decimals)
    const CSurveyData data = InstrumentJob();
    const test::TWritten written = WriteWith(Answered<CGsiWriter>(units), data);
    ASSERT_EQ(written.Result, 0);
    const QList<QByteArray> lines = written.Bytes.split('\n');
    ASSERT_EQ(lines.size(), 2 * data.GetSize() + 1);  // the last CR LF leaves an empty remainder
    const QRegularExpression codeLine(QStringLiteral("^41(\\d{4})\\+(\\S{8}) \\r$"));
    const QRegularExpression identityWord(QStringLiteral("^11(\\d{4})\\+(\\S{8})$"));
    const QRegularExpression measurementWord(QStringLiteral("^(\\d\\d)\\.\\.\\.(\\d)([+-]\\d{8})$"));
    for (int i = 0; i < data.GetSize(); ++i) {
        const CSurveyRecord& record = data.GetAt(i);
        const auto code = codeLine.match(QString::fromLatin1(lines[2 * i]));
        ASSERT_TRUE(code.hasMatch()) << "record " << i << ": " << lines[2 * i].toStdString();
        EXPECT_EQ(code.captured(1).toInt(), 2 * i + 1) << "record " << i;

        QList<QByteArray> words = lines[2 * i + 1].chopped(1).split(' ');  // without the CR
        ASSERT_EQ(words.takeLast(), QByteArray()) << "record " << i << ": each word ends in a blank";
        const auto identity = identityWord.match(QString::fromLatin1(words.takeFirst()));
        ASSERT_TRUE(identity.hasMatch()) << "record " << i;
        EXPECT_EQ(identity.captured(1).toInt(), 2 * i + 2) << "record " << i;

        const std::vector<TExpectedWord>& expected = expectedWords[std::size_t(i)];
        ASSERT_EQ(words.size(), qsizetype(expected.size())) << "record " << i;
        for (std::size_t w = 0; w < expected.size(); ++w) {
            const auto word = measurementWord.match(QString::fromLatin1(words[qsizetype(w)]));
            ASSERT_TRUE(word.hasMatch()) << "record " << i << " word " << w;
            EXPECT_EQ(word.captured(1), QLatin1String(expected[w].Index)) << "record " << i << " word " << w;
            EXPECT_EQ(word.captured(2).toInt(), expected[w].IsAngle ? units.Angle + 2 : units.Length)
                << "record " << i << " word " << w;
            // The value in the word's steps, cut toward zero.
            const double steps = std::abs(record.*expected[w].Value * expected[w].Factor);
            const auto written = word.captured(3).toLongLong();
            EXPECT_LE(std::abs(written), steps + 1e-6) << "record " << i << " word " << w;
            EXPECT_GT(std::abs(written), steps - 1) << "record " << i << " word " << w;
            EXPECT_EQ(written < 0, record.*expected[w].Value < 0 && written != 0) << "record " << i << " word " << w;
        }
    }
}

// The GSI line written for point 1 with `field` ("RTH" with its vertical angle, or a coordinate with
// the other two) set from `value`, and what the writer told.
test::TWritten GsiOfOnePoint(const char* field, const char* value)
{
    CSurveyRecord point = std::string_view(field) == "RTH"
                              ? MakeRecord(kPoint, {{"PPT", "1"}, {"RTV", "0"}})
                              : MakeRecord(kPoint, {{"PPT", "1"}, {"RTY", "0"}, {"RTZ", "0"}});
    SetFieldFromText(point, *FindSurveyField(field), value);
    return WriteWith(Answered<CGsiWriter>(TGsiUnits{}), JobOf({point}));
}

QByteArray GsiWordsOfOnePoint(const char* field, const char* value)
{
    return GsiOfOnePoint(field, value).Bytes.split('\n').value(1);
}

// Values are cut toward zero. One that needs more than the 8 digits of a GSI-8 word makes the file GSI-16,
// whose lines begin with "*" and whose words hold 16 characters, and the user is told; one beyond 16
// digits refuses the file.
TEST(GsiWriter, ValuesAreTruncatedAndWordsWidenToGsi16)
{
    struct TRow
    {
        const char* Name;
        const char* Field;  // set on a point with horizontal and vertical angle, or all three coordinates
        const char* Value;
        const char* Expected;  // the identity word and the first measurement word; empty: refused
        const char* Told;
    };
    const TRow rows[] = {
        {"angle", "RTH", "123.4567", "110002+00000001 21...2+12345670 ", ""},
        {"negative coordinate", "RTX", "-12.3456", "110002+00000001 81...0-00012345 ", ""},
        {"below one step", "RTX", "-0.0009", "110002+00000001 81...0+00000000 ", ""},
        {"the largest GSI-8 value", "RTX", "99999.999", "110002+00000001 81...0+99999999 ", ""},
        {"a national grid northing", "RTX", "100000.001", "*110002+0000000000000001 81...0+0000000100000001 ",
         "The job does not fit the 8 characters of GSI-8 words (the first that needs more: X 100000.0010 of 1): the "
         "file is written in GSI-16."},
        {"a negative one", "RTX", "-1000000.1234", "*110002+0000000000000001 81...0-0000001000000123 ",
         "The job does not fit the 8 characters of GSI-8 words (the first that needs more: X -1000000.1234 of 1): "
         "the file is written in GSI-16."},
        {"16 digits", "RTX", "1234567890123.5", "*110002+0000000000000001 81...0+1234567890123500 ",
         "The job does not fit the 8 characters of GSI-8 words (the first that needs more: X 1234567890123.5000 of "
         "1): the file is written in GSI-16."},
        {"17 digits", "RTX", "12345678901234.5", "", ""},
        {"beyond any integer", "RTX", "1e300", "", ""},
    };
    for (const TRow& row : rows) {
        const test::TWritten written = GsiOfOnePoint(row.Field, row.Value);
        if (*row.Expected == '\0') {
            EXPECT_EQ(written.Result, -1) << row.Name;
            EXPECT_TRUE(written.Failure.contains(QStringLiteral("more digits than a GSI word holds (16)")))
                << row.Name << ": " << written.Failure.toStdString();
            EXPECT_EQ(written.FilesLeft, 0) << row.Name;
            continue;
        }
        const QByteArray words = written.Bytes.split('\n').value(1);
        EXPECT_TRUE(words.startsWith(row.Expected)) << row.Name << ": " << words.toStdString();
        EXPECT_EQ(written.Notices.toStdString(), row.Told) << row.Name;
    }
}

// A value that is exact in decimal keeps every digit the word has room for, though binary holds most
// of them a hair below (1.005 is 1.00499999999999989...); digits beyond are still cut, not rounded.
TEST(GsiWriter, ValuesExactInDecimalKeepTheirLastWrittenDigit)
{
    struct TRow
    {
        const char* Field;  // set on a point with horizontal and vertical angle, or all three coordinates
        const char* Value;
        const char* Expected;  // the first measurement word
    };
    const TRow rows[] = {
        {"RTH", "1.00501", "21...2+00100501 "},    {"RTH", "399.99999", "21...2+39999999 "},
        {"RTH", "0.00001", "21...2+00000001 "},    {"RTX", "1.005", "81...0+00001005 "},
        {"RTX", "-1.005", "81...0-00001005 "},     {"RTX", "4.35", "81...0+00004350 "},
        {"RTX", "1.0049999", "81...0+00001004 "},  {"RTX", "-0.0009", "81...0+00000000 "},
        {"RTX", "12345.891", "81...0+12345891 "},
    };
    for (const TRow& row : rows) {
        const QByteArray words = GsiWordsOfOnePoint(row.Field, row.Value);
        EXPECT_TRUE(words.startsWith("110002+00000001 " + QByteArray(row.Expected)))
            << row.Field << " " << row.Value << ": " << words.toStdString();
    }

    // Every five-decimal angle from 1 to 1.2 gon and every three-decimal length from 10 to 30 m: each word
    // holds the value's own digits.
    constexpr int kFirst = 100000, kCount = 20000;
    const auto decimal = [](int k, int decimals) {
        const QByteArray digits = QByteArray::number(k);
        return (digits.chopped(decimals) + '.' + digits.right(decimals)).toStdString();
    };
    CSurveyData job;
    for (int k = kFirst; k < kFirst + kCount; ++k)
        job.Add(MakeRecord(kPoint, {{"PPT", "1"}, {"RTH", decimal(k, 5)}, {"RTV", decimal(k, 5)},
                                    {"RTD", decimal(k / 10, 3)}}));
    const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{}), job);
    const QList<QByteArray> lines = written.Bytes.split('\n');
    ASSERT_EQ(lines.size(), 2 * kCount + 1);
    int wrong = 0;
    for (int i = 0; i < kCount; ++i) {
        const QByteArray angle = QByteArray::number(kFirst + i).rightJustified(8, '0');
        const QByteArray length = QByteArray::number((kFirst + i) / 10).rightJustified(8, '0');
        const QByteArray expected = "21...2+" + angle + " 22...2+" + angle + " 31...0+" + length + " \r";
        if (!lines[2 * i + 1].endsWith(expected) && ++wrong <= 5)
            ADD_FAILURE() << lines[2 * i + 1].toStdString() << " should end with " << expected.toStdString();
    }
    EXPECT_EQ(wrong, 0);
}

// Names and codes fill their words with zeros in front; longer than GSI-8 holds, the file becomes GSI-16;
// longer than GSI-16 holds, they are cut and told. A code that is no number stays off the code line; a name
// beginning with 0 is told, as a reader drops its zeros with those in front of it ("0A" reads back "A").
TEST(GsiWriter, NamesAndCodesFillTheirWords)
{
    struct TRow
    {
        const char* Name;
        int Kind;
        std::vector<std::pair<const char*, const char*>> Fields;
        const char* Expected;  // the first two lines
        const char* Told;
    };
    const TRow rows[] = {
        {"numeric code", kPoint, {{"PPC", "123"}}, "410001+00000123 \r\n110002+00000000 \r\n", ""},
        {"code of letters", kPoint, {{"PPC", "A12"}},
         "410001+00000000 \r\n110002+00000000 \r\n",
         "1 code is no number, which a GSI code line cannot hold, and was left out: \"A12\"."},
        {"signed code", kPoint, {{"PPC", "-4.5"}}, "410001+0000-4.5 \r\n110002+00000000 \r\n", ""},
        {"station code", kStation, {{"STC", "77"}, {"STA", "5"}}, "410001+00000077 \r\n110002+00000005 \r\n", ""},
        {"short name", kPoint, {{"PPD", "ABC"}}, "410001+00000000 \r\n110002+00000ABC \r\n", ""},
        {"name of 8", kPoint, {{"PPD", "PICCHETT"}}, "410001+00000000 \r\n110002+PICCHETT \r\n", ""},
        {"long name", kPoint, {{"PPD", "Picchetto nord"}},
         "*410001+0000000000000000 \r\n*110002+00Picchetto nord \r\n",
         "The job does not fit the 8 characters of GSI-8 words (the first that needs more: the name Picchetto "
         "nord): the file is written in GSI-16."},
        {"too long a name", kPoint, {{"PPD", "Picchetto nord est"}},
         "*410001+0000000000000000 \r\n*110002+Picchetto nord e \r\n",
         "The job does not fit the 8 characters of GSI-8 words (the first that needs more: the name Picchetto "
         "nord est): the file is written in GSI-16.\n"
         "1 name was longer than 16 characters and was cut: \"Picchetto nord est\" (written \"Picchetto nord e\")."},
        {"name beginning with 0", kPoint, {{"PPD", "0A"}}, "410001+00000000 \r\n110002+0000000A \r\n",
         "1 name begins with 0, which a GSI reader takes for the zeros in front of a word and drops: \"0A\"."},
        {"number of 9 digits", kPoint, {{"PPT", "123456789"}},
         "*410001+0000000000000000 \r\n*110002+0000000123456789 \r\n",
         "The job does not fit the 8 characters of GSI-8 words (the first that needs more: the name 123456789): "
         "the file is written in GSI-16."},
    };
    for (const TRow& row : rows) {
        CSurveyRecord record = MakeRecord(row.Kind, {});
        for (const auto& [id, text] : row.Fields)
            SetFieldFromText(record, *FindSurveyField(id), text);
        const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{}), JobOf({record}));
        EXPECT_EQ(written.Bytes.toStdString(), row.Expected) << row.Name;
        EXPECT_EQ(written.Notices.toStdString(), row.Told) << row.Name;
    }
}

// Block numbers have four digits and count on from 9999 to 0000: a fifth digit moved every word after it.
TEST(GsiWriter, BlockNumbersWrapAfter9999)
{
    CSurveyData data;
    for (int i = 0; i < 5001; ++i)
        data.Add(MakeRecord(kPoint, {{"PPD", i == 4999 ? "LAST" : "P"}}));
    const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{}), data);
    const QList<QByteArray> lines = written.Bytes.split('\n');
    ASSERT_EQ(lines.size(), 10003);
    EXPECT_EQ(lines[9998], QByteArray("419999+00000000 \r"));
    EXPECT_EQ(lines[9999], QByteArray("110000+0000LAST \r"));
    EXPECT_EQ(lines[10000], QByteArray("410001+00000000 \r"));
    EXPECT_EQ(lines[10001], QByteArray("110002+0000000P \r"));
}

// Pelmora's GSI reader (the import's, run as recorder-file) and Total Open Station read every point back
// with its name and coordinates: GSI-8 words, a national-grid job in GSI-16, names shorter than their word,
// points without a height (which Total Open Station passes over). Total Open Station splits words at
// blanks, so the names here have none; Pelmora reads names with blanks too.
TEST(GsiWriter, PelmoraAndTotalOpenStationReadTheWordsBack)
{
    const auto point = [](const char* name, const char* x, const char* y, const char* z) {
        CSurveyRecord record = MakeRecord(kPoint, {{"PPT", "0"}, {"PPD", name}, {"RTX", x}, {"RTY", y}});
        if (*z)
            SetFieldFromText(record, *FindSurveyField("RTZ"), z);
        return record;
    };
    const struct
    {
        const char* Name;
        CSurveyData Job;
        const char* FormatId;  // Pelmora's data format: GSI 8 or GSI 16
        const char* Pelmora;   // the coordinate rows recorder-file prints
        const char* Peer;      // the points Total Open Station gives
    } cases[] = {
        {"GSI-8", JobOf({point("ABC", "1234.567", "4987.654", "12.345"), point("101", "-12.346", "-0.5", "-3.25"),
                         point("P-A", "99999.999", "5", "")}),
         "001", "ABC,,1234.567,4987.654,12.345,\n101,,-12.346,-0.5,-3.25,\nP-A,,99999.999,5,,",
         "ABC 1234.567 4987.654 12.345\n101 -12.346 -0.5 -3.25"},
        {"national grid, GSI-16",
         JobOf({point("PICCHETTO-NORD", "1500000.123", "5000000.456", "250.5"),
                point("P9", "-1000000.1234", "1000000.1234", "-1.5")}),
         "002", "PICCHETTO-NORD,,1500000.123,5000000.456,250.5,\nP9,,-1000000.123,1000000.123,-1.5,",
         "PICCHETTO-NORD 1500000.123 5000000.456 250.5\nP9 -1000000.123 1000000.123 -1.5"},
    };
    for (const auto& row : cases) {
        const pelmora::test::TTempFolder folder;
        const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{}), row.Job);
        ASSERT_EQ(written.Result, 0) << row.Name;
        const QString path = folder.Write(QStringLiteral("job.gsi"), written.Bytes);
        const QString pelmora = test::ReadWithRecorderFile(path, row.FormatId);
        EXPECT_TRUE(pelmora.endsWith(QStringLiteral("point,code,east,north,height,description\n") + row.Pelmora))
            << row.Name << ":\n" << pelmora.toStdString();
        EXPECT_EQ(test::ReadWithTotalOpenStation(path, "leica_gsi").toStdString(), row.Peer) << row.Name;
    }
}

// Angles in every unit the dialog offers read back as they were written: five decimals of gon, of decimal
// degrees and of sexagesimal degrees (degrees, then minutes, seconds and tenths of a second after the
// point), four of mil, so that a whole circle fills the eight digits of a GSI-8 word. Total Open Station
// reads each in its unit; Pelmora's reader gives them in gon.
TEST(GsiWriter, AnglesReadBackInEveryAngleUnit)
{
    struct TRow
    {
        const char* Name;
        int AngleChoice;      // of the units dialog
        const char* Hz;       // the horizontal angle, near the whole circle
        const char* V;        // the vertical angle
        const char* Words;    // the two angle words written
        const char* Peer;     // what Total Open Station reads
        const char* Pelmora;  // the field book row recorder-file prints, in gon
    };
    const TRow rows[] = {
        {"gon", 0, "399.99999", "98.7654", "21...2+39999999 22...2+09876540 ", "21 399.99999\n22 98.7654",
         ",,1,,399.99999,98.7654,25.432,,,"},
        {"decimal degrees", 1, "359.99999", "88.89", "21...3+35999999 22...3+08889000 ", "21 359.99999\n22 88.89",
         ",,1,,399.9999888888889,98.76666666666667,25.432,,,"},
        {"sexagesimal degrees", 2, "359.59599", "88.5324", "21...4+35959599 22...4+08853240 ",
         "21 359.59599\n22 88.5324", ",,1,,399.9999691358025,98.76666666666667,25.432,,,"},
        {"mil", 3, "6399.9999", "1580.0123", "21...5+63999999 22...5+15800123 ", "21 6399.9999\n22 1580.0123",
         ",,1,,399.99999375,98.75076875,25.432,,,"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CSurveyData job = JobOf({MakeRecord(
            kPoint, {{"PPT", "1"}, {"RTH", row.Hz}, {"RTV", row.V}, {"RTD", "25.432"}})});
        const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{0, row.AngleChoice}), job);
        ASSERT_EQ(written.Result, 0);
        EXPECT_EQ(written.Notices.toStdString(), "") << "a whole circle fits GSI-8";
        EXPECT_TRUE(written.Bytes.contains(row.Words)) << written.Bytes.toStdString();
        const pelmora::test::TTempFolder folder;
        const QString path = folder.Write(QStringLiteral("job.gsi"), written.Bytes);
        EXPECT_EQ(test::ReadGsiAnglesWithTotalOpenStation(path).toStdString(), row.Peer);
        const QString pelmora = test::ReadWithRecorderFile(path, "001");
        EXPECT_TRUE(pelmora.contains(QLatin1String(row.Pelmora))) << pelmora.toStdString();
    }
}

// From the 10 000th block on, every line reads back: the block numbers keep their four digits.
TEST(GsiWriter, AJobOfMoreThan10000BlocksReadsBackWhole)
{
    constexpr int kPoints = 5200;
    CSurveyData job;
    for (int i = 1; i <= kPoints; ++i)
        job.Add(MakeRecord(kPoint, {{"PPT", std::to_string(i)}, {"RTX", std::to_string(i) + ".5"}, {"RTY", "2"},
                                    {"RTZ", "3"}}));
    const pelmora::test::TTempFolder folder;
    const test::TWritten written = WriteWith(Answered<CGsiWriter>(TGsiUnits{}), job);
    ASSERT_EQ(written.Result, 0);
    const QString path = folder.Write(QStringLiteral("job.gsi"), written.Bytes);
    const QStringList pelmora = test::ReadWithRecorderFile(path, "001").split(QLatin1Char('\n'));
    const qsizetype header = pelmora.indexOf(QStringLiteral("point,code,east,north,height,description"));
    ASSERT_GE(header, 0) << pelmora.join(QLatin1Char('\n')).left(2000).toStdString();
    EXPECT_EQ(pelmora.size() - header - 1, kPoints) << pelmora.mid(header + 4990, 20).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pelmora.last().toStdString(), "5200,,5200.5,2,3,");
    const QStringList peer = test::ReadWithTotalOpenStation(path, "leica_gsi").split(QLatin1Char('\n'));
    EXPECT_EQ(peer.size(), kPoints);
    EXPECT_EQ(peer.last().toStdString(), "5200 5200.5 2.0 3.0");
}

}  // namespace
}  // namespace movrel
