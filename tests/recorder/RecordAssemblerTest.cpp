/*
 * Drives a TRecordAssembler through sequences of numbered words and checks what it stores in the
 * application's field book and coordinate table. Each line goes to Interpret, and Finish is called
 * after the last line. The parameterised suite then checks each stored row's trimmed texts and
 * optional values, and the order of measure and point rows as reported through a
 * TRecordStoredScope callback. It also checks that the assembler's counters agree with the table
 * sizes. The other tests cover fixed text widths, scaled numbers written back into the caller's
 * words, settings changed after construction, and the lines that TReadNotes reports as unread.
 */
#include "recorder/RecordAssembler.h"

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/RecordSinks.h"
#include "model/ZRUtils.h"
#include "recorder/ReadNotes.h"

#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

// One line as a line reader gives it: (word index, text) pairs.
using TLine = std::vector<std::pair<int, std::string>>;
// An expected optional value: nullopt when it must not be valid.
using TValue = std::optional<double>;

// An expected field-book row. Texts are compared without their padding; an empty description stands
// for the code, which the field book puts in when a row comes without description.
struct TMeasureRow
{
    // Station the row must carry after trimming; empty when the case sets no station word.
    std::string station{};
    std::string point{};
    // Expected code after trimming, compared with Trimmed(row.Code); in BacksightAnglePairs the
    // second-face row of P1 expects "99" rather than the code carried from K.
    std::string code{};
    std::string description{};
    // nullopt means the row's TOptReal must be invalid, a value means valid and within 1e-9;
    // PrismConstantInMillimetres expects sd 100.03 from a distance of 100 after a constant of 30
    // on an earlier line, i.e. 100 + 30/1000.
    TValue ih{}, hz{}, v{}, hd{}, sd{}, dh{}, th{};
};

// An expected coordinate row; z nullopt: stored without height.
struct TPointRow
{
    std::string point{};
    std::string code{};
    // x and y are compared with EXPECT_DOUBLE_EQ, not the 1e-9 tolerance used for z; AxisSwap
    // expects x 20 and y 10 from words giving 10 and then 20.
    double x = 0;
    double y = 0;
    // PointsWithAndWithoutHeight expects z 50.2 for P4 from a height of 50 with instrument height
    // 1.5 and target height 1.3, i.e. 50 + 1.5 - 1.3.
    TValue z{};
    // Empty unless a station word came before the point, as in StationIdAndStationWord where P3
    // gets S2.
    std::string station{};
};

// One parameter row: the lines fed to the assembler in order, and every row expected in the field
// book and in the coordinate table, listed in storage order.
struct TCase
{
    // Also the gtest parameter name given by the instantiation lambda, so it must be unique among
    // kCases and hold only letters, digits and underscores.
    const char* name = "";
    // Each TLine becomes one FillWords plus one Interpret call, so a line's values are seen
    // together.
    std::vector<TLine> lines{};
    std::vector<TMeasureRow> measures{};
    std::vector<TPointRow> points{};
    // 'M' for every measure and 'P' for every point stored, in order; not checked when empty.
    std::string events{};
    // Compared with Counts().AuxiliaryRows and Counts().Stations; cases that leave these at 0
    // require both counters to stay 0, while EndOfRecordWords expects 1 and 1.
    int auxiliaryRows = 0;
    int stations = 0;
    // Passed at construction; cases vary the angle unit, CodeMode, ZeissHeightRule and AxisSwap.
    TAssemblySettings settings{};
    // Passed to every Interpret call; in ScalesDivideTheWords 10000000 / 100000 gives Hz 100,
    // 12345 / 1000 gives sd 12.345, and 1000123 / 1000 gives x 1000.123.
    TLineScales scales{};
    // Entries count from 1 because the test writes Codes[entry - 1], so an entry must be at least
    // 1.
    std::vector<std::pair<int, std::string>> specialCodes{};  // entry number (from 1), text
    // Given to SetBacksightHold before the first line, so it applies from the first backsight
    // onward.
    bool holdBacksights = false;
};

// A failing row is named, not dumped.
void PrintTo(const TCase& c, std::ostream* os)
{
    *os << c.name;
}

