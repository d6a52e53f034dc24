/*
 * Checks CDc1zReader on DC1-Z fixtures. Each fixture is rewritten with every line ending in a
 * temporary folder and read under a default locale that uses a comma as its decimal separator. The
 * test then compares the record count, kinds, field values and flag masks. Header tags reach the
 * station and point records after them, while a station or point record keeps only the tags of its
 * own kind. Each failing input must return its own result code and leave the container without
 * records.
 */
#include "companion/Dc1zReader.h"
#include "companion/SurveyFields.h"

#include "companion/CompanionFixtures.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace movrel {
namespace {

using test::FixturePath;
using test::FixtureWithLineEnds;
using test::kLineEnds;

// Returns the reader's result code; the records read go into data, which the callers check even
// after a failure.
int ReadDc1z(const QString& path, CSurveyData& data)
{
    CDc1zReader reader(path, data);
    return reader.Read();
}

TEST(Dc1zReaderTest, TaggedFileMergesHeaderStationAndPoints)
{
    // With a comma as the default decimal separator, values written with a dot, such as 1.56, must
    // still parse, so the reader's numbers do not depend on the process locale.
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    for (const auto& lineEnd : kLineEnds) {
        SCOPED_TRACE(lineEnd.Name);
        pelmora::test::TTempFolder folder;
        CSurveyData data;
        // Each line-ending variant is read from its own copy in a fresh folder.
        ASSERT_EQ(ReadDc1z(FixtureWithLineEnds(folder, "dc1z_header_station_two_points.dc1", lineEnd), data), kReadOk);
        // One station and then two points. The header gets no record of its own when records
        // follow it.
        ASSERT_EQ(data.GetSize(), 3);

        const CSurveyRecord& station = data.GetAt(0);
        EXPECT_EQ(station.Kind, kStation);
        EXPECT_EQ(station.STL, "JOB1");
        EXPECT_EQ(station.SOP, "ROSSI");
        // The header's STL and SOP are flagged in the station's HeaderFlags, apart from its own
        // StationFlags.
        EXPECT_EQ(station.HeaderFlags, FieldMask({"STL", "SOP"}));
        EXPECT_EQ(station.STA, 5);
        EXPECT_EQ(station.STS, "5");
        EXPECT_DOUBLE_EQ(station.INH, 1.56);
        // A point tag inside a station record is ignored.
        EXPECT_EQ(station.StationFlags, FieldMask({"STA", "STS", "INH"}));

        const CSurveyRecord& point = data.GetAt(1);
        EXPECT_EQ(point.Kind, kPoint);
        EXPECT_EQ(point.PPT, 101);
        EXPECT_EQ(point.PPC, "TREE");
        EXPECT_DOUBLE_EQ(point.RTX, 10.5);
        EXPECT_DOUBLE_EQ(point.RTY, 20.25);
        EXPECT_DOUBLE_EQ(point.RTZ, 3.0);
        EXPECT_EQ(point.RNO, 7);
        EXPECT_EQ(point.PointFlags, FieldMask({"PPT", "PPC", "RTX", "RTY", "RTZ", "RNO"}));
        // The header's job name also reaches the point after the station.
        EXPECT_EQ(point.STL, "JOB1");

        // The last record ends with the file; its fields start afresh.
        const CSurveyRecord& last = data.GetAt(2);
        EXPECT_EQ(last.PPT, 102);
        EXPECT_DOUBLE_EQ(last.RTX, -1.5);
        EXPECT_EQ(last.PointFlags, FieldMask({"PPT", "RTX"}));
        EXPECT_EQ(last.PPC, "");
    }
}

TEST(Dc1zReaderTest, PointListVariant)
{
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    for (const auto& lineEnd : kLineEnds) {
        SCOPED_TRACE(lineEnd.Name);
        pelmora::test::TTempFolder folder;
        CSurveyData data;
        ASSERT_EQ(ReadDc1z(FixtureWithLineEnds(folder, "dc1z_point_list.dc1", lineEnd), data), kReadOk);
        ASSERT_EQ(data.GetSize(), 2);
        const CSurveyRecord& first = data.GetAt(0);
        EXPECT_EQ(first.STL, "JOB1");
        EXPECT_EQ(first.HeaderFlags, FieldMask({"STL"}));
        EXPECT_EQ(first.PPT, 101);
        EXPECT_EQ(first.PPC, "TREE");
        EXPECT_DOUBLE_EQ(first.RTX, 100.5);
        EXPECT_DOUBLE_EQ(first.RTY, 200.25);
        EXPECT_DOUBLE_EQ(first.RTZ, 12.0);
        EXPECT_EQ(first.PointFlags, 0xe0005u);
        // A missing ':' leaves that field and the later ones at 0.
        const CSurveyRecord& second = data.GetAt(1);
        EXPECT_EQ(second.PPT, 102);
        EXPECT_DOUBLE_EQ(second.RTX, 1.5);
        EXPECT_DOUBLE_EQ(second.RTY, 0.0);
        EXPECT_DOUBLE_EQ(second.RTZ, 0.0);
        // Header values still reach the second record, whose RTY and RTZ stayed 0.
        EXPECT_EQ(second.STL, "JOB1");
    }
}

TEST(Dc1zReaderTest, ResultCodes)
{
    pelmora::test::TTempFolder folder;
    struct TCase
    {
        const char* Name;
        QString Path;
        int Result;
    };
    // Every failing case must also leave data without records, checked below.
    const TCase cases[] = {
        {"short first line", FixturePath("dc1z_short_first_line.dc1"), kReadNotDc1z},
        {"empty file", folder.Write("empty.dc1", ""), kReadEmptyFile},
        {"missing file", folder.FilePath("missing.dc1"), kReadOpenFailed},
    };
    for (const TCase& row : cases) {
        CSurveyData data;
        // The case name is streamed so that a failure names its row.
        EXPECT_EQ(ReadDc1z(row.Path, data), row.Result) << row.Name;
        EXPECT_EQ(data.GetSize(), 0) << row.Name;
    }
}

// The header line alone stays as the only record.
TEST(Dc1zReaderTest, HeaderOnly)
{
    pelmora::test::TTempFolder folder;
    CSurveyData data;
    // The opening ENQ:DC1 line is followed only by header tags; no station or point line comes
    // after them.
    ASSERT_EQ(ReadDc1z(folder.Write("header.dc1", "ENQ:DC1\r\nSTL:JOB1\r\nDAT:2024-05-01\r\n"), data), kReadOk);
    ASSERT_EQ(data.GetSize(), 1);
    // With nothing after it, the header forms a kJobHeader record, and DAT is kept as text.
    EXPECT_EQ(data.GetAt(0).Kind, kJobHeader);
    EXPECT_EQ(data.GetAt(0).DAT, "2024-05-01");
    EXPECT_EQ(data.GetAt(0).HeaderFlags, FieldMask({"STL", "DAT"}));
}

}  // namespace
}  // namespace movrel
