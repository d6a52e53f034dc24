// Keyword and labelled recorder files read end to end through ReadRecorderFile: small files of our
// own for every format type of the family, a file that cannot be read, and the real files of
// instruments that write these formats.

#include "model/SurveyRecords.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace pelmora {
namespace {

using test::TTestFormat;
using test::Trimmed;
using test::ExpectValue;
using test::TWantMeasure;
using test::ExpectMeasure;

constexpr TTestFormat kTestFormats[] = {
    {70, 1, 1}, {71, 1, 0}, {72, 3, 0}, {73, 5, 0}, {74, 17, 0}, {75, 18, 0},
    {76, 19, 0}, {77, 26, 0}, {78, 28, 0}, {79, 29, 0}, {80, 45, 0},
};

class KeywordFilesTest : public ::testing::Test
{
protected:
    bool Read(const QString& path, int formatId, int& measures, int& points)
    {
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
        mNotices.Clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return ReadRecorderFile(path, recorders, measures, points);
    }

    test::TInstalledMessages mMessages{test::TestFormatTable(kTestFormats)};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// ---- Files of our own ----

struct TPoint
{
    std::string Station;
    std::string Point;
    std::string Code;
    double X;
    double Y;
    std::optional<double> Z;
};

struct TFileRow
{
    const char* file;
    int formatId;
    std::vector<TWantMeasure> measures;
    std::vector<TPoint> points;
};

void ExpectPoint(const TCoordRec& row, const TPoint& want)
{
    EXPECT_EQ(Trimmed(row.StationName.View()), want.Station);
    EXPECT_EQ(Trimmed(row.PointName.View()), want.Point);
    EXPECT_EQ(Trimmed(row.Code.View()), want.Code);
    EXPECT_NEAR(row.Point.X, want.X, 1e-9);
    EXPECT_NEAR(row.Point.Y, want.Y, 1e-9);
    EXPECT_EQ(row.Point.HasZ, want.Z.has_value());
    if (want.Z && row.Point.HasZ) {
        EXPECT_NEAR(row.Point.Z, *want.Z, 1e-9);
    }
}

const std::vector<TFileRow> kFileRows = {
    {"labels_observation_with_code.txt", 70,
        {{"S1", "12", "KERB", 123.4567, 99.5, 25.123, 1.55, {}}}, {}},
    {"labels_code_before_point.txt", 71,  // codes wait for the next point id
        {{"S1", "12", "KERB", 100, 100, 10, {}, {}}, {"S1", "13", "WALL", 200, 100, 20, {}, {}}}, {}},
    {"labels_code_before_point.txt", 70,  // a code belongs to the pending record
        {{"S1", "12", "WALL", 100, 100, 10, {}, {}}, {"S1", "13", "WALL", 200, 100, 20, {}, {}}}, {}},
    {"keywords_station_and_observations.txt", 72,
        {{"100", "1", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.55}, {"100", "2", "KERB", 200, {}, {}, 1.55, 1.55}},
        {}},
    {"column_keywords_whole_units.txt", 73, {{"100", "1", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3}}, {}},
    {"kind_records.txt", 74, {{"S1", "101", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3}},
        {{"S1", "102", "WALL", 10, 20, 5}}},
    {"blocks_station_and_observation.txt", 75,  // heights in millimetres
        {{"100", "101", "KERB", 123.4567, 99.1234, 25.123, 1.55, 1.3}},
        {{"100", "100", "ST", 1000, 2000, 100}, {"100", "101", "KERB", 1010, 2010, 101}}},
    {"field_keywords.txt", 76,
        {{"S1", "100", "ST", 123.4567, 99.1234, 25.123, 1.55, 1.3}, {"S1", "101", "KERB", 10, 100, 30, 1.55, 1.3}},
        {}},
    {"colon_keys_station_announced.txt", 77,  // ZC is reduced by the heights: 1.5 - 1.3 + 100
        {{"S1", "101", "KERB", 123.4567, 99.1234, 25.123, 1.5, 1.3}}, {{"S2", "S2", "KERB", 1000, 2000, 100.2}}},
    {"keyed_fields_heights_between_records.txt", 78,
        {{"1", "2", "KERB", 10, 100, 25, 1.5, 1.3}, {"1", "3", "WALL", 20, 99, 30, 1.5, 1.8}},
        {{"1", "1", "", 1000, 2000, 100}}},
    {"named_records_azimuth.txt", 79,  // F1 angles corrected by the station's 50 gon
        {{"1", "2", "", 60, 100, 25, 1.5, 1.3}, {"1", "3", "KERB", 20, 99, 30, 1.5, 1.3}}, {}},
    {"named_records_zeroed_on_backsight.txt", 79,
        {{"1", "2", "", 10, 100, 25, 1.5, 1.3}, {"1", "3", "KERB", 20, 99, 30, 1.5, 1.3}}, {}},
    {"tagged_check_characters.txt", 80, {{"S1", "101", "KERB", 123.4567, 99.1234, 12.345, 1.55, 1.3}}, {}},
};

TEST_F(KeywordFilesTest, FilesOfEveryTypeGiveTheirMeasuresAndPoints)
{
    for (const TFileRow& row : kFileRows) {
        SCOPED_TRACE(std::string(row.file) + " as format " + std::to_string(row.formatId));
        int measures = -1;
        int points = -1;
        ASSERT_TRUE(Read(QStringLiteral(PELMORA_TEST_DATA_DIR "/keyword/") + QLatin1String(row.file), row.formatId,
                         measures, points));
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        ASSERT_EQ(measures, static_cast<int>(row.measures.size()));
        ASSERT_EQ(points, static_cast<int>(row.points.size()));
        ASSERT_EQ(mTables.FieldBook().Count(), measures);
        ASSERT_EQ(mTables.Coord().Count(), points);
        for (int i = 0; i < measures; ++i) {
            SCOPED_TRACE("measure " + std::to_string(i));
            ExpectMeasure(mTables.FieldBook().Row(i), row.measures[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < points; ++i) {
            SCOPED_TRACE("point " + std::to_string(i));
            ExpectPoint(mTables.Coord().Row(i), row.points[static_cast<std::size_t>(i)]);
        }
    }
}

// A short type-19 record does not end the read: it gives the values it has, and the user learns its line.
TEST_F(KeywordFilesTest, AShortRecordIsReadAndReportedWithItsLineNumber)
{
    int measures = -1;
    int points = -1;
    EXPECT_TRUE(Read(QStringLiteral(PELMORA_TEST_DATA_DIR "/keyword/field_keywords_short_record.txt"), 76, measures,
                     points));
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    const QString text = mNotices.Notices().front().text;
    EXPECT_TRUE(text.contains(QLatin1String("riga 3: record \"SD\" con 2 campi: ne servono 3"))) << text.toStdString();
    ASSERT_EQ(measures, 2);
    EXPECT_EQ(points, 0);
    ExpectMeasure(mTables.FieldBook().Row(0), {"S1", "100", "KERB", 1, 2, {}, 1.55, 1.3});
    ExpectMeasure(mTables.FieldBook().Row(1), {"S1", "101", "WALL", 10, 100, 30, 1.55, 1.3});
}

// ---- The real files ----

QString Sample(const char* name)
{
    return QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/") + QLatin1String(name);
}

// A Geodimeter area file: one label=value item per line, the code after the point number (subtype 1).
TEST_F(KeywordFilesTest, GeodimeterAreaFileReadsEveryObservationAndPoint)
{
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(Sample("trimble/BSG-08-11-19.are"), 70, measures, points));
    // The four points US10PROSP-SUD-01 to -04 have names of 16 characters: the table keeps 15, so they
    // share one name, and the user is told: of the first pair, and that three names became the first.
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices().front().kind, TNoticeKind::Warning);
    EXPECT_EQ(mNotices.Notices().front().text,
              QStringLiteral("4 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla "
                             "riga 953: \"US10PROSP-SUD-01\" è diventato \"US10PROSP-SUD-0\". Attenzione: accorciati, "
                             "nomi diversi sono diventati uguali: \"US10PROSP-SUD-01\" e \"US10PROSP-SUD-02\" (riga "
                             "963) sono ora entrambi \"US10PROSP-SUD-0\". In tutto, 3 nomi sono diventati uguali "
                             "a un altro nome del file."));
    // 105 observations (7=, 8=, 9=) and 3 backsights (21=, 11=); 108 points (5=) and 3 backsight points (62=).
    EXPECT_EQ(measures, 108);
    EXPECT_EQ(points, 111);
    ASSERT_EQ(mTables.FieldBook().Count(), measures);
    ASSERT_EQ(mTables.Coord().Count(), points);

    // 2=1000 ... 62=1 37=500.000 38=500.000 39=0.000 21=92.4461 11=0.000 3=1.650
    const TFieldBookRec& backsight = mTables.FieldBook().Row(0);
    EXPECT_EQ(Trimmed(backsight.StationName.View()), "1000");
    EXPECT_EQ(Trimmed(backsight.PointName.View()), "1");
    EXPECT_NEAR(backsight.Hz.Value, 92.4461, 1e-9);
    EXPECT_TRUE(backsight.HorizDist.Valid);
    EXPECT_NEAR(backsight.InstrumentHeight.Value, 1.65, 1e-9);
    // 0=Measured point 5=1 4=TEST 6=0.000 7=92.4486 8=109.4524 9=9.605 37=500.000 38=500.000 39=0.000
    ExpectMeasure(mTables.FieldBook().Row(1), {"1000", "1", "TEST", 92.4486, 109.4524, 9.605, 1.65, 0.0});
    EXPECT_EQ(Trimmed(mTables.FieldBook().Row(1).Description.View()), "Measured point");
    // 5=1000 37=498.875 38=490.567 46=0.002 39=-0.229: label 37 is the northing, 38 the easting.
    ExpectPoint(mTables.Coord().Row(0), {"", "1000", "", 490.567, 498.875, -0.229});
    // The last: 5=PARETE-CH-02 4=POS ... 37=494.780 38=514.290 39=2.276
    const TCoordRec& last = mTables.Coord().Row(points - 1);
    EXPECT_EQ(Trimmed(last.PointName.View()), "PARETE-CH-02");
    EXPECT_EQ(Trimmed(last.Code.View()), "POS");
    EXPECT_NEAR(last.Point.X, 514.290, 1e-9);
    EXPECT_NEAR(last.Point.Y, 494.780, 1e-9);
    EXPECT_NEAR(last.Point.Z, 2.276, 1e-9);
}

// Nikon RAW v2.00: a point, a station, its backsight (F1) and the side shots (SS).
TEST_F(KeywordFilesTest, NikonRawFileReadsStationBacksightAndSideShots)
{
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(Sample("nikon_raw_v200/nikon_raw_v200.tops"), 79, measures, points));
    // The backsight F1 names no point: its row is stored without a name, and the user is told.
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices().front().text,
              QStringLiteral("1 riga senza nome del punto (forse il formato dati o la disposizione delle colonne non "
                             "è quella del file); viene dalla riga 20: "
                             "\"F1,,1.500,,0.0000,110.5344,13:47:08\""));
    EXPECT_EQ(measures, 1 + 82);
    EXPECT_EQ(points, 1);
    ASSERT_EQ(mTables.FieldBook().Count(), measures);
    // ST,1,,,,1.430,0.0000,0.0000 then F1,,1.500,,0.0000,110.5344,13:47:08
    ExpectMeasure(mTables.FieldBook().Row(0), {"1", "", "", 0.0, 110.5344, {}, 1.43, 1.5});
    // SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P
    ExpectMeasure(mTables.FieldBook().Row(1), {"1", "2", "P", 107.9916, 102.3376, 8.986, 1.43, 1.5});
    // SS,802,2.550,20.961,179.9716,92.2336,16:18:03,P
    ExpectMeasure(mTables.FieldBook().Row(measures - 1), {"1", "802", "P", 179.9716, 92.2336, 20.961, 1.43, 2.55});
    // MP,1,,0.000,0.000,0.000,ST
    ExpectPoint(mTables.Coord().Row(0), {"", "1", "", 0, 0, 0.0});
}