// The cases built on this expect 90 degrees as 100 gon and 36 as 40, a factor of 400/360.
const TAssemblySettings kDegrees{.AngleUnit = TFileAngleUnit::Degrees};

// clang-format off
const TCase kCases[] = {
    {.name = "CodeKeptForTheNextRecord",
     .lines = {{{11, "P1"}, {71, "KERB"}, {21, "100"}, {22, "99"}, {31, "10"}, {32, "9.5"}, {33, "-1.25"}},
               {{11, "P2"}, {21, "200"}, {22, "98"}, {31, "12"}, {0, "7"}, {201, "5"}, {12, "x"}}},
     .measures = {{.point = "P1", .code = "KERB", .hz = 100, .v = 99, .hd = 9.5, .sd = 10, .dh = -1.25},
                  {.point = "P2", .code = "KERB", .hz = 200, .v = 98, .sd = 12}},
     .events = "MM"},
    {.name = "InstrumentHeightGivenOnce",
     .lines = {{{43, "1.55"}, {44, "1.3"}}, {{11, "P1"}, {21, "1"}}, {{11, "P2"}, {22, "2"}}},
     .measures = {{.point = "P1", .ih = 1.55, .hz = 1, .th = 1.3}, {.point = "P2", .ih = 1.55, .v = 2, .th = 1.3}}},
    {.name = "HeightNinetyNineIsNoHeight",
     .lines = {{{11, "P1"}, {43, "99"}, {87, "99.5"}, {21, "1"}},
               {{11, "P2"}, {88, "98.9"}, {244, "abc"}, {21, "2"}}},
     .measures = {{.point = "P1", .hz = 1},
                  {.point = "P2", .ih = 98.9, .hz = 2, .th = 0}}},
    {.name = "ZeissWholeHeightsLoseTheirDecimalPoint",
     .lines = {{{11, "P1"}, {43, "1550"}, {87, "99"}, {21, "1"}},
               {{11, "P2"}, {43, "12.5"}, {44, "150"}, {21, "2"}},
               {{11, "P3"}, {43, "25000"}, {44, "abc"}, {21, "3"}},
               {{11, "P4"}, {43, "999"}, {44, "150000"}, {21, "4"}}},
     .measures = {{.point = "P1", .ih = 1.55, .hz = 1, .th = 99},
                  {.point = "P2", .ih = 12.5, .hz = 2, .th = 1.5},
                  {.point = "P3", .ih = 2.5, .hz = 3},
                  {.point = "P4", .ih = 999, .hz = 4, .th = 150000}},
     .settings = {.ZeissHeightRule = true}},
    {.name = "ScalesDivideTheWords",
     .lines = {{{11, "P1"}, {21, "10000000"}, {31, "12345"}, {43, "1550"}, {87, "99000"},
                {81, "1000123"}, {82, "2000456"}, {83, "100500"}, {30, "30"}}},
     .measures = {{.point = "P1", .ih = 1.55, .hz = 100, .sd = 12.345}},
     .points = {{.point = "P1", .x = 1000.123, .y = 2000.456, .z = 100.5}},
     .events = "MP",
     .scales = {.Distance = 1000, .Angle = 100000, .Height = 1000}},
    {.name = "PrismConstantInMillimetres",
     .lines = {{{30, "30"}}, {{11, "P1"}, {31, "100"}}, {{11, "P2"}, {31, "50"}},
               {{11, "P3"}, {30, "x"}, {31, "7"}}},
     .measures = {{.point = "P1", .sd = 100.03}, {.point = "P2", .sd = 50.03}, {.point = "P3", .sd = 7}}},
    {.name = "HorizontalAngleCorrection",
     .lines = {{{11, "P0"}, {421, "399.99"}}, {{321, "0.02"}}, {{11, "P1"}, {421, "399.99"}},
               {{11, "P2"}, {421, "100"}}, {{11, "P3"}, {21, "50"}}, {{11, "P4"}, {421, "x"}}},
     .measures = {{.point = "P0", .hz = 399.99}, {.point = "P1", .hz = 0.01}, {.point = "P2", .hz = 100.02},
                  {.point = "P3", .hz = 50}, {.point = "P4"}}},
    {.name = "BacksightAnglePairs",
     .lines = {{{11, "P1"}, {71, "K"}, {324, "10"}, {325, "100"}, {317, "210"}, {318, "300"}, {31, "50"}},
               {{11, "P2"}, {22, "95"}, {317, "50"}},
               {{11, "P3"}, {21, "5"}, {324, "1"}, {325, "2"}, {317, "3"}, {318, "4"}}},
     .measures = {{.point = "P1", .code = "K", .hz = 10, .v = 100, .sd = 50},
                  {.point = "P1", .code = "99", .hz = 210, .v = 300, .sd = 50},
                  {.point = "P2", .code = "K", .hz = 50, .v = 95},
                  {.point = "P3", .code = "K", .hz = 5, .v = 4}}},
    {.name = "DegreesTurnedIntoGon",
     .lines = {{{11, "P1"}, {21, "90"}, {22, "180"}},
               {{11, "P2"}, {22, "36"}},
               {{11, "P3"}, {324, "90"}, {325, "180"}, {317, "270"}, {318, "45"}, {31, "1"}}},
     .measures = {{.point = "P1", .hz = 100, .v = 200},
                  {.point = "P2", .v = 40},
                  {.point = "P3", .hz = 100, .v = 200, .sd = 1},
                  {.point = "P3", .code = "99", .hz = 300, .v = 50, .sd = 1}},
     .settings = kDegrees},
    {.name = "HeldBacksightStoredBeforeTheNextObservation",
     .lines = {{{42, "ST1"}},
               {{11, "BS1"}, {221, "0"}, {21, "0"}, {22, "100"}, {31, "50"}},
               {{11, "P2"}, {71, "KERBSTONE.EDGE"}, {21, "150"}, {22, "100"}, {31, "20"}},
               {{11, "P3"}, {21, "10"}}},
     .measures = {{.station = "ST1", .point = "BS1", .description = "BACKSIGHT POINT", .hz = 0, .v = 100, .sd = 50},
                  {.station = "ST1", .point = "P2", .code = "98.KERBSTONE.ED", .hz = 150, .v = 100, .sd = 20},
                  {.station = "ST1", .point = "P3", .code = "KERBSTONE.EDGE", .hz = 10}},
     .events = "MMM",
     .holdBacksights = true},
    {.name = "HeldBacksightMeasuredAgainIsDropped",
     .lines = {{{11, "BS1"}, {221, "0"}, {21, "0"}, {22, "100"}},
               {{11, "BS1"}, {21, "0"}, {22, "100.001"}, {31, "50"}}},
     .measures = {{.point = "BS1", .hz = 0, .v = 100.001, .sd = 50}},
     .holdBacksights = true},
    {.name = "HeldBacksightInDegrees",
     .lines = {{{11, "BS1"}, {221, "0"}, {21, "90"}, {22, "90"}}, {{11, "P2"}, {21, "180"}}},
     .measures = {{.point = "BS1", .description = "BACKSIGHT POINT", .hz = 100, .v = 100},
                  {.point = "P2", .code = "98.", .hz = 200}},
     .settings = kDegrees,
     .holdBacksights = true},
    {.name = "OrientationStoredAtOnceWithoutHold",
     .lines = {{{11, "BS1"}, {221, "0"}, {21, "0"}}, {{11, "P2"}, {71, "K"}, {21, "150"}}},
     .measures = {{.point = "BS1", .hz = 0}, {.point = "P2", .code = "K", .hz = 150}}},
    {.name = "OffsetLabelsTheCodeOfOneRecord",
     .lines = {{{11, "P1"}, {71, "KERB"}, {81, "100"}, {82, "200"}, {361, "1.25"}, {21, "10"}},
               {{11, "P2"}, {81, "1"}, {82, "2"}, {21, "20"}}},
     .measures = {{.point = "P1", .code = "KERB.LOF.1.250", .hz = 10}, {.point = "P2", .code = "KERB", .hz = 20}},
     .points = {{.point = "P1", .code = "KERB.LOF.1.250", .x = 100, .y = 200},
                {.point = "P2", .code = "KERB", .x = 1, .y = 2}},
     .events = "MPMP"},
    {.name = "TwoOffsetsCutTo15",
     .lines = {{{11, "P1"}, {71, "KERB"}, {361, "1.25"}, {362, "-2"}, {21, "1"}}},
     .measures = {{.point = "P1", .code = "KERB.LOF.1.250.", .hz = 1}}},
    {.name = "OffsetLabelsFromTheSpecialCodes",
     .lines = {{{11, "P1"}, {71, "K"}, {361, "1"}, {362, "0.5"}, {363, "x"}, {21, "1"}}},
     .measures = {{.point = "P1", .code = "K/V/0.500", .hz = 1}},
     .specialCodes = {{1, "/"}, {19, ""}, {20, "V"}}},
    {.name = "PointsWithAndWithoutHeight",
     .lines = {{{11, "P1"}, {81, "10"}, {82, "20"}},
               {{11, "P2"}, {81, "1"}, {82, "2"}, {83, "3"}},
               {{11, "P3"}, {81, "5"}, {82, "6"}, {283, "50"}},
               {{11, "P4"}, {43, "1.5"}, {44, "1.3"}, {81, "7"}, {82, "8"}, {283, "50"}},
               {{242, "K1"}, {81, "1"}, {82, "2"}, {83, "abc"}},
               {{342, "S1"}, {81, "3"}, {82, "4"}}},
     .points = {{.point = "P1", .x = 10, .y = 20}, {.point = "P2", .x = 1, .y = 2, .z = 3},
                {.point = "P3", .x = 5, .y = 6, .z = 50}, {.point = "P4", .x = 7, .y = 8, .z = 50.2},
                {.point = "K1", .x = 1, .y = 2}, {.point = "S1", .x = 3, .y = 4}},
     .events = "PPPPPP"},
    {.name = "AxisSwap",
     .lines = {{{11, "P1"}, {81, "10"}, {82, "20"}, {83, "5"}}},
     .points = {{.point = "P1", .x = 20, .y = 10, .z = 5}},
     .settings = {.AxisSwap = true}},
    {.name = "GroundCoordinatesAndReducedHeightDifference",
     .lines = {{{11, "P1"}, {43, "1.5"}, {44, "2"}, {281, "100"}, {282, "200"}, {233, "10"}},
               {{11, "P2"}, {233, "5"}}},
     .measures = {{.point = "P1", .ih = 1.5, .dh = 10.5, .th = 2}, {.point = "P2", .ih = 1.5, .dh = 5.5, .th = 2}},
     .points = {{.point = "P1", .x = 100, .y = 200, .z = 10}},
     .events = "MPM"},
    {.name = "StationIdAndStationWord",
     .lines = {{{44, "1.6"}}, {{542, "ST1"}, {21, "1"}}, {{11, "P2"}, {21, "2"}},
               {{42, "S2"}}, {{11, "P3"}, {21, "3"}, {81, "1"}, {82, "2"}}},
     .measures = {{.station = "ST1", .point = "ST1", .ih = 1.6, .hz = 1, .th = 1.6},
                  {.station = "ST1", .point = "P2", .ih = 1.6, .hz = 2, .th = 1.6},
                  {.station = "S2", .point = "P3", .ih = 1.6, .hz = 3, .th = 1.6}},
     .points = {{.point = "P3", .x = 1, .y = 2, .station = "S2"}}},
    {.name = "PendingPointName",
     .lines = {{{411, "  NEW"}}, {{11, "P9"}, {21, "1"}}, {{11, "P10"}, {21, "2"}},
               {{11, "P11"}, {411, "GONE"}, {511, "P11B"}, {22, "3"}}, {{11, "P12"}, {21, "4"}}},
     .measures = {{.point = "NEW", .hz = 1}, {.point = "P10", .hz = 2}, {.point = "P11B", .v = 3},
                  {.point = "P12", .hz = 4}}},
    {.name = "CodesWaitForThePointIdInCodeModeMinusOne",
     .lines = {{{11, "P0"}, {21, "0"}}, {{71, "A"}}, {{11, "P1"}, {21, "1"}},
               {{11, "P2"}, {71, "B"}, {72, "X"}, {21, "2"}}, {{11, "P3"}, {21, "3"}}},
     .measures = {{.point = "P0", .hz = 0}, {.point = "P1", .code = "A", .hz = 1},
                  {.point = "P2", .code = "A", .hz = 2}, {.point = "P3", .code = "B.X", .hz = 3}},
     .settings = {.CodeMode = -1}},
    {.name = "CodeWordsJoinWithPoints",
     .lines = {{{11, "P1"}, {71, "  KERB"}, {72, "L"}, {73, "  "}, {74, " 2"}, {21, "1"}},
               {{11, "P2"}, {271, "WALL"}, {21, "2"}},
               {{11, "P3"}, {72, "ABCDEFGHIJKLMN"}, {21, "3"}}},
     .measures = {{.point = "P1", .code = "KERB.L.2", .hz = 1}, {.point = "P2", .code = "WALL", .hz = 2},
                  {.point = "P3", .code = "WALL.ABCDEFGHIJ", .hz = 3}}},
    {.name = "DescriptionKeptForTheNextRecord",
     .lines = {{{11, "P1"}, {272, "  fence line"}, {21, "1"}}, {{11, "P2"}, {21, "2"}}},
     .measures = {{.point = "P1", .description = "fence line", .hz = 1},
                  {.point = "P2", .description = "fence line", .hz = 2}}},
    {.name = "SetUpWordStoresNoMeasure",
     .lines = {{{11, "P1"}, {21, "1"}, {22, "2"}, {31, "3"}, {331, "1.5"}},
               {{11, "P2"}, {21, "4"}},
               {{11, "P3"}, {21, "5"}, {383, "x"}}},
     .measures = {{.point = "P2", .hz = 4}}},
    {.name = "EndOfRecordWords",
     .lines = {{{11, "P1"}, {21, "1"}, {998, "2"}}, {{11, "P2"}, {21, "2"}, {999, "0"}},
               {{11, "P3"}, {21, "3"}, {998, "1"}}, {{11, "P4"}, {21, "4"}}},
     .measures = {{.point = "P1", .hz = 1}, {.point = "P2", .hz = 2}, {.point = "P3", .hz = 3},
                  {.point = "P4", .hz = 4}},
     .auxiliaryRows = 1,
     .stations = 1},
    {.name = "SetUpRowIsBuiltButNotStored",
     .lines = {{{11, "S1"}, {998, "2"}}, {{11, "S1"}, {43, "1.5"}, {998, "0"}}},
     .auxiliaryRows = 1},
    {.name = "ValuesBeforeThePointIdJoinItsRecord",
     .lines = {{{21, "7"}, {999, ""}}, {{11, "P1"}, {22, "8"}}},
     .measures = {{.point = "P1", .hz = 7, .v = 8}}},
    {.name = "LastRecordWithoutPointIdIsDropped",
     .lines = {{{11, "P1"}, {21, "1"}, {999, ""}}, {{21, "2"}, {22, "3"}, {81, "1"}, {82, "2"}}},
     .measures = {{.point = "P1", .hz = 1}}},
};
// clang-format on

