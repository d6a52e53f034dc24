// Zeiss files read end to end through ReadRecorderFile: small files of our own, damaged files, and the
// real files of one job recorded by a Zeiss Elta R55 as R4, R5 and M5 lines, which must give the same
// points, and its REC500 file.

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "model/SurveyRecords.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelmora {
namespace {

std::string Trimmed(std::string_view text)
{
    return std::string(TrimBlanks(text));
}

// ---- Files of our own ----

constexpr int kR4Format = 60;  // ids of the test message table
constexpr int kM5Format = 61;

std::vector<ovs::TMessageEntry> ZeissFormats()
{
    return {
        {10, 1, QStringLiteral("060 %1 21 02 1 0 *.dat").arg(QStringLiteral("Zeiss R4"), -35), QStringLiteral("test")},
        {10, 2, QStringLiteral("061 %1 23 01 1 0 *.dat").arg(QStringLiteral("Zeiss M5"), -35), QStringLiteral("test")},
        {19, 6, QStringLiteral("Errore durante la lettura del file"), QStringLiteral("test")},
    };
}

class ZeissFixturesTest : public ::testing::Test
{
protected:
    ZeissFixturesTest()
    {
        mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
        mArea->ProgramFolder = mProgram.Path();
        App().CaddArea = mArea.get();
    }
    ~ZeissFixturesTest() override { App().CaddArea = nullptr; }

    bool Read(const char* file, int& measures, int& points, int formatId = kR4Format)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/zeiss/") + QLatin1String(file), recorders,
                                measures, points);
    }

    test::TTempFolder mProgram;
    test::TTempFolder mData;
    test::TScopedEnv mDataDir{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    std::unique_ptr<TCaddArea> mArea;
    test::TInstalledMessages mMessages{ZeissFormats()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

// The common layout of current field software puts the point number right-aligned at the end of the PI
// block, where the built-in layout of the M5 data format looks for the code: no line gives a point,
// and the user learns it, with where the layout looked. A layout file in the program folder, as the
// README tells, makes the file read whole.
TEST_F(ZeissFixturesTest, AnM5FileWhosePointNumbersTheLayoutMissesIsReportedUntilALayoutFileFindsThem)
{
    int measures = -1;
    int points = -1;
    EXPECT_FALSE(Read("m5_point_number_at_block_end.dat", measures, points, kM5Format));
    EXPECT_EQ(points, 0);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    const QString text = mNotices.Notices().front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("Valori non memorizzati in 20 righe; la prima è la riga 2: nessun numero "
                                             "di punto nelle colonne del formato (22-35)")))
        << text.toStdString();

    mNotices.Clear();
    mProgram.Write(QStringLiteral("CZ-M5-Elta S.fmt"), "1,11,1,27\r\n");
    ASSERT_TRUE(Read("m5_point_number_at_block_end.dat", measures, points, kM5Format));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    ASSERT_EQ(points, 20);
    const TCoordRec& last = mTables.Coord().Row(19);
    EXPECT_EQ(Trimmed(last.PointName.View()), "1020");
    EXPECT_NEAR(last.Point.X, 120.0, 1e-9);
    EXPECT_NEAR(last.Point.Y, 220.0, 1e-9);
    EXPECT_NEAR(last.Point.Z, 12.0, 1e-9);
}

