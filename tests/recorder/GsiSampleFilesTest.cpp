// The real GSI files recorded by Leica instruments read completely, with values checked by hand
// against the words of the files.

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "model/SurveyRecords.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pelmora {
namespace {

constexpr int kGsi8Format = 1;   // ids of the shipped data-format table
constexpr int kGsi16Format = 2;

class GsiSampleFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(mMessages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        App().OvxFiles = &mMessages;
    }
    void TearDown() override { App().OvxFiles = nullptr; }

    // Reads a sample file with the given data format; returns the measure and point counts.
    std::pair<int, int> Read(const char* name, int formatId)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        int measures = -1;
        int points = -1;
        EXPECT_TRUE(ReadRecorderFile(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/") + QLatin1String(name),
                                     recorders, measures, points));
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        EXPECT_EQ(measures, mTables.FieldBook().Count());
        EXPECT_EQ(points, mTables.Coord().Count());
        return {measures, points};
    }

    static std::string Name(const TShortString<15>& name) { return std::string(TrimBlanks(name.View())); }

    TOvxFiles mMessages;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(GsiSampleFilesTest, Gsi8ObservationsWithCoordinatesAndStations)
{
    // 699 lines: 694 observations; 689 points with 81/82/83 and 4 station lines with 84/85/86.
    EXPECT_EQ(Read("leica_gsi8_ertola.gsi", kGsi8Format), std::make_pair(694, 693));

    // 110001+00000001 21.322+03496940 22.322+09364360 31..00+00030485 ... 87..10+00001500
    // 81..00+00515836 82..00+00525871 83..00+00003079 71....+00000001 32..10+00030333
    const TFieldBookRec& first = mTables.FieldBook().Row(0);
    EXPECT_EQ(Name(first.PointName), "1");
    EXPECT_EQ(Name(first.Code), "1");
    EXPECT_NEAR(first.Hz.Value, 34.96940, 1e-9);
    EXPECT_NEAR(first.V.Value, 93.64360, 1e-9);
    EXPECT_NEAR(first.SlopeDist.Value, 30.485, 1e-9);
    EXPECT_NEAR(first.HorizDist.Value, 30.333, 1e-9);
    EXPECT_NEAR(first.TargetHeight.Value, 1.500, 1e-9);
    const TCoordRec& point = mTables.Coord().Row(0);
    EXPECT_EQ(Name(point.PointName), "1");
    EXPECT_NEAR(point.Point.X, 515.836, 1e-9);
    EXPECT_NEAR(point.Point.Y, 525.871, 1e-9);
    ASSERT_TRUE(point.Point.HasZ);
    EXPECT_NEAR(point.Point.Z, 3.079, 1e-9);

    // 110498+STAZLIB3 25.342+20904010 84..40+00519659 85..40+00465244 86..40-00000588 87..10+00002150
    // 88..10+00001350: a station line, stored as a point whose station is itself.
    int stations = 0;
    for (int i = 0; i < mTables.Coord().Count(); ++i) {
        const TCoordRec& row = mTables.Coord().Row(i);
        if (Name(row.PointName) != "STAZLIB3")
            continue;
        ++stations;
        EXPECT_EQ(Name(row.StationName), "STAZLIB3");
        EXPECT_NEAR(row.Point.X, 519.659, 1e-9);
        EXPECT_NEAR(row.Point.Y, 465.244, 1e-9);
        EXPECT_NEAR(row.Point.Z, -0.588, 1e-9);
    }
    EXPECT_GE(stations, 1);
}

TEST_F(GsiSampleFilesTest, Gsi16ObservationsInSexagesimalDegrees)
{
    EXPECT_EQ(Read("leica_gsi16_gurob.gsi", kGsi16Format), std::make_pair(343, 0));

    // *110002+00000000GDEM5415 21.024+0000000003545100 22.024+0000000009117510 31...0+0000000000013825
    // The angles are degrees, minutes and seconds (unit 4): 35°45'10" and 91°17'51".
    const TFieldBookRec& first = mTables.FieldBook().Row(0);
    EXPECT_EQ(Name(first.PointName), "GDEM5415");
    EXPECT_NEAR(first.Hz.Value, (35 + 45 / 60.0 + 10 / 3600.0) * 400 / 360, 1e-7);
    EXPECT_NEAR(first.V.Value, (91 + 17 / 60.0 + 51 / 3600.0) * 400 / 360, 1e-7);
    EXPECT_NEAR(first.SlopeDist.Value, 13.825, 1e-9);

    // From a station at 0,0 oriented to north, the first point lies at E 8.076, N 11.217.
    const double toRadians = std::numbers::pi / 200;
    const double horizontal = first.SlopeDist.Value * std::sin(first.V.Value * toRadians);
    EXPECT_NEAR(horizontal * std::sin(first.Hz.Value * toRadians), 8.076, 0.0005);
    EXPECT_NEAR(horizontal * std::cos(first.Hz.Value * toRadians), 11.217, 0.0005);
}

TEST_F(GsiSampleFilesTest, Gsi8WithCarriageReturnLineEnds)
{
    // 23 records separated by several CRs each.
    EXPECT_EQ(Read("RILIEVO.gsi", kGsi8Format), std::make_pair(23, 0));

    // 110001+00000100 21.102+11545200 22.102+09885300 31..00+00000000 32..00+00000000
    const TFieldBookRec& first = mTables.FieldBook().Row(0);
    EXPECT_EQ(Name(first.PointName), "100");
    EXPECT_NEAR(first.Hz.Value, 115.45200, 1e-9);
    EXPECT_NEAR(first.V.Value, 98.85300, 1e-9);
    // 110023+00000122 21.102+04392100 22.102+10354100 31..00+00004600 32..00+00004593
    const TFieldBookRec& last = mTables.FieldBook().Row(22);
    EXPECT_EQ(Name(last.PointName), "122");
    EXPECT_NEAR(last.HorizDist.Value, 4.593, 1e-9);
}

}  // namespace
}  // namespace pelmora