// Fills a line's words as a line reader does: the number is the text read tolerantly.
void FillWords(TDataWords& words, const TLine& line)
{
    // The same TDataWords is reused across lines, so the previous line's words must go before the
    // new ones are appended.
    words.Clear();
    for (const auto& [index, text] : line) {
        TDataWord& word = words.Append();
        // Narrowed to int16; every word index in these tables, at most 999, fits.
        word.Index = static_cast<std::int16_t>(index);
        word.Text = text;
        int error = 0;
        // A text that does not parse, such as "x" or "abc", gives an invalid Number of 0 while
        // keeping its text; the cases use this to show that a bad value leaves its field unset, as
        // with target height "abc" for P3.
        const double value = StrToFloatSafe(text, error);
        word.Number = {error == 0, error == 0 ? value : 0.0};
    }
}

// Default special codes: initialised and then trimmed; the parameterised test overwrites single
// entries in the returned set.
TSpecialCodes DefaultCodes()
{
    TSpecialCodes codes;
    InitSpecialCodes(codes);
    TrimSpecialCodes(codes);
    return codes;
}

// Copies the trimmed view so the fixed-width stored texts compare equal to unpadded expected
// strings.
std::string Trimmed(std::string_view text)
{
    return std::string(TrimBlanks(text));
}