TEST_F(ZeissFixturesTest, ReadsObservationsWithWholeHeightsAndAPoint)
{
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read("r4_observations_and_point.dat", measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    ASSERT_EQ(measures, 2);
    ASSERT_EQ(points, 1);
    struct TExpected
    {
        const char* point;
        const char* code;
        double hz;
        double v;
        double slope;
    };
    const TExpected expected[] = {{"101", "PAL", 123.4567, 98.7654, 12.345}, {"102", "MUR", 10.0, 100.0, 8.0}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const TFieldBookRec& row = mTables.FieldBook().Row(i);
        EXPECT_EQ(Trimmed(row.PointName.View()), expected[i].point);
        EXPECT_EQ(Trimmed(row.Code.View()), expected[i].code);
        EXPECT_NEAR(row.Hz.Value, expected[i].hz, 1e-9);
        EXPECT_NEAR(row.V.Value, expected[i].v, 1e-9);
        EXPECT_NEAR(row.SlopeDist.Value, expected[i].slope, 1e-9);
        EXPECT_TRUE(row.InstrumentHeight.Valid);
        EXPECT_NEAR(row.InstrumentHeight.Value, 1.55, 1e-9) << "ih 1550 written without decimal point";
        EXPECT_NEAR(row.TargetHeight.Value, 1.3, 1e-9);
    }
    const TCoordRec& point = mTables.Coord().Row(0);
    EXPECT_EQ(Trimmed(point.PointName.View()), "103");
    EXPECT_EQ(Trimmed(point.Code.View()), "MUR");
    EXPECT_NEAR(point.Point.X, 21.259, 1e-9);
    EXPECT_NEAR(point.Point.Y, 59.620, 1e-9);
    EXPECT_NEAR(point.Point.Z, 11.256, 1e-9);
}

// A value that is not a number does not end the read: the user learns its line once the file is read;
// the point whose easting does not read, and that gives no northing, is not added at 0. Binary data
// ends the read: the point of the line before it stays.
TEST_F(ZeissFixturesTest, DamagedLinesAreReportedBinaryDataEndsTheRead)
{
    const struct
    {
        const char* file;
        bool whole;
        const char* reason;
        int points;
        const char* noPosition;  // what the user is told of the point not added, if any
    } files[] = {
        {"r4_value_not_a_number.dat", true, "riga 2: \"21.2x9\" non è un numero", 1,
         "1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga 2: \"For R4|KR MUR "
         "104|X       21.2x9 m   |                   |"},
        {"binary_garbage.dat", false, "Riga 2: Riga Zeiss con il carattere di controllo", 1, nullptr},
    };
    for (const auto& row : files) {
        SCOPED_TRACE(row.file);
        mTables.Coord().Items.clear();
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        EXPECT_EQ(Read(row.file, measures, points), row.whole);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        const QString text = mNotices.Notices().front().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.reason))) << text.toStdString();
        if (row.noPosition) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(row.noPosition))) << text.toStdString();
        }
        EXPECT_EQ(points, row.points);
        EXPECT_EQ(mTables.Coord().Count(), row.points);
    }
}

// ---- The real files ----

constexpr int kShippedR4 = 5;  // ids of the shipped data-format table
constexpr int kShippedR5 = 6;
constexpr int kShippedRec500 = 7;
constexpr int kShippedRec500Italian = 71;
constexpr int kShippedRec500Dini = 72;
constexpr int kShippedM5 = 23;         // "Zeiss M5": the built-in layout of subtype 1
constexpr int kShippedM5RecElta = 74;  // "Zeiss M5 Rec Elta": subtype 2, its layout file shipped

struct TReadPoint
{
    std::string Name;
    std::string Code;
    double X;
    double Y;
    bool HasZ;
    double Z;
};

// The R-E and REC500 files of this instrument place point and code where no built-in layout looks: the
// layout files the program ships beside it tell where.
class ZeissSampleFilesTest : public ::testing::Test
{
protected:

    // `noPositionLine`: the line of the one point record that gives a height and no position, 0 for none.
    std::vector<TReadPoint> Read(const char* name, int formatId, int noPositionLine = 0)
    {
        mNotices.Clear();
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        int measures = -1;
        int points = -1;
        EXPECT_TRUE(ReadRecorderFile(
            QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/zeiss_elta_r55/") + QLatin1String(name), recorders, measures,
            points));
        if (noPositionLine == 0) {
            EXPECT_TRUE(mNotices.Notices().empty()) << name << mNotices.AllTexts();
        } else {
            EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << name;
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("1 punto senza coordinata Est o Nord non è stato aggiunto")))
                << name << mNotices.AllTexts();
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("; è alla riga %1: ").arg(noPositionLine)))
                << name << mNotices.AllTexts();
        }
        EXPECT_EQ(measures, 0) << name << ": coordinates only";
        EXPECT_EQ(points, mTables.Coord().Count());
        std::vector<TReadPoint> read;
        for (int i = 0; i < mTables.Coord().Count(); ++i) {
            const TCoordRec& row = mTables.Coord().Row(i);
            read.push_back({Trimmed(row.PointName.View()), Trimmed(row.Code.View()), row.Point.X, row.Point.Y,
                            row.Point.HasZ, row.Point.Z});
        }
        return read;
    }

    test::TShippedProgram mProgram;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