// Carlson RW5 files: the occupied point (OC) keeps its own coordinates, heights (LS) end the record
// before them, comment lines ("--") give nothing. The mode record declares the units: angles in
// degrees written ddd.mmss (AU0), lengths in feet (UN0) or US survey feet (UN2); a recorder that
// echoes its mode record as a note ("--MO,...") declares them there. The observations of a traverse
// (BD, BR, FD, FR) arrive as the side shots do.
TEST_F(KeywordFilesTest, CarlsonRw5FilesReadEveryObservationInTheDeclaredUnits)
{
    constexpr double kFoot = 0.3048;
    constexpr double kUsFoot = 1200.0 / 3937.0;
    const auto gon = [](double degrees, double minutes, double seconds) {
        return (degrees + minutes / 60 + seconds / 3600) * 400 / 360;
    };
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(Sample("carlson_rw5/Leica1200.rw5"), 78, measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(measures, 1 + 10);  // BK and SS
    ASSERT_EQ(points, 1);         // OC
    // MO,AD0,UN0,SF1.00000000,EC1,EO0.0,AU0 then OC,OP111,N 16556174.237,E 942130.662,EL 16.404
    ExpectPoint(mTables.Coord().Row(0),
                {"111", "111", "", 942130.662 * kFoot, 16556174.237 * kFoot, 16.404 * kFoot});
    // BK,OP111,BP108,BS0.00000,BC0.00000
    ExpectMeasure(mTables.FieldBook().Row(0), {"111", "108", "", 0.0, {}, {}, {}, {}});
    // LS,HI5.684,HR5.500 then SS,OP111,FP108,AR0.00000,ZE0.00017,SD3.3566,--FENCE1
    ExpectMeasure(mTables.FieldBook().Row(1),
                  {"111", "108", "FENCE1", 0.0, gon(0, 0, 1.7), 3.3566 * kFoot, 5.684 * kFoot, 5.5 * kFoot});
    // LS,HI3.684,HR5.500 then SS,OP111,FP109,AR55.05513,ZE0.00017,SD3.3566,--FENCE
    ExpectMeasure(mTables.FieldBook().Row(10), {"111", "109", "FENCE", gon(55, 5, 51.3), gon(0, 0, 1.7),
                                                3.3566 * kFoot, 3.684 * kFoot, 5.5 * kFoot});

    ASSERT_TRUE(Read(Sample("carlson_rw5/Trav_19leg.rw5"), 78, measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(measures, 81 + 77 + 119 + 76 + 76 + 76);  // BK, SS, BD, BR, FD and FR
    EXPECT_EQ(points, 3 + 81);                         // SP and OC
    // --MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0 then SP,PN103,N 50000.0000,E 20000.0000,EL500.0000,--TPT.,...
    ExpectPoint(mTables.Coord().Row(0), {"", "103", "TPT.", 20000 * kUsFoot, 50000 * kUsFoot, 500.0 * kUsFoot});
    // LS,HI5.330,HR5.690 then BD,OP104,FP103,AR0.0000,ZE90.5410,SD1085.996,--TPT.,5/8"IRW/ALUM.CAP
    ExpectMeasure(mTables.FieldBook().Row(1), {"104", "103", "TPT.", 0.0, gon(90, 54, 10), 1085.996 * kUsFoot,
                                               5.33 * kUsFoot, 5.69 * kUsFoot});
    // SS,OP104,FP1000,AR359.5959,ZE90.5404,SD1085.996,--CK.,BS (the note runs on after its comma)
    ExpectMeasure(mTables.FieldBook().Row(2), {"104", "1000", "CK.", gon(359, 59, 59), gon(90, 54, 4),
                                               1085.996 * kUsFoot, 5.33 * kUsFoot, 5.69 * kUsFoot});
}

}  // namespace
}  // namespace pelmora