// Valid must match has_value; the number is compared only when a value is expected, so whatever an
// invalid TOptReal holds is never checked.
void ExpectValue(const TOptReal& actual, const TValue& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.Valid, expected.has_value());
    if (expected) {
        EXPECT_NEAR(actual.Value, *expected, 1e-9);
    }
}

// Every field-book row must be an ordinary measure, and an empty expected description is compared
// against the expected code.
void ExpectMeasure(const TFieldBookRec& row, const TMeasureRow& expected)
{
    EXPECT_EQ(row.Kind, kOrdinaryMeasure);
    EXPECT_EQ(Trimmed(row.StationName.View()), expected.station);
    EXPECT_EQ(Trimmed(row.PointName.View()), expected.point);
    EXPECT_EQ(Trimmed(row.Code.View()), expected.code);
    EXPECT_EQ(Trimmed(row.Description.View()), expected.description.empty() ? expected.code : expected.description);
    ExpectValue(row.InstrumentHeight, expected.ih, "instrument height");
    ExpectValue(row.Hz, expected.hz, "Hz");
    ExpectValue(row.V, expected.v, "V");
    ExpectValue(row.HorizDist, expected.hd, "horizontal distance");
    ExpectValue(row.SlopeDist, expected.sd, "slope distance");
    ExpectValue(row.HeightDiff, expected.dh, "height difference");
    ExpectValue(row.TargetHeight, expected.th, "target height");
}