void ExpectSamePoints(const std::vector<TReadPoint>& r4, const std::vector<TReadPoint>& other, const char* what)
{
    ASSERT_EQ(other.size(), r4.size()) << what;
    for (std::size_t i = 0; i < r4.size(); ++i) {
        SCOPED_TRACE(std::string(what) + ", point " + std::to_string(i) + " " + r4[i].Name);
        EXPECT_EQ(other[i].Name, r4[i].Name);
        // R4 and R5 keep the last three characters of the instrument's five-character code.
        EXPECT_TRUE(other[i].Code.ends_with(r4[i].Code)) << other[i].Code << " / " << r4[i].Code;
        EXPECT_NEAR(other[i].X, r4[i].X, 0.0005);
        EXPECT_NEAR(other[i].Y, r4[i].Y, 0.0005);
        EXPECT_EQ(other[i].HasZ, r4[i].HasZ);
        EXPECT_NEAR(other[i].Z, r4[i].Z, 0.0005);
    }
}

TEST_F(ZeissSampleFilesTest, R4R5AndM5FilesOfOneJobGiveTheSamePoints)
{
    // 151 lines: the origin A 0, the station S 0, its height S 1 and the points 1100 to 1241. The height
    // S 1 gives no position: it adds no point at 0, 0, and the user is told.
    const std::vector<TReadPoint> r4 = Read("zeiss_elta_r55-R4.tops", kShippedR4, 7);
    ASSERT_EQ(r4.size(), 2u + 142u);
    EXPECT_EQ(r4[0].Name, "0") << "a point numbered 0 keeps its name";
    EXPECT_EQ(r4[0].Code, "A");
    EXPECT_FALSE(r4[0].HasZ);
    EXPECT_EQ(r4[1].Name, "0");
    EXPECT_NEAR(r4[1].X, 23.926, 1e-9) << "the last decimal is read";
    EXPECT_NEAR(r4[1].Y, 46.475, 1e-9);
    EXPECT_FALSE(r4[1].HasZ && r4[1].Z != 0) << "the height of point 1 goes to no other point";
    EXPECT_EQ(r4[2].Name, "1100");
    EXPECT_TRUE(std::none_of(r4.begin(), r4.end(), [](const TReadPoint& p) { return p.X == 0 && p.Y == 0 && p.HasZ; }))
        << "no point at the origin that the file does not give";
    // KR  A61111|X       10.750 m   |Y       51.494 m   |Z       11.246 m
    const TReadPoint& p1111 = r4.at(2 + 11);
    EXPECT_EQ(p1111.Name, "1111");
    EXPECT_EQ(p1111.Code, "A6");
    EXPECT_NEAR(p1111.X, 10.750, 1e-9);
    EXPECT_NEAR(p1111.Y, 51.494, 1e-9);
    EXPECT_NEAR(p1111.Z, 11.246, 1e-9);
    // KR ORD1241|X       18.092 m   |Y       50.354 m   |Z       11.405 m
    EXPECT_EQ(r4.back().Name, "1241");
    EXPECT_EQ(r4.back().Code, "ORD");
    EXPECT_NEAR(r4.back().Z, 11.405, 1e-9);

    ExpectSamePoints(r4, Read("zeiss_elta_r55-R5.tops", kShippedR5, 7), "R5");
    const std::vector<TReadPoint> m5 = Read("zeiss_elta_r55-R_E.tops", kShippedM5RecElta, 7);
    ExpectSamePoints(r4, m5, "M5");
    EXPECT_EQ(m5.at(2).Code, "CONTR");
}

// Read with the layout of another M5 data format, whose point number columns are blank in every line of
// this file, the file stores no point: the user learns how many lines gave no point and where the
// layout looked, and the read is no success.
TEST_F(ZeissSampleFilesTest, AnM5FileOfAnotherLayoutSaysWhereItFoundNoPointNumber)
{
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = kShippedM5;
    int measures = -1;
    int points = -1;
    EXPECT_FALSE(ReadRecorderFile(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/zeiss_elta_r55/zeiss_elta_r55-R_E.tops"),
                                  recorders, measures, points));
    EXPECT_EQ(measures + points, 0);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    const QString text = mNotices.Notices().front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("nessuna misura e nessun punto"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Valori non memorizzati in 145 righe; la prima è la riga 2: nessun numero "
                                             "di punto nelle colonne del formato (22-35)")))
        << text.toStdString();
}

