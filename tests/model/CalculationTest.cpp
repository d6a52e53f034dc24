#include "model/Calculation.h"

#include "model/AppContext.h"
#include "model/NameCollation.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pelmora {
namespace {

constexpr double kMillimetre = 0.0005;

TOptReal Given(double value)
{
    return {true, value};
}

// An observation with a circle reading (gon) and a horizontal distance (metres); NAN leaves one out.
TFieldBookRec Obs(const std::string& station, const std::string& point, double hz, double horizDist)
{
    TFieldBookRec rec;
    InitFieldBookRec(rec);
    rec.StationName = station;
    rec.PointName = point;
    if (!std::isnan(hz))
        rec.Hz = Given(hz);
    if (!std::isnan(horizDist))
        rec.HorizDist = Given(horizDist);
    return rec;
}

TFieldBookRec WithRise(TFieldBookRec rec, double instrumentHeight, double heightDiff, double targetHeight)
{
    rec.InstrumentHeight = Given(instrumentHeight);
    rec.HeightDiff = Given(heightDiff);
    rec.TargetHeight = Given(targetHeight);
    return rec;
}

TSurveyStart StartAt(const std::string& station, bool withHeights)
{
    TSurveyStart start;
    start.StationName = station;
    start.Easting = 1000.0;
    start.Northing = 2000.0;
    start.Height = 100.0;
    start.WithHeights = withHeights;
    return start;
}

const TCoordRec* RowNamed(const std::string& name)
{
    for (int i = 0; i < App().Coord->Count(); ++i)
        if (App().Coord->Row(i).PointName == name)
            return &App().Coord->Row(i);
    return nullptr;
}

// Where a row ended up: easting, northing, and the height (NAN when it has none). An easting NAN: the
// table has no row of that name (nothing placed it).
struct TPlace
{
    const char* Name;
    double X;
    double Y;
    double Z;
};

void ExpectPlaces(const std::vector<TPlace>& places)
{
    for (const TPlace& place : places) {
        SCOPED_TRACE(place.Name);
        const TCoordRec* row = RowNamed(place.Name);
        if (std::isnan(place.X)) {
            EXPECT_EQ(row, nullptr) << "no row for a point nothing placed";
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(row->Point.X, place.X, kMillimetre);
        EXPECT_NEAR(row->Point.Y, place.Y, kMillimetre);
        EXPECT_EQ(row->Point.HasZ, !std::isnan(place.Z));
        if (!std::isnan(place.Z))
            EXPECT_NEAR(row->Point.Z, place.Z, kMillimetre);
        else
            EXPECT_EQ(row->Point.Z, 0.0);
    }
}

// A traverse A -> B -> C with a radiated point from A and one from C.
//
// Worked by hand, A at (1000, 2000), height 100, orientation 0:
//   A->B  Hz 100 gon, 100 m: azimuth 100 gon (east)            B = (1100, 2000), Z = 100 + 1.5 + 2.0 - 1.5 = 102
//   A->P1 Hz 0, 25 m, TargetZ 99.5                              P1 = (1000, 2025), Z = 99.5
//   B->A  Hz 0: azimuth B->A is 300 gon, so B's orientation is 300 gon
//   B->C  Hz 300, 50 m: azimuth 600 = 200 gon (south)           C = (1100, 1950), Z = 102 + 1.6 - 1.0 - 1.6 = 101
//   C->B  Hz 100: azimuth C->B is 0, so C's orientation is -100 = 300 gon
//   C->P2 Hz 200: azimuth 100 gon; V 90 gon (81 degrees), slope 30 m:
//         distance 30 x sin 81deg = 30 x 0.98768834 = 29.630650    P2 = (1129.630650, 1950)
//         rise 1.5 + 30 x cos 81deg - 1.8 = 1.5 + 4.693034 - 1.8   P2.Z = 101 + 4.393034 = 105.393034
std::vector<TFieldBookRec> Traverse(bool backObservationAtB)
{
    TFieldBookRec toP1 = Obs("A", "P1", 0.0, 25.0);
    toP1.TargetZ = Given(99.5);
    toP1.Code = "PALO";
    TFieldBookRec toP2 = Obs("C", "P2", 200.0, NAN);
    toP2.InstrumentHeight = Given(1.5);
    toP2.TargetHeight = Given(1.8);
    toP2.V = Given(90.0);
    toP2.SlopeDist = Given(30.0);
    std::vector<TFieldBookRec> rows = {
        WithRise(Obs("A", "B", 100.0, 100.0), 1.5, 2.0, 1.5),
        toP1,
        WithRise(Obs("B", "A", 0.0, 100.0), 1.6, -2.0, 1.6),
        WithRise(Obs("B", "C", 300.0, 50.0), 1.6, -1.0, 1.6),
        Obs("C", "B", 100.0, 50.0),
        toP2,
    };
    if (!backObservationAtB)
        rows.erase(rows.begin() + 2);
    return rows;
}

void Load(test::TInstalledTables& tables, const std::vector<TFieldBookRec>& rows)
{
    for (const TFieldBookRec& row : rows)
        tables.FieldBook().Add(row);
}

TEST(CalculationTest, TraverseWithBackObservationsIsComputedToTheMillimetre)
{
    test::TInstalledTables tables;
    Load(tables, Traverse(true));
    const TCalcOutcome outcome = ComputeSurvey(StartAt("A", true));
    EXPECT_EQ(outcome.Status, TCalcStatus::Done);
    EXPECT_EQ(outcome.PlacedRows, 5);
    ASSERT_EQ(App().Coord->Count(), 5);
    // Stations first, then points, each in the order first met.
    EXPECT_EQ(App().Coord->Row(0).PointName, "A");
    EXPECT_EQ(App().Coord->Row(3).PointName, "P1");
    ExpectPlaces({{"A", 1000.0, 2000.0, 100.0},
                  {"B", 1100.0, 2000.0, 102.0},
                  {"C", 1100.0, 1950.0, 101.0},
                  {"P1", 1000.0, 2025.0, 99.5},
                  {"P2", 1129.630650, 1950.0, 105.393034}});
    EXPECT_EQ(RowNamed("P1")->Code, "PALO");
}

TEST(CalculationTest, WithoutBackObservationOnlyThePointsOfTheStartAreComputed)
{
    test::TInstalledTables tables;
    Load(tables, Traverse(false));
    const TCalcOutcome outcome = ComputeSurvey(StartAt("A", true));
    EXPECT_EQ(outcome.Status, TCalcStatus::Done);
    EXPECT_EQ(outcome.PlacedRows, 3);
    EXPECT_EQ(App().Coord->Count(), 3);
    ExpectPlaces({{"B", 1100.0, 2000.0, 102.0},
                  {"P1", 1000.0, 2025.0, 99.5},
                  {"C", NAN, NAN, NAN},
                  {"P2", NAN, NAN, NAN}});
}

TEST(CalculationTest, WithoutHeightsNoRowHasAHeight)
{
    test::TInstalledTables tables;
    Load(tables, Traverse(true));
    ComputeSurvey(StartAt("A", false));
    ExpectPlaces({{"A", 1000.0, 2000.0, NAN},
                  {"B", 1100.0, 2000.0, NAN},
                  {"C", 1100.0, 1950.0, NAN},
                  {"P1", 1000.0, 2025.0, NAN},
                  {"P2", 1129.630650, 1950.0, NAN}});
}

// A station observed from A at 100 gon, 100 m: with orientation by the azimuth point Q, seen from A at
// 50 gon and lying due east, the orientation is 100 - 50 = 50 gon, and B lies at azimuth 150 gon:
// (1000 + 100 sin 135deg, 2000 + 100 cos 135deg) = (1070.710678, 1929.289322).
TEST(CalculationTest, AzimuthPointOrientsTheStartStation)
{
    test::TInstalledTables tables;
    Load(tables, {Obs("A", "Q", 50.0, NAN), Obs("A", "B", 100.0, 100.0)});
    TSurveyStart start = StartAt("A", false);
    start.Mode = TOrientationMode::ByAzimuthPoint;
    start.AzimuthPointName = " q ";
    start.AzimuthEasting = 1500.0;
    start.AzimuthNorthing = 2000.0;
    EXPECT_EQ(ComputeSurvey(start).Status, TCalcStatus::Done);
    ExpectPlaces({{"B", 1070.710678, 1929.289322, NAN}, {"Q", NAN, NAN, NAN}});
}

// An azimuth point where the start station is gives no direction: the calculation is refused and the
// table stays as it was; a point a millimetre away orients the station.
TEST(CalculationTest, AnAzimuthPointOnTheStartStationIsRefused)
{
    const struct
    {
        const char* Label;
        double StationEasting, StationNorthing, PointEasting, PointNorthing;
        TCalcStatus Status;
    } cases[] = {
        {"both left at 0, 0", 0.0, 0.0, 0.0, 0.0, TCalcStatus::AzimuthPointOnStation},
        {"the station's own coordinates", 1000.0, 2000.0, 1000.0, 2000.0, TCalcStatus::AzimuthPointOnStation},
        {"a millimetre north", 1000.0, 2000.0, 1000.0, 2000.001, TCalcStatus::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        test::TInstalledTables tables;
        Load(tables, {Obs("A", "Q", 50.0, NAN), Obs("A", "B", 100.0, 100.0)});
        TCoordRec old;
        InitCoordRec(old);
        old.PointName = "OLD";
        tables.Coord().Add(old);
        TSurveyStart start = StartAt("A", false);
        start.Easting = c.StationEasting;
        start.Northing = c.StationNorthing;
        start.Mode = TOrientationMode::ByAzimuthPoint;
        start.AzimuthPointName = "Q";
        start.AzimuthEasting = c.PointEasting;
        start.AzimuthNorthing = c.PointNorthing;

        const TCalcOutcome outcome = ComputeSurvey(start);

        EXPECT_EQ(outcome.Status, c.Status);
        if (c.Status == TCalcStatus::Done)
            continue;
        EXPECT_EQ(outcome.MessageGroup, kCalculationGroup);
        EXPECT_EQ(outcome.MessageText, kCalcTextAzimuthPointOnStation);
        ASSERT_EQ(App().Coord->Count(), 1) << "the table as it was";
        EXPECT_EQ(App().Coord->Row(0).PointName.Str(), "OLD");
    }
}

// A field book none of whose rows names its station: whatever start is named, the user is sent to
// name the stations first, and the table stays as it was.
TEST(CalculationTest, AFieldBookWithoutStationsAsksForThemWhateverTheStart)
{
    for (const char* named : {"", "A", "P1"}) {
        SCOPED_TRACE(named);
        test::TInstalledTables tables;
        Load(tables, {Obs("", "P1", 0.0, 10.0), Obs("   ", "P2", 100.0, 10.0)});
        TCoordRec old;
        InitCoordRec(old);
        old.PointName = "OLD";
        tables.Coord().Add(old);

        const TCalcOutcome outcome = ComputeSurvey(StartAt(named, false));

        EXPECT_EQ(outcome.Status, TCalcStatus::NoStationInFieldBook);
        EXPECT_EQ(outcome.MessageText, kCalcTextNoStationInFieldBook);
        ASSERT_EQ(App().Coord->Count(), 1);
        EXPECT_EQ(App().Coord->Row(0).PointName.Str(), "OLD");
    }
}

TEST(CalculationTest, EachEndReportsItsStatusTextAndTable)
{
    struct TCase
    {
        const char* Label;
        const char* Station;
        TOrientationMode Mode;
        const char* AzimuthPoint;
        TCalcStatus Status;
        int Text;
        std::vector<std::string> Rows;
        int Placed;
    };
    const std::vector<std::string> all = {"A", "B", "C", "P1", "P2"};
    const TCase cases[] = {
        // A start that does not fit the field book leaves the table as it was.
        {"empty start", "  ", TOrientationMode::None, "", TCalcStatus::NoStartStation, 4, {"OLD"}, 0},
        {"unknown start", "X", TOrientationMode::None, "", TCalcStatus::StartNotInFieldBook, 3, {"OLD"}, 0},
        {"no azimuth point", "A", TOrientationMode::ByAzimuthPoint, " ", TCalcStatus::NoAzimuthPoint, 2, {"OLD"}, 0},
        {"azimuth point not observed", "A", TOrientationMode::ByAzimuthPoint, "C", TCalcStatus::NoAzimuthObservation, 1, {"OLD"}, 0},
        {"done", "A", TOrientationMode::None, "", TCalcStatus::Done, 5, all, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        test::TInstalledTables tables;
        Load(tables, Traverse(true));
        TCoordRec old;
        InitCoordRec(old);
        old.PointName = "OLD";
        old.Point.X = 12.25;
        old.Point.Y = 34.5;
        tables.Coord().Add(old);
        TSurveyStart start = StartAt(c.Station, true);
        start.Mode = c.Mode;
        start.AzimuthPointName = c.AzimuthPoint;
        const TCalcOutcome outcome = ComputeSurvey(start);
        EXPECT_EQ(outcome.Status, c.Status);
        EXPECT_EQ(outcome.MessageGroup, kCalculationGroup);
        EXPECT_EQ(outcome.MessageText, c.Text);
        EXPECT_EQ(outcome.PlacedRows, c.Placed);
        std::vector<std::string> rows;
        for (int i = 0; i < App().Coord->Count(); ++i)
            rows.push_back(App().Coord->Row(i).PointName.Str());
        EXPECT_EQ(rows, c.Rows);
        if (c.Status != TCalcStatus::Done) {
            ASSERT_EQ(App().Coord->Count(), 1);
            EXPECT_EQ(App().Coord->Row(0).Point.X, old.Point.X);
            EXPECT_EQ(App().Coord->Row(0).Point.Y, old.Point.Y);
        }
    }
}

TEST(CalculationTest, NamesThatDifferInCaseAreOneRowRadiatedOnlyFromTheFirstSpelling)
{
    test::TInstalledTables tables;
    Load(tables, {Obs("Base", "p1", 0.0, 10.0), Obs("BASE", "p2", 0.0, 20.0), Obs("base", "P1", 100.0, 30.0)});
    EXPECT_EQ(ComputeSurvey(StartAt("bAsE", false)).Status, TCalcStatus::Done);
    ASSERT_EQ(App().Coord->Count(), 2);
    EXPECT_EQ(App().Coord->Row(0).PointName, "Base");
    EXPECT_EQ(App().Coord->Row(1).PointName, "p1");
    ExpectPlaces({{"Base", 1000.0, 2000.0, NAN}, {"p1", 1000.0, 2010.0, NAN}, {"p2", NAN, NAN, NAN}});
}

// A back observation names the station it reads in any case, as every observation names its target:
// B reads A back as "a", A occupied again reads B as "b". Worked by hand, A at (1000, 2000), not oriented:
//   A -> B at Hz 100, 10 m: B = (1010, 2000). B reads "a" (azimuth 300) at 0: orientation 300;
//   B -> X at Hz 100, 10 m: azimuth 0, X = (1010, 2010).
//   A again reads "b" (azimuth 100) at 50: orientation 50; A -> Y at Hz 0, 10 m: azimuth 50 gon,
//   Y = (1000 + 10 sin 45deg, 2000 + 10 cos 45deg) = (1007.071068, 2007.071068).
TEST(CalculationTest, ABackObservationReadsItsStationInAnyCase)
{
    test::TInstalledTables tables;
    Load(tables, {Obs("A", "B", 100.0, 10.0), Obs("B", "a", 0.0, 10.0), Obs("B", "X", 100.0, 10.0),
                  Obs("A", "b", 50.0, 10.0), Obs("A", "Y", 0.0, 10.0)});
    const TCalcOutcome outcome = ComputeSurvey(StartAt("A", false));
    EXPECT_TRUE(outcome.Unplaced.empty());
    ExpectPlaces({{"B", 1010.0, 2000.0, NAN}, {"X", 1010.0, 2010.0, NAN}, {"Y", 1007.071068, 2007.071068, NAN}});
}

TEST(CalculationTest, UnreachableStationStaysUnplaced)
{
    test::TInstalledTables tables;
    Load(tables, Traverse(true));
    tables.FieldBook().Add(Obs("D", "E", 0.0, 10.0));
    const TCalcOutcome outcome = ComputeSurvey(StartAt("A", true));
    EXPECT_EQ(outcome.Status, TCalcStatus::Done);
    EXPECT_EQ(outcome.PlacedRows, 5);
    ExpectPlaces({{"D", NAN, NAN, NAN}, {"E", NAN, NAN, NAN}, {"C", 1100.0, 1950.0, 101.0}});
}

// An observation without the values a coordinate needs leaves the target as another observation
// placed it, or without a row; it never puts it on the station or gives it the station's height.
TEST(CalculationTest, MissingMeasuresDoNotPlaceTheTarget)
{
    test::TInstalledTables tables;
    TFieldBookRec noRise = Obs("A", "Flat", 0.0, 5.0);
    noRise.InstrumentHeight = Given(1.5);
    Load(tables, {
        WithRise(Obs("A", "Twice", 100.0, 10.0), 1.5, 1.0, 1.5),  // (1010, 2000), Z 101
        WithRise(Obs("A", "Twice", NAN, 99.0), 1.5, 3.0, 1.5),    // no reading: only the height, Z 103
        Obs("A", "Twice", 0.0, NAN),                               // no distance, no height: nothing
        Obs("A", "NoDistance", 50.0, NAN),
        Obs("A", "NoReading", NAN, 12.0),
        noRise,
        // B is reached without a distance: its back observation cannot orient it from (0, 0).
        Obs("A", "B", 100.0, NAN),
        Obs("B", "A", 0.0, 10.0),
        Obs("B", "FromB", 0.0, 10.0),
    });
    const TCalcOutcome outcome = ComputeSurvey(StartAt("A", true));
    EXPECT_EQ(outcome.PlacedRows, 3);
    ExpectPlaces({{"Twice", 1010.0, 2000.0, 103.0},
                  {"NoDistance", NAN, NAN, NAN},
                  {"NoReading", NAN, NAN, NAN},
                  {"Flat", 1000.0, 2005.0, NAN},
                  {"B", NAN, NAN, NAN},
                  {"FromB", NAN, NAN, NAN}});
}

// A station that cannot be oriented is computed again by each station that observes it (the last one
// wins); once oriented through a back observation it keeps its coordinates.
TEST(CalculationTest, OnlyAnUnorientedStationIsComputedAgain)
{
    for (const bool backObservationAtC : {false, true}) {
        SCOPED_TRACE(backObservationAtC ? "C oriented from A" : "C never oriented");
        test::TInstalledTables tables;
        // A at (1000, 2000) sees C 10 m north and B 10 m east; B, oriented by A, sees C 20 m north.
        Load(tables, {Obs("A", "C", 0.0, 10.0), Obs("A", "B", 100.0, 10.0), Obs("B", "A", 300.0, 10.0),
                      Obs("B", "C", 0.0, 20.0)});
        if (backObservationAtC)
            tables.FieldBook().Add(Obs("C", "A", 200.0, 10.0));
        ComputeSurvey(StartAt("A", false));
        ExpectPlaces({{"B", 1010.0, 2000.0, NAN},
                      {"C", backObservationAtC ? 1000.0 : 1010.0, backObservationAtC ? 2010.0 : 2020.0, NAN}});
    }
}

// A reading of the second face (zenith angle above 200 gon) is the first face's reading turned by
// 200 gon: it gives the same direction, whether it radiates a point, orients a station by its back
// observation or orients the start station on the azimuth point. Worked by hand:
//   radiation: from (5000, 6000), Hz 250 V 330 slope 20 is Hz 50 V 70 in the first face:
//     horizontal 20 sin 63deg = 17.820130, azimuth 45deg: (5012.600734, 6012.600734)
//   back observation: A (1000, 2000) sees B at Hz 100, 100 m: B = (1100, 2000). B's circle reads A
//     (azimuth 300) at 250 in the first face, 50 with V 300 in the second: orientation 50, and
//     B -> P at Hz 350, 10 m has azimuth 0: P = (1100, 2010)
//   azimuth point: Q lies due east of A (azimuth 100) and A reads it at 50 in the first face, 250 with
//     V 300 in the second: orientation 50; A -> B at Hz 100, 100 m: azimuth 150 gon (135deg):
//     (1000 + 100 sin 135deg, 2000 + 100 cos 135deg) = (1070.710678, 1929.289322)
//   both faces: A -> P at Hz 50 V 100 and Hz 250 V 300, 10 m: azimuth 45deg, (1007.071068, 2007.071068)
TEST(CalculationTest, SecondFaceReadingsGiveTheFirstFaceDirection)
{
    const auto faceTwo = [](TFieldBookRec rec, double v, double slope) {
        rec.V = Given(v);
        rec.SlopeDist = Given(slope);
        return rec;
    };
    const struct
    {
        const char* Label;
        std::vector<TFieldBookRec> Rows;
        const char* Start;
        const char* AzimuthPoint;
        TPlace Expected;
    } cases[] = {
        {"radiation", {faceTwo(Obs("S", "P", 250.0, NAN), 330.0, 20.0)}, "S", "", {"P", 5012.600734, 6012.600734, NAN}},
        {"back observation",
         {Obs("A", "B", 100.0, 100.0), faceTwo(Obs("B", "A", 50.0, NAN), 300.0, 100.0), Obs("B", "P", 350.0, 10.0)},
         "A", "", {"P", 1100.0, 2010.0, NAN}},
        {"azimuth point", {faceTwo(Obs("A", "Q", 250.0, NAN), 300.0, 500.0), Obs("A", "B", 100.0, 100.0)}, "A", "Q",
         {"B", 1070.710678, 1929.289322, NAN}},
        {"both faces, the second last",
         {faceTwo(Obs("A", "P", 50.0, NAN), 100.0, 10.0), faceTwo(Obs("A", "P", 250.0, NAN), 300.0, 10.0)}, "A", "",
         {"P", 1007.071068, 2007.071068, NAN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        test::TInstalledTables tables;
        Load(tables, c.Rows);
        TSurveyStart start = StartAt(c.Start, false);
        if (std::string(c.Start) == "S") {
            start.Easting = 5000.0;
            start.Northing = 6000.0;
        }
        if (*c.AzimuthPoint) {
            start.Mode = TOrientationMode::ByAzimuthPoint;
            start.AzimuthPointName = c.AzimuthPoint;
            start.AzimuthEasting = 1500.0;
            start.AzimuthNorthing = 2000.0;
        }
        ASSERT_EQ(ComputeSurvey(start).Status, TCalcStatus::Done);
        ExpectPlaces({c.Expected});
    }
}

// A station occupied again after another station's rows is a new set-up, its circle turned: it is
// oriented by its own back observation. Worked by hand, A at (1000, 2000) without orientation:
//   A -> B at Hz 100, 40 m: B = (1040, 2000); B's first set-up reads A (azimuth 300) at 0:
//   orientation 300; B -> P1 at Hz 100: azimuth 0, P1 = (1040, 2040); B -> C at Hz 200: azimuth 100,
//   C = (1080, 2000); C reads B (azimuth 300) at 0: orientation 300; C -> P3 at Hz 100, 10 m:
//   P3 = (1080, 2010).
//   B's second set-up is turned to orientation 250: it reads A at 50 or C (azimuth 100) at 250, and
//   P2 at Hz 200, 40 m: azimuth 50 gon, P2 = (1040 + 40 sin 45deg, 2000 + 40 cos 45deg)
//   = (1068.284271, 2028.284271). With the first set-up's orientation P2 fell at (1080, 2000), 31 m off.
//   A's second set-up reads C (azimuth 100) at 350: orientation 150; A -> P4 at Hz 0, 10 m: azimuth
//   150 gon, P4 = (1007.071068, 1992.928932).
TEST(CalculationTest, AStationOccupiedAgainIsOrientedByItsOwnBackObservation)
{
    const std::vector<TFieldBookRec> firstSetUps = {
        Obs("A", "B", 100.0, 40.0), Obs("B", "A", 0.0, 40.0),  Obs("B", "P1", 100.0, 40.0), Obs("B", "C", 200.0, 40.0),
        Obs("C", "B", 0.0, 40.0),   Obs("C", "P3", 100.0, 10.0),
    };
    const struct
    {
        const char* Label;
        std::vector<TFieldBookRec> SecondSetUp;
        TPlace Expected;
    } cases[] = {
        {"B again, back on A, oriented before it", {Obs("B", "A", 50.0, 40.0), Obs("B", "P2", 200.0, 40.0)},
         {"P2", 1068.284271, 2028.284271, NAN}},
        {"B again, back on C, oriented after it", {Obs("B", "P2", 200.0, 40.0), Obs("B", "C", 250.0, 40.0)},
         {"P2", 1068.284271, 2028.284271, NAN}},
        {"B again without a back observation", {Obs("B", "P2", 200.0, 40.0)}, {"P2", NAN, NAN, NAN}},
        {"the start station again, back on C", {Obs("A", "C", 350.0, 80.0), Obs("A", "P4", 0.0, 10.0)},
         {"P4", 1007.071068, 1992.928932, NAN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        test::TInstalledTables tables;
        Load(tables, firstSetUps);
        Load(tables, c.SecondSetUp);
        ASSERT_EQ(ComputeSurvey(StartAt("A", false)).Status, TCalcStatus::Done);
        ExpectPlaces({{"B", 1040.0, 2000.0, NAN},
                      {"C", 1080.0, 2000.0, NAN},
                      {"P1", 1040.0, 2040.0, NAN},
                      {"P3", 1080.0, 2010.0, NAN},
                      c.Expected});
    }
}

// A point or station that nothing placed gets no row, and the outcome tells it with the row that came
// nearest to placing it: first the rows of oriented set-ups (what their measure lacks), then the rows
// of stations not oriented, of stations not placed, rows spelling their station otherwise, rows
// without a station. A at (1000, 2000) places B (Hz 100, 10 m), which reads no station back.
TEST(CalculationTest, WhatIsNotPlacedGetsNoRowAndIsToldWithItsReason)
{
    TFieldBookRec noReading = Obs("A", "X", NAN, 10.0);
    TFieldBookRec zeroSlope = Obs("A", "X", 0.0, NAN);
    zeroSlope.V = Given(100.0);
    zeroSlope.SlopeDist = Given(0.0);
    zeroSlope.InstrumentHeight = Given(1.5);
    zeroSlope.TargetHeight = Given(1.3);
    const auto sight = [](double zenith) {
        TFieldBookRec rec = Obs("A", "X", 0.0, NAN);
        rec.V = Given(zenith);
        rec.SlopeDist = Given(10.0);
        return rec;
    };
    struct TTold
    {
        const char* Name;
        TUnplacedReason Reason;
        int Row;  // of the field book, 0-based
        const char* Station;
        const char* RowStation;
    };
    const struct
    {
        const char* Label;
        std::vector<TFieldBookRec> Rows;  // after A -> B
        std::vector<TTold> Told;
    } cases[] = {
        {"everything placed", {Obs("A", "X", 0.0, 10.0)}, {}},
        {"no circle reading", {noReading}, {{"X", TUnplacedReason::NoCircleReading, 1, "A", "A"}}},
        {"slope distance 0", {zeroSlope}, {{"X", TUnplacedReason::NoDistance, 1, "A", "A"}}},
        {"zenith angle 0", {sight(0.0)}, {{"X", TUnplacedReason::VerticalSight, 1, "A", "A"}}},
        {"zenith angle 400, the second face's 0", {sight(400.0)}, {{"X", TUnplacedReason::VerticalSight, 1, "A", "A"}}},
        {"zenith angle 200: no horizontal distance", {sight(200.0)}, {{"X", TUnplacedReason::NoDistance, 1, "A", "A"}}},
        {"station never oriented", {Obs("B", "X", 0.0, 10.0)}, {{"X", TUnplacedReason::StationNotOriented, 1, "B", "B"}}},
        {"station never placed", {Obs("D", "X", 0.0, 10.0)},
         {{"D", TUnplacedReason::NotObserved, 1, "D", "D"}, {"X", TUnplacedReason::StationNotPlaced, 1, "D", "D"}}},
        {"station spelled in another case", {Obs("a", "X", 0.0, 10.0)},
         {{"X", TUnplacedReason::StationSpelling, 1, "A", "a"}}},
        {"no station", {Obs(" ", "X", 0.0, 10.0)}, {{"X", TUnplacedReason::NoStation, 1, "", ""}}},
        // A row without a station does not end A's set-up; D's row comes after A's.
        {"the nearest row tells", {Obs(" ", "X", 0.0, 10.0), Obs("A", "X", 0.0, NAN), Obs("D", "X", 0.0, 10.0)},
         {{"D", TUnplacedReason::NotObserved, 3, "D", "D"}, {"X", TUnplacedReason::NoDistance, 2, "A", "A"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        test::TInstalledTables tables;
        Load(tables, {Obs("A", "B", 100.0, 10.0)});
        Load(tables, c.Rows);

        const TCalcOutcome outcome = ComputeSurvey(StartAt("A", true));

        ASSERT_EQ(outcome.Status, TCalcStatus::Done);
        ExpectPlaces({{"A", 1000.0, 2000.0, 100.0}, {"B", 1010.0, 2000.0, NAN}});
        const int placed = c.Told.empty() ? 3 : 2;
        EXPECT_EQ(outcome.PlacedRows, placed);
        EXPECT_EQ(App().Coord->Count(), placed) << "no row for what was not placed";
        ASSERT_EQ(outcome.Unplaced.size(), c.Told.size());
        for (std::size_t i = 0; i < c.Told.size(); ++i) {
            SCOPED_TRACE(c.Told[i].Name);
            EXPECT_EQ(RowNamed(c.Told[i].Name), nullptr);
            EXPECT_EQ(outcome.Unplaced[i].Name, c.Told[i].Name);
            EXPECT_EQ(outcome.Unplaced[i].Reason, c.Told[i].Reason);
            EXPECT_EQ(outcome.Unplaced[i].FieldBookRow, c.Told[i].Row);
            EXPECT_EQ(outcome.Unplaced[i].Station, c.Told[i].Station);
            EXPECT_EQ(outcome.Unplaced[i].RowStation, c.Told[i].RowStation);
        }
    }
}

// A set-up that cannot be oriented is told as such, not as a station never oriented. B (oriented 0
// by its back observation to A) is occupied again after D's row, without a back observation.
TEST(CalculationTest, ASetUpLeftWithoutOrientationIsTold)
{
    test::TInstalledTables tables;
    Load(tables, {Obs("A", "B", 100.0, 10.0), Obs("B", "A", 300.0, 10.0), Obs("B", "P", 100.0, 10.0),
                  Obs("D", "E", 0.0, 10.0), Obs("B", "Q", 0.0, 10.0)});
    const TCalcOutcome outcome = ComputeSurvey(StartAt("A", false));
    ExpectPlaces({{"B", 1010.0, 2000.0, NAN}, {"P", 1020.0, 2000.0, NAN}, {"Q", NAN, NAN, NAN}});
    ASSERT_EQ(outcome.Unplaced.size(), 3u);  // D, E and Q
    EXPECT_EQ(outcome.Unplaced[2].Name, "Q");
    EXPECT_EQ(outcome.Unplaced[2].Reason, TUnplacedReason::SetUpNotOriented);
    EXPECT_EQ(outcome.Unplaced[2].FieldBookRow, 4);
    EXPECT_EQ(outcome.Unplaced[2].Station, "B");
}

// The points of the old table that the calculation does not place stay when asked, after the new
// rows; a point the calculation places takes its computed position; nothing is kept otherwise.
TEST(CalculationTest, UnreachedPointsOfTheTableAreKeptWhenAsked)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "rebuilt");
        test::TInstalledTables tables;
        Load(tables, {Obs("A", "P", 0.0, 10.0), Obs("A", "X", NAN, 10.0)});
        tables.Coord().Add(test::CoordRow("K", "", 5200.0, 6200.0, 210.0));
        tables.Coord().Add(test::CoordRow("p", "", 1.0, 2.0, std::nullopt));
        tables.Coord().Add(test::CoordRow("x", "", 3.0, 4.0, std::nullopt));
        TSurveyStart start = StartAt("A", false);
        start.KeepUnreachedPoints = keep;

        const TCalcOutcome outcome = ComputeSurvey(start);

        std::vector<std::string> rows;
        for (int i = 0; i < App().Coord->Count(); ++i)
            rows.push_back(App().Coord->Row(i).PointName.Str());
        const std::vector<std::string> kept = {"A", "P", "K", "x"};
        const std::vector<std::string> rebuilt = {"A", "P"};
        EXPECT_EQ(rows, keep ? kept : rebuilt);
        EXPECT_EQ(outcome.PlacedRows, 2);
        EXPECT_EQ(outcome.KeptPoints, keep ? 2 : 0);
        EXPECT_EQ(outcome.Unplaced.size(), keep ? 0u : 1u) << "X keeps the position the table gave it";
        ExpectPlaces({{"P", 1000.0, 2010.0, NAN}});
        if (keep)
            ExpectPlaces({{"K", 5200.0, 6200.0, 210.0}, {"x", 3.0, 4.0, NAN}});
    }
}

// Far more stations than the old working tables held, in reverse name order,
// so that every pass orients one more station.
TEST(CalculationTest, LongTraverseInReverseNameOrderIsComputedAcrossPasses)
{
    test::TInstalledTables tables;
    constexpr int kStations = 700;
    auto name = [](int i) { return "S" + std::to_string(100000 - i); };
    for (int i = 0; i + 1 < kStations; ++i) {
        // Each leg runs 10 m east; at every station but the first the back observation reads 0.
        tables.FieldBook().Add(Obs(name(i), name(i + 1), i == 0 ? 100.0 : 200.0, 10.0));
        tables.FieldBook().Add(Obs(name(i + 1), name(i), 0.0, 10.0));
    }
    // A stray observation from the last station back to the first must not move it.
    tables.FieldBook().Add(Obs(name(kStations - 1), name(0), 0.0, 1.0));
    const TCalcOutcome outcome = ComputeSurvey(StartAt(name(0), false));
    EXPECT_EQ(outcome.Status, TCalcStatus::Done);
    EXPECT_EQ(outcome.PlacedRows, kStations);
    const std::string last = name(kStations - 1);
    ExpectPlaces({{last.c_str(), 1000.0 + 10.0 * (kStations - 1), 2000.0, NAN},
                  {"S100000", 1000.0, 2000.0, NAN}});
}

TEST(CalculationTest, MeasureReductionsFollowTheirOrderOfPreference)
{
    struct TCase
    {
        const char* Label;
        TOptReal HorizDist, SlopeDist, SlopeDist2, V, InstrumentHeight, HeightDiff, TargetHeight, TargetZ;
        TOptReal StationHeight;
        TOptReal Distance;
        TOptReal Rise;
    };
    const TOptReal no;
    const double sin81 = std::sin(0.9 * M_PI / 2.0);
    const double cos81 = std::cos(0.9 * M_PI / 2.0);
    const TCase cases[] = {
        {"nothing", no, no, no, no, no, no, no, no, Given(100), no, no},
        {"horizontal distance, negative", Given(-12.5), no, no, no, no, no, no, no, no, Given(12.5), no},
        {"zero horizontal distance uses slope", Given(0), Given(30), no, Given(90), no, no, no, no, no,
         Given(30 * sin81), no},
        {"second slope distance first", no, Given(30), Given(20), Given(90), no, no, no, no, no, Given(20 * sin81), no},
        {"zero second slope distance is absent", no, Given(30), Given(0), Given(90), no, no, no, no, no,
         Given(30 * sin81), no},
        {"slope without zenith angle", no, Given(30), no, no, no, no, no, no, no, no, no},
        {"vertical sight has no distance", no, Given(30), no, Given(0), no, no, no, no, no, no, no},
        {"sight to the nadir has no distance", no, Given(30), no, Given(200), no, no, no, no, no, no, no},
        {"vertical sight in the second face has no distance", no, Given(30), no, Given(400), no, no, no, no, no, no, no},
        {"target height absolute wins", no, no, no, no, Given(1.5), Given(2), Given(1.5), Given(99.5), Given(100),
         no, Given(-0.5)},
        {"absolute height needs station height", no, no, no, no, Given(1.5), Given(2), Given(1.7), Given(99.5), no,
         no, Given(1.8)},
        {"height difference without instrument height", no, no, no, no, no, Given(2), Given(1.5), no, no, no,
         Given(0.5)},
        {"height difference needs target height", no, no, no, no, Given(1.5), Given(2), no, no, no, no, no},
        {"from zenith angle and slope", no, Given(30), no, Given(90), Given(1.5), no, Given(1.8), no, no,
         Given(30 * sin81), Given(1.5 + 30 * cos81 - 1.8)},
        {"zenith angle uses the first slope distance", no, Given(30), Given(20), Given(90), Given(1.5), no, Given(1.8),
         no, no, Given(20 * sin81), Given(1.5 + 30 * cos81 - 1.8)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TFieldBookRec row;
        InitFieldBookRec(row);
        row.HorizDist = c.HorizDist;
        row.SlopeDist = c.SlopeDist;
        row.SlopeDist2 = c.SlopeDist2;
        row.V = c.V;
        row.InstrumentHeight = c.InstrumentHeight;
        row.HeightDiff = c.HeightDiff;
        row.TargetHeight = c.TargetHeight;
        row.TargetZ = c.TargetZ;
        TOptReal distance{true, -1.0};
        TOptReal rise{true, -1.0};
        HorizontalDistance(row, distance);
        HeightDifference(row, c.StationHeight, rise);
        EXPECT_EQ(distance.Valid, c.Distance.Valid);
        EXPECT_NEAR(distance.Value, c.Distance.Value, 1e-9);
        EXPECT_EQ(rise.Valid, c.Rise.Valid);
        EXPECT_NEAR(rise.Value, c.Rise.Value, 1e-9);
    }
}

TEST(CalculationTest, FindObservationMatchesTrimmedNamesExactly)
{
    test::TInstalledTables tables;
    Load(tables, {Obs("A", "P", 0, 1), Obs(" A ", " P ", 0, 2), Obs("A", "p", 0, 3), Obs("B", "A", 0, 4)});
    struct TCase
    {
        const char* Station;
        const char* Target;
        bool Found;
        int Index;
    };
    const TCase cases[] = {
        {"A", "P", true, 0}, {"  A", "P  ", true, 0}, {"A", "p", true, 2}, {"a", "P", false, -1},
        {"B", "A", true, 3}, {"A", "B", false, -1},   {"", "", false, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Station) + "->" + c.Target);
        int index = 99;
        EXPECT_EQ(FindObservation(c.Station, c.Target, index), c.Found);
        EXPECT_EQ(index, c.Index);
    }
}

TEST(NameCollationTest, FoldsCp1252CaseThenComparesBytes)
{
    struct TCase
    {
        std::string A;
        std::string B;
        int Order;
        bool Same;
    };
    const TCase cases[] = {
        {"abc", "ABC", 1, true},          // equal when folded: the bytes decide ('a' after 'A')
        {"ABC", "abd", -1, false},
        {"b", "A", 1, false},
        {"Z", "a", 1, false},             // in byte order 'Z' comes before 'a'
        {"AB", "abc", -1, false},
        {"\xC8", "\xE8", -1, true},       // È and è
        {"\x8A", "\x9A", -1, true},       // Š and š
        {"\x9F", "\xFF", -1, true},       // Ÿ and ÿ
        {"\xD7", "\xF7", -1, false},      // × and ÷ have no case
        {"", "", 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.A + " / " + c.B);
        EXPECT_EQ(CompareNames(c.A, c.B), c.Order);
        EXPECT_EQ(CompareNames(c.B, c.A), -c.Order);
        EXPECT_EQ(SameNameIgnoringCase(c.A, c.B), c.Same);
        EXPECT_EQ(FoldName(c.A) == FoldName(c.B), c.Same);
    }
}

}  // namespace
}  // namespace pelmora