// HasZ must match whether a height is expected; Z itself is checked only when it is.
void ExpectPoint(const TCoordRec& row, const TPointRow& expected)
{
    EXPECT_EQ(Trimmed(row.PointName.View()), expected.point);
    EXPECT_EQ(Trimmed(row.StationName.View()), expected.station);
    EXPECT_EQ(Trimmed(row.Code.View()), expected.code);
    EXPECT_DOUBLE_EQ(row.Point.X, expected.x);
    EXPECT_DOUBLE_EQ(row.Point.Y, expected.y);
    EXPECT_EQ(row.Point.HasZ, expected.z.has_value());
    if (expected.z) {
        EXPECT_NEAR(row.Point.Z, *expected.z, 1e-9);
    }
}

// Empty fixture: each test body builds its own tables, assembler and words.
class RecordAssemblerTest : public ::testing::TestWithParam<TCase>
{
};

TEST_P(RecordAssemblerTest, StoresTheExpectedRows)
{
    const TCase& c = GetParam();
    // Rows are read back through App() below, so the tables are created before the assembler
    // stores anything.
    test::TInstalledTables tables;
    std::string events;
    // The callback gets true for each measure row and false for each point row, building the
    // string compared with the case's events.
    TRecordStoredScope scope([&events](bool isMeasure) { events += isMeasure ? 'M' : 'P'; });

    TSpecialCodes codes = DefaultCodes();
    // Special codes are changed before the assembler is constructed, which is where the assembler
    // receives them.
    for (const auto& [entry, text] : c.specialCodes)
        codes.Codes[static_cast<std::size_t>(entry - 1)] = text;
    TRecordAssembler assembler(codes, c.settings);
    assembler.SetBacksightHold(c.holdBacksights);
    TDataWords words;
    for (const TLine& line : c.lines) {
        FillWords(words, line);
        assembler.Interpret(words, c.scales);
    }
    // Called after the last line; cases whose last line has a point id still expect that record,
    // while LastRecordWithoutPointIdIsDropped expects nothing for trailing values without one.
    assembler.Finish();

    const TFieldBook& book = *App().FieldBook;
    // ASSERT rather than EXPECT, so that a size mismatch stops the test before the loop indexes
    // the expectations.
    ASSERT_EQ(book.Count(), static_cast<int>(c.measures.size()));
    for (int i = 0; i < book.Count(); ++i) {
        SCOPED_TRACE("field-book row " + std::to_string(i));
        ExpectMeasure(book.Row(i), c.measures[static_cast<std::size_t>(i)]);
    }
    const TCoord& coord = *App().Coord;
    ASSERT_EQ(coord.Count(), static_cast<int>(c.points.size()));
    for (int i = 0; i < coord.Count(); ++i) {
        SCOPED_TRACE("coordinate row " + std::to_string(i));
        ExpectPoint(coord.Row(i), c.points[static_cast<std::size_t>(i)]);
    }
    // Cases that leave events empty skip the order check and rely on the table checks alone.
    if (!c.events.empty()) {
        EXPECT_EQ(events, c.events);
    }
    // The counters are honest: exactly the rows that reached the tables.
    EXPECT_EQ(assembler.Counts().Measures, book.Count());
    EXPECT_EQ(assembler.Counts().Points, coord.Count());
    EXPECT_EQ(assembler.Counts().AuxiliaryRows, c.auxiliaryRows);
    EXPECT_EQ(assembler.Counts().Stations, c.stations);
}