TEST_F(ZeissSampleFilesTest, Rec500FileReadsEveryPoint)
{
    // 129 lines: 506A, 506S, 507S and the points 508 to 628. 507S gives a height and no position: no
    // point is added for it, and the user is told.
    const std::vector<TReadPoint> points = Read("zeiss_elta_r55-REC_500.tops", kShippedRec500, 6);
    ASSERT_EQ(points.size(), 2u + 121u);
    EXPECT_EQ(points[0].Name, "506");
    EXPECT_EQ(points[0].Code, "A");
    EXPECT_NEAR(points[0].X, 58.670, 1e-9);
    EXPECT_NEAR(points[0].Y, -59.853, 1e-9);
    EXPECT_EQ(points[2].Name, "508");
    // 602LIMIT    X       67.918 Y       -96.789 Z   156.713
    const TReadPoint& limit = points.at(2 + 602 - 508);
    EXPECT_EQ(limit.Name, "602");
    EXPECT_EQ(limit.Code, "LIMIT");
    EXPECT_NEAR(limit.X, 67.918, 1e-9);
    EXPECT_NEAR(limit.Y, -96.789, 1e-9);
    EXPECT_NEAR(limit.Z, 156.713, 1e-9);
    EXPECT_EQ(points.back().Name, "628");
    EXPECT_EQ(points.back().Code, "872");
    EXPECT_EQ(points.at(2).Code, "0863") << "a code of digits keeps its zeros";
}


// Read with the layout of another REC500 data format, the file's lines give rows without a point name
// (the names land in the code, or nowhere): the user learns how many and sees the first line, and a
// file whose rows all lack their names is not kept.
TEST_F(ZeissSampleFilesTest, Rec500FileReadWithAnotherLayoutTellsItsRowsHaveNoName)
{
    for (const int formatId : {kShippedRec500Italian, kShippedRec500Dini}) {
        SCOPED_TRACE(formatId);
        mNotices.Clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        int measures = -1;
        int points = -1;
        EXPECT_FALSE(ReadRecorderFile(
            QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/zeiss_elta_r55/zeiss_elta_r55-REC_500.tops"), recorders, measures,
            points));
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        const QString text = mNotices.Notices().front().text;
        EXPECT_TRUE(text.contains(QStringLiteral("123 righe senza nome del punto"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("la prima viene dalla riga 2: \"0002                 506A        X   "
                                                 "    58.670 Y       -59.853\"")))
            << text.toStdString();
    }
}


// A file written in a Zeiss data format of the shipped table reads back through that data format, with
// the layout files the program ships, to the same names, codes and coordinates (the DiNi formats of the
// levels read every height as that of a set-up: their points come back without it).
TEST_F(ZeissSampleFilesTest, EveryShippedZeissFormatReadsBackWhatItWrote)
{
    // R4 and R5 lines hold codes of 2 characters, the others of 3 at least.
    const struct
    {
        int FormatId;
        std::size_t CodeWidth;
        bool HeightsKept;
    } formats[] = {{5, 2, true},   {6, 2, true},  {7, 3, true},  {23, 3, true}, {69, 2, true},
                   {70, 2, true},  {71, 3, true}, {72, 3, false}, {73, 3, true}, {74, 3, true},
                   {75, 3, true},  {76, 3, true}, {77, 3, false}};
    const TReadPoint written[] = {
        {"12", "MU", 1234.567, 4987.654, true, 12.345},
        {"305", "PAL", -12.345, -0.5, true, -3.25},
    };
    const test::TTempFolder folder;
    for (const auto& format : formats) {
        SCOPED_TRACE(format.FormatId);
        mTables.Coord().Items.clear();
        for (const TReadPoint& point : written)
            mTables.Coord().Add(
                test::CoordRow(point.Name, point.Code.substr(0, format.CodeWidth), point.X, point.Y, point.Z));
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = format.FormatId;
        int count = 0;
        const QString file = folder.FilePath(QStringLiteral("zeiss.dat"));
        ASSERT_TRUE(WriteRecorderFile(file, recorders, count)) << mNotices.AllTexts();
        mTables.Coord().Items.clear();
        int measures = 0;
        EXPECT_TRUE(ReadRecorderFile(file, recorders, measures, count)) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        ASSERT_EQ(mTables.Coord().Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TCoordRec& row = mTables.Coord().Row(i);
            EXPECT_EQ(Trimmed(row.PointName.View()), written[i].Name);
            EXPECT_EQ(Trimmed(row.Code.View()), written[i].Code.substr(0, format.CodeWidth));
            EXPECT_NEAR(row.Point.X, written[i].X, 5e-4);
            EXPECT_NEAR(row.Point.Y, written[i].Y, 5e-4);
            EXPECT_EQ(row.Point.HasZ, format.HeightsKept);
            if (format.HeightsKept) {
                EXPECT_NEAR(row.Point.Z, written[i].Z, 5e-4);
            }
        }
        mNotices.Clear();
    }
}

}  // namespace
}  // namespace pelmora
