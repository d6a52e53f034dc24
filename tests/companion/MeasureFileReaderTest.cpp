#include "companion/MeasureFileReader.h"
#include "companion/SurveyFields.h"

#include "companion/CompanionFixtures.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace movrel {
namespace {

using test::FixturePath;
using test::FixtureWithLineEnds;
using test::kLineEnds;

int ReadMeasure(const QString& path, CSurveyData& data)
{
    CMeasureFileReader reader(path, data);
    return reader.Read();
}

TEST(MeasureFileReaderTest, ReadsStationsAndPointsByTheirColumnCodes)
{
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    for (const auto& lineEnd : kLineEnds) {
        SCOPED_TRACE(lineEnd.Name);
        pelmora::test::TTempFolder folder;
        CSurveyData data;
        ASSERT_EQ(ReadMeasure(FixtureWithLineEnds(folder, "measure_station_and_points.mes", lineEnd), data), kReadOk);
        ASSERT_EQ(data.GetSize(), 3);

        const CSurveyRecord& station = data.GetAt(0);
        EXPECT_EQ(station.Kind, kStation);
        EXPECT_EQ(station.STA, 1);  // "ST1" is no number
        EXPECT_EQ(station.STS, "ST1");
        EXPECT_DOUBLE_EQ(station.INH, 1.55);
        EXPECT_EQ(station.StationFlags, FieldMask({"STA", "STS", "INH"}));

        const CSurveyRecord& point = data.GetAt(1);
        EXPECT_EQ(point.Kind, kPoint);
        EXPECT_EQ(point.PPT, 101);  // the name is a number
        EXPECT_EQ(point.PPD, "101");
        EXPECT_DOUBLE_EQ(point.RTH, 100.5);
        EXPECT_DOUBLE_EQ(point.RTV, 95.25);
        EXPECT_DOUBLE_EQ(point.RTD, 12.125);
        EXPECT_DOUBLE_EQ(point.PPH, 1.30);
        EXPECT_EQ(point.PPC, "FENCE");  // the last column, without the line end
        EXPECT_EQ(point.PointFlags, FieldMask({"PPT", "PPD", "RTH", "RTV", "RTD", "PPH", "PPC"}));

        // A short line fills the first codes only.
        const CSurveyRecord& shortLine = data.GetAt(2);
        EXPECT_EQ(shortLine.PPT, 2);
        EXPECT_EQ(shortLine.PPD, "TREE7");
        EXPECT_DOUBLE_EQ(shortLine.RTH, 1.0);
        EXPECT_EQ(shortLine.PointFlags, FieldMask({"PPT", "PPD", "RTH"}));
    }
}

// A data line that starts with its TAB has no kind letter and no number: it is a point without a
// number, and the lines after it are read as well.
TEST(MeasureFileReaderTest, ALineStartingWithItsTabIsAPointWithoutNumber)
{
    pelmora::test::TTempFolder folder;
    QFile fixture(FixturePath("measure_station_and_points.mes"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray header = fixture.readAll().split('*').front() + "******\n";
    const struct
    {
        const char* Name;
        QByteArray Line;
        const char* Name0;  // the name column
    } cases[] = {
        {"empty number", "\tTREE7\t1.0\n", "TREE7"},
        {"nothing but TABs", "\t\t\n", ""},
        {"a lone TAB", "\t\n", ""},
        {"a kind letter without number", "P\tPOLE\t2.5\n", "POLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CSurveyData data;
        const QString path = folder.Write("tab.mes", header + c.Line + "P7\t7\t3.0\n");
        ASSERT_EQ(ReadMeasure(path, data), kReadOk);
        ASSERT_EQ(data.GetSize(), 2);
        EXPECT_EQ(data.GetAt(0).Kind, kPoint);
        EXPECT_EQ(data.GetAt(0).PPT, 0);
        EXPECT_EQ(data.GetAt(0).PPD, c.Name0);
        EXPECT_EQ(data.GetAt(1).PPT, 7);
    }
}

// The name column gives the number only when it holds one: an empty name, or one without a digit,
// keeps the number that the first field gave.
TEST(MeasureFileReaderTest, TheNameColumnReplacesTheNumberOnlyWithANumber)
{
    pelmora::test::TTempFolder folder;
    QFile fixture(FixturePath("measure_station_and_points.mes"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray header = fixture.readAll().split('*').front() + "******\n";
    const struct
    {
        const char* Name;  // the name column of the station S7 and of the point P8
        int Station;
        int Point;
    } cases[] = {
        {"", 7, 8}, {"-", 7, 8}, {".", 7, 8}, {"+", 7, 8}, {"TREE", 7, 8}, {"12", 12, 12}, {"0", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.Name + "\"");
        CSurveyData data;
        const QByteArray name(c.Name);
        const QString path = folder.Write("names.mes", header + "S7\t" + name + "\t1.5\nP8\t" + name + "\t1.0\n");
        ASSERT_EQ(ReadMeasure(path, data), kReadOk);
        ASSERT_EQ(data.GetSize(), 2);
        EXPECT_EQ(data.GetAt(0).STA, c.Station);
        EXPECT_EQ(data.GetAt(0).STS, c.Name);
        EXPECT_EQ(data.GetAt(1).PPT, c.Point);
        EXPECT_EQ(data.GetAt(1).PPD, c.Name);
    }
}

TEST(MeasureFileReaderTest, ResultCodes)
{
    pelmora::test::TTempFolder folder;
    struct TCase
    {
        const char* Name;
        QString Path;
        int Result;
    };
    const TCase cases[] = {
        {"wrong first line", folder.Write("other.mes", "MEASURE DATA\r\n"), kReadNotMeasureFile},
        {"header ends early", FixturePath("measure_header_ends_early.mes"), kReadEmptyFile},
        {"empty file", folder.Write("empty.mes", ""), kReadEmptyFile},
        {"absurd column count", folder.Write("count.mes", "MEASURE DATA FILE\n1\n2\n3\n4\n99999999\n"),
         kReadNotMeasureFile},
        {"missing file", folder.FilePath("missing.mes"), kReadOpenFailed},
    };
    for (const TCase& row : cases) {
        CSurveyData data;
        EXPECT_EQ(ReadMeasure(row.Path, data), row.Result) << row.Name;
        EXPECT_EQ(data.GetSize(), 0) << row.Name;
    }
}

}  // namespace
}  // namespace movrel
