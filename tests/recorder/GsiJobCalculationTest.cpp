// A GSI-16 job measured in two faces, read through the recorder-file reader and then computed: every
// observation of a point, in either face, puts it where the table has it.

#include "model/AppContext.h"
#include "model/Calculation.h"
#include "model/OvxFiles.h"
#include "model/ReadJobStart.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace pelmora {
namespace {

constexpr int kGsi16Format = 2;  // id of the shipped data-format table
constexpr double kMillimetre = 0.001;

struct TXyz
{
    double E, N, Z;
};

// Where the job's points lie. The file holds the readings of an instrument at S1 (instrument height
// 1.500, its circle turned so that 0 reads towards azimuth 123.4567 gon) and at S2 (1.600, 271.8282
// gon), prisms at 1.300, in whole 0.01 mgon and millimetres. R, the azimuth point, is read only in
// the second face, first of all; S2 reads S1 back in the second face first. P1 is read from S1 in
// both faces, the second last, and from S2 in the second face only.
const std::map<std::string, TXyz> kDesign = {
    {"S1", {5000.000, 6000.000, 200.000}}, {"S2", {5060.000, 5950.000, 202.000}},
    {"R", {5100.000, 6100.000, 205.000}},  {"P1", {5030.000, 6040.000, 201.250}},
    {"P2", {4980.500, 6025.250, 199.100}}, {"P3", {5090.000, 5930.000, 203.500}},
};

double Radians(double gon)
{
    return gon * std::numbers::pi / 200.0;
}

// The azimuth from a to b in gon, worked with atan2.
double AzimuthGon(const TXyz& a, const TXyz& b)
{
    const double gon = std::atan2(b.E - a.E, b.N - a.N) * 200.0 / std::numbers::pi;
    return gon < 0 ? gon + 400.0 : gon;
}

// A reading of the second face (zenith angle above 200 gon) as the first face gives it.
struct TFirstFace
{
    double Hz, V;
};

TFirstFace FirstFace(const TFieldBookRec& row)
{
    if (row.V.Value > 200.0)
        return {row.Hz.Value - 200.0, 400.0 - row.V.Value};
    return {row.Hz.Value, row.V.Value};
}

// Where one observation puts its point, from the station's known position and the orientation of its
// circle (gon to add to a reading to get the azimuth).
TXyz PlacedBy(const TFieldBookRec& row, const TXyz& station, double orientation)
{
    const TFirstFace face = FirstFace(row);
    const double azimuth = Radians(face.Hz + orientation);
    const double horizontal = row.SlopeDist.Value * std::sin(Radians(face.V));
    const double rise = row.SlopeDist.Value * std::cos(Radians(face.V));
    return {station.E + horizontal * std::sin(azimuth), station.N + horizontal * std::cos(azimuth),
            station.Z + row.InstrumentHeight.Value + rise - row.TargetHeight.Value};
}

class GsiJobCalculationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(mMessages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        App().OvxFiles = &mMessages;
    }
    void TearDown() override { App().OvxFiles = nullptr; }

    void Read(const char* name)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = kGsi16Format;
        int measures = -1;
        int points = -1;
        ASSERT_TRUE(ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/") + QLatin1String(name), recorders,
                                     measures, points));
        ASSERT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    }

    const TCoordRec* Computed(std::string_view name) const
    {
        for (int i = 0; i < App().Coord->Count(); ++i)
            if (TrimBlanks(App().Coord->Row(i).PointName.View()) == name)
                return &App().Coord->Row(i);
        return nullptr;
    }

    void ExpectAt(std::string_view name, const TXyz& where, const std::string& what) const
    {
        SCOPED_TRACE(std::string(name) + ", " + what);
        const TCoordRec* row = Computed(name);
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(row->Point.X, where.E, kMillimetre);
        EXPECT_NEAR(row->Point.Y, where.N, kMillimetre);
        ASSERT_TRUE(row->Point.HasZ);
        EXPECT_NEAR(row->Point.Z, where.Z, kMillimetre);
    }

    TOvxFiles mMessages;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(GsiJobCalculationTest, EveryObservationInEitherFaceAgreesWithinAMillimetre)
{
    Read("gsi16_two_faces_oriented_on_azimuth_point.gsi");
    ASSERT_EQ(mTables.FieldBook().Count(), 12);
    TSurveyStart start;
    start.StationName = "S1";
    start.Easting = kDesign.at("S1").E;
    start.Northing = kDesign.at("S1").N;
    start.Height = kDesign.at("S1").Z;
    start.WithHeights = true;
    start.Mode = TOrientationMode::ByAzimuthPoint;
    start.AzimuthPointName = "R";
    start.AzimuthEasting = kDesign.at("R").E;
    start.AzimuthNorthing = kDesign.at("R").N;

    const TCalcOutcome outcome = ComputeSurvey(start);

    ASSERT_EQ(outcome.Status, TCalcStatus::Done);
    EXPECT_EQ(outcome.PlacedRows, 6);
    EXPECT_TRUE(outcome.Unplaced.empty());
    for (const auto& [name, where] : kDesign)
        ExpectAt(name, where, "where it lies");

    // Each set-up oriented by hand on its first reading of a known point: S1 on R, S2 back on S1.
    std::map<std::string, double> orientation;
    for (int i = 0; i < mTables.FieldBook().Count(); ++i) {
        const TFieldBookRec& row = mTables.FieldBook().Row(i);
        const std::string station(TrimBlanks(row.StationName.View()));
        const std::string point(TrimBlanks(row.PointName.View()));
        if (orientation.count(station) == 0)
            orientation[station] = AzimuthGon(kDesign.at(station), kDesign.at(point)) - FirstFace(row).Hz;
        ExpectAt(point, PlacedBy(row, kDesign.at(station), orientation[station]),
                 "row " + std::to_string(i + 1) + " (face " + (row.V.Value > 200.0 ? "II" : "I") + ")");
    }
}

// After the question that follows a read, S1 starts where the file puts it. The file gives S2 at
// E 0, N 0, height 0 (its station record holds zeros: the instrument was not told where S2 stands),
// and R without coordinates: S1 has no point of known coordinates to orient on, and its circle reading
// 0 is north. Each of S1's readings then puts its point where a few lines of trigonometry put it
// (oriented on S2's zeros the whole job turned by some 130 gon).
TEST_F(GsiJobCalculationTest, AfterTheQuestionAStationRecordOfZerosDoesNotOrientTheStart)
{
    Read("gsi16_two_faces_oriented_on_azimuth_point.gsi");
    TStartSource source = TStartSource::Typed;
    const TSurveyStart start = StartOfReadJob(mTables.FieldBook(), mTables.Coord(), source);
    EXPECT_EQ(source, TStartSource::FromFile);
    EXPECT_EQ(start.Mode, TOrientationMode::None) << "oriented on " << start.AzimuthPointName;

    ASSERT_EQ(ComputeSurvey(start).Status, TCalcStatus::Done);

    ExpectAt("S1", kDesign.at("S1"), "where the file puts it");
    for (int i = 0; i < mTables.FieldBook().Count(); ++i) {
        const TFieldBookRec& row = mTables.FieldBook().Row(i);
        if (TrimBlanks(row.StationName.View()) == "S1")
            ExpectAt(TrimBlanks(row.PointName.View()), PlacedBy(row, kDesign.at("S1"), 0.0),
                     "row " + std::to_string(i + 1));
    }
}

}  // namespace
}  // namespace pelmora
