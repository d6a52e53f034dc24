/*
 * Checks CDxfReader. The POINT entities of the ENTITIES section become point records numbered 1,
 * 2, 3 in file order, with X, Y and Z, or with X and Y swapped when the option is set. The fixture
 * is read with each line ending under a comma-decimal default locale. Result codes are checked for
 * files with no ENTITIES section, files that end inside a POINT, and empty or missing files. A DXF
 * made by the external ogr2ogr tool from a CSV must read back the same way.
 */
#include "companion/DxfReader.h"
#include "companion/SurveyFields.h"

#include "companion/CompanionFixtures.h"
#include "support/ScopedLocale.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace movrel {
namespace {

using test::FixturePath;
using test::FixtureWithLineEnds;
using test::kLineEnds;

// invertXY is the only import option set; by default X and Y are read as stored.
int ReadDxf(const QString& path, CSurveyData& data, bool invertXY = false)
{
    CDxfReader reader(path, data, TDxfImportOptions{invertXY});
    return reader.Read();
}

struct TExpectedPoint
{
    double X, Y, Z;
};

// Every record must be a point whose PPT equals its 1-based position and whose flag mask equals
// the fixed value, with the coordinates in the order given.
void ExpectPoints(const CSurveyData& data, std::initializer_list<TExpectedPoint> points)
{
    ASSERT_EQ(data.GetSize(), static_cast<int>(points.size()));
    int number = 1;
    for (const TExpectedPoint& want : points) {
        SCOPED_TRACE(number);
        const CSurveyRecord& got = data.GetAt(number - 1);
        EXPECT_EQ(got.Kind, kPoint);
        EXPECT_EQ(got.PPT, number);
        EXPECT_EQ(got.PointFlags, 0xe0001u);
        EXPECT_DOUBLE_EQ(got.RTX, want.X);
        EXPECT_DOUBLE_EQ(got.RTY, want.Y);
        EXPECT_DOUBLE_EQ(got.RTZ, want.Z);
        ++number;
    }
}

// Only the POINTs of ENTITIES count; a POINT without Z has Z 0 and leaves the next one whole.
TEST(DxfReaderTest, ReadsPointEntities)
{
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    for (const auto& lineEnd : kLineEnds) {
        SCOPED_TRACE(lineEnd.Name);
        pelmora::test::TTempFolder folder;
        const QString path = FixtureWithLineEnds(folder, "dxf_points.dxf", lineEnd);
        CSurveyData data;
        ASSERT_EQ(ReadDxf(path, data), kReadOk);
        ExpectPoints(data, {{100.5, 200.25, 12.0}, {101.5, 201.25, 0.0}, {102.5, 202.25, 14.0}});

        CSurveyData inverted;
        // The same file read with invertXY swaps X and Y of each point and keeps Z: 100.5, 200.25
        // becomes 200.25, 100.5.
        ASSERT_EQ(ReadDxf(path, inverted, true), kReadOk);
        ExpectPoints(inverted, {{200.25, 100.5, 12.0}, {201.25, 101.5, 0.0}, {202.25, 102.5, 14.0}});
    }
}

TEST(DxfReaderTest, ResultCodes)
{
    pelmora::test::TTempFolder folder;
    struct TCase
    {
        const char* Name;
        QString Path;
        int Result;
        int Points;
    };
    // An empty file reports kReadNoEntities rather than an empty-file code. A file that ends
    // inside a POINT still returns kReadOk with one record.
    const TCase cases[] = {
        {"no ENTITIES section", FixturePath("dxf_no_entities.dxf"), kReadNoEntities, 0},
        {"ends inside a POINT", FixturePath("dxf_ends_inside_point.dxf"), kReadOk, 1},
        {"empty file", folder.Write("empty.dxf", ""), kReadNoEntities, 0},
        {"missing file", folder.FilePath("missing.dxf"), kReadOpenFailed, 0},
    };
    for (const TCase& row : cases) {
        CSurveyData data;
        EXPECT_EQ(ReadDxf(row.Path, data), row.Result) << row.Name;
        EXPECT_EQ(data.GetSize(), row.Points) << row.Name;
    }
}

// A DXF written by GDAL, as other programs write them.
TEST(DxfReaderTest, ReadsPointsWrittenByOgr2ogr)
{
    pelmora::test::TTempFolder folder;
    const QString csv = folder.Write("points.csv", "x,y,z\n100.5,200.25,12.5\n-3.75,4.125,0.5\n");
    const QString dxf = folder.FilePath("points.dxf");
    QProcess ogr2ogr;
    // The -oo open options tell ogr2ogr which CSV columns hold x, y and z, so each data row
    // becomes a point with a height.
    ogr2ogr.start("ogr2ogr", {"-f", "DXF", dxf, csv, "-oo", "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y", "-oo",
                              "Z_POSSIBLE_NAMES=z"});
    // The test fails, rather than being skipped, when ogr2ogr cannot be started. The start may
    // take up to 10 s and the run up to 60 s.
    ASSERT_TRUE(ogr2ogr.waitForStarted(10000))
        << "ogr2ogr could not be started (install gdal-bin): " << ogr2ogr.errorString().toStdString();
    ASSERT_TRUE(ogr2ogr.waitForFinished(60000)) << "ogr2ogr did not finish";
    ASSERT_EQ(ogr2ogr.exitCode(), 0) << ogr2ogr.readAllStandardError().toStdString();

    // The comma locale is set only for the read, after ogr2ogr has written the file.
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    CSurveyData data;
    ASSERT_EQ(ReadDxf(dxf, data), kReadOk);
    ExpectPoints(data, {{100.5, 200.25, 12.5}, {-3.75, 4.125, 0.5}});
}

}  // namespace
}  // namespace movrel