// Each instantiation is named by its case's name, so a failing case shows under that name.
INSTANTIATE_TEST_SUITE_P(WordSequences, RecordAssemblerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

// Names and codes taken from id and code words are 15 characters wide, descriptions 70; a name given
// by word 211 is taken as it stands.
TEST(RecordAssemblerTexts, PaddedToTheirWidth)
{
    test::TInstalledTables tables;
    const TAssemblySettings settings;
    TRecordAssembler assembler(DefaultCodes(), settings);
    TDataWords words;
    // The leading blanks of "  P1" are expected to disappear, since the stored name reads "P1"
    // followed by blanks.
    FillWords(words, {{11, "  P1"}, {71, "KERB"}, {272, "fence"}, {21, "1"}, {81, "1"}, {82, "2"}});
    assembler.Interpret(words, {});
    FillWords(words, {{11, "P2"}, {211, "SIDE"}, {21, "2"}});
    assembler.Interpret(words, {});
    assembler.Finish();

    ASSERT_EQ(App().FieldBook->Count(), 2);
    const TFieldBookRec& first = App().FieldBook->Row(0);
    // The 15-character width includes the name itself: 2 characters plus 13 blanks; the code needs
    // 4 + 11 and the description 5 + 65 for 70.
    EXPECT_EQ(first.PointName.View(), "P1" + Blanks(13));
    EXPECT_EQ(first.Code.View(), "KERB" + Blanks(11));
    EXPECT_EQ(first.Description.View(), "fence" + Blanks(65));
    EXPECT_EQ(App().Coord->Row(0).PointName.View(), "P1" + Blanks(13));
    // The name from word 211 replaces P2 and is stored without padding.
    EXPECT_EQ(App().FieldBook->Row(1).PointName.View(), "SIDE");
}

// The words' numbers are divided by the line's scales in place; words that take their number as it
// stands keep it.
TEST(RecordAssemblerTexts, ScaledNumbersWrittenBackIntoTheWords)
{
    test::TInstalledTables tables;
    const TAssemblySettings settings;
    TRecordAssembler assembler(DefaultCodes(), settings);
    TDataWords words;
    // With these scales, word 21 gives 10000000 / 100000 = 100, word 31 gives 12345 / 1000 =
    // 12.345, and word 43 gives 1500 / 100 = 15, while words 30 and 998 keep 30 and 2.
    FillWords(words, {{21, "10000000"}, {31, "12345"}, {43, "1500"}, {30, "30"}, {998, "2"}});
    assembler.Interpret(words, {.Distance = 1000, .Angle = 100000, .Height = 100});
    // Words are read back by position, in the order FillWords appended them.
    EXPECT_DOUBLE_EQ(words[0].Number.Value, 100.0);
    EXPECT_DOUBLE_EQ(words[1].Number.Value, 12.345);
    EXPECT_DOUBLE_EQ(words[2].Number.Value, 15.0);
    EXPECT_DOUBLE_EQ(words[3].Number.Value, 30.0);
    EXPECT_DOUBLE_EQ(words[4].Number.Value, 2.0);
}

// Line formats change the settings while the file is read (the SDR reader finds the angle unit in
// its header): the assembly follows them from the next word on.
TEST(RecordAssemblerTexts, FollowsSettingsChangedDuringTheRead)
{
    test::TInstalledTables tables;
    TAssemblySettings settings;
    TRecordAssembler assembler(DefaultCodes(), settings);
    TDataWords words;
    // The settings change after the assembler is built but before the first word, and the
    // expectations below require the assembler to follow the change.
    settings.AngleUnit = TFileAngleUnit::Degrees;
    settings.AxisSwap = true;
    FillWords(words, {{11, "P1"}, {21, "90"}, {81, "1"}, {82, "2"}});
    assembler.Interpret(words, {});
    assembler.Finish();

    ASSERT_EQ(App().FieldBook->Count(), 1);
    // Degrees now apply: 90 degrees is stored as 100 gon.
    EXPECT_DOUBLE_EQ(App().FieldBook->Row(0).Hz.Value, 100.0);
    ASSERT_EQ(App().Coord->Count(), 1);
    // With the axis swap on, X takes the 2 from word 82.
    EXPECT_DOUBLE_EQ(App().Coord->Row(0).Point.X, 2.0);
}


// Lines whose values do not reach a stored row are reported with their number (lines from 1): values
// that no point id stores before the file ends, and values a later line replaces before their record
// is stored. Values that a point id stores, also one that comes after them, are not.
TEST(RecordAssemblerLostLines, LinesWhoseValuesReachNoRowAreReported)
{
    const struct
    {
        const char* name;
        std::vector<TLine> lines;
        std::int64_t lost;       // lines reported
        std::int64_t firstLost;  // the first of them
        // Matched as a substring of FirstReason; an empty reason matches any text, including the
        // empty reason of a case where nothing is lost.
        const char* reason;
    } cases[] = {
        {"values after their point id", {{{11, "P1"}}, {{21, "100"}}, {{22, "99"}, {81, "1"}}}, 0, 0, ""},
        {"values before the point id that stores them",
         {{{11, "P1"}, {21, "1"}}, {{999, ""}}, {{21, "2"}, {31, "5"}}, {{11, "P2"}}}, 0, 0, ""},
        {"values without any point id", {{{21, "100"}, {22, "99"}}, {{81, "1"}, {82, "2"}}}, 2, 1,
         "valori senza un numero di punto"},
        {"a value replaced before its record is stored", {{{11, "P1"}, {21, "100"}}, {{21, "200"}}, {{11, "P2"}}},
         1, 1, "valori sostituiti da quelli di una riga seguente"},
        {"an observation replaced in part", {{{11, "P1"}, {21, "1"}, {22, "2"}, {31, "3"}}, {{22, "4"}}}, 1, 1,
         "valori sostituiti"},
        {"a point after a station without point id replaces its coordinates",
         {{{42, "S1"}}, {{82, "1"}}, {{81, "2"}}, {{11, "P1"}}, {{82, "3"}}, {{81, "4"}}}, 2, 2, "valori sostituiti"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each case gets its own tables, which are destroyed at the
        // end of its iteration.
        test::TInstalledTables tables;
        const TAssemblySettings settings;
        TReadNotes notes;
        // The notes are passed as a pointer; lost lines are recorded there under
        // TLineTrouble::Unread.
        TRecordAssembler assembler(DefaultCodes(), settings, &notes);
        TDataWords words;
        std::int64_t line = 0;
        for (const TLine& words_ : c.lines) {
            FillWords(words, words_);
            // Pre-increment numbers the lines from 1, so a firstLost of 1 means the first line of
            // the case.
            assembler.Interpret(words, {}, ++line);
        }
        assembler.Finish();
        const TTroubleSummary& lost = notes.Of(TLineTrouble::Unread);
        EXPECT_EQ(lost.Lines, c.lost);
        EXPECT_EQ(lost.FirstLine, c.firstLost);
        EXPECT_NE(lost.FirstReason.find(c.reason), std::string::npos) << lost.FirstReason;
        // Lost values must be reported only as unread, never also as odd values.
        EXPECT_EQ(notes.Of(TLineTrouble::OddValue).Lines, 0);
    }
}

}  // namespace
}  // namespace pelmora
