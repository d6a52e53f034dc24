// Small GSI files of our own, one per subtype and one per kind of damage, read end to end through
// ReadRecorderFile with the data formats of a test message file.

#include "model/AppContext.h"
#include "model/SurveyRecords.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Data formats 40 to 45: GSI subtypes 0 to 5.
std::vector<ovs::TMessageEntry> GsiFormats()
{
    std::vector<ovs::TMessageEntry> entries;
    for (int subtype = 0; subtype <= 5; ++subtype) {
        const QString line = QStringLiteral("%1 %2 04 %3 1 0 *.gsi")
                                 .arg(40 + subtype, 3, 10, QLatin1Char('0'))
                                 .arg(QStringLiteral("GSI sottotipo %1").arg(subtype), -35)
                                 .arg(subtype, 2, 10, QLatin1Char('0'));
        entries.push_back({10, subtype + 1, line, QStringLiteral("test")});
    }
    entries.push_back({19, 6, QStringLiteral("Errore durante la lettura del file"), QStringLiteral("test")});
    return entries;
}

struct TExpectedMeasure
{
    const char* station;
    const char* point;
    const char* code;
    double hz;
    double v;
    double slope;        // 0: not valid
    double targetHeight; // 0: not valid
    double heightDiff;   // 0: not valid
};

struct TFixture
{
    const char* file;
    int subtype;
    std::vector<TExpectedMeasure> measures;
};

class GsiFixturesTest : public ::testing::TestWithParam<TFixture>
{
protected:
    static std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

    bool Read(const char* file, int subtype, int& measures, int& points)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = 40 + subtype;
        return ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/") + QLatin1String(file), recorders,
                                measures, points);
    }

    test::TInstalledMessages mMessages{GsiFormats()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

void ExpectOptional(const TOptReal& value, double expected, const char* name)
{
    EXPECT_EQ(value.Valid, expected != 0) << name;
    if (expected != 0) {
        EXPECT_NEAR(value.Value, expected, 1e-9) << name;
    }
}

TEST_P(GsiFixturesTest, ReadsIntoTheExpectedRows)
{
    const TFixture& fixture = GetParam();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(Read(fixture.file, fixture.subtype, measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    ASSERT_EQ(measures, static_cast<int>(fixture.measures.size()));
    ASSERT_EQ(mTables.FieldBook().Count(), measures);
    for (int i = 0; i < measures; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const TExpectedMeasure& expected = fixture.measures[static_cast<std::size_t>(i)];
        const TFieldBookRec& row = mTables.FieldBook().Row(i);
        EXPECT_EQ(Trimmed(row.StationName.View()), expected.station);
        EXPECT_EQ(Trimmed(row.PointName.View()), expected.point);
        EXPECT_EQ(Trimmed(row.Code.View()), expected.code);
        EXPECT_NEAR(row.Hz.Value, expected.hz, 1e-9);
        EXPECT_NEAR(row.V.Value, expected.v, 1e-9);
        ExpectOptional(row.SlopeDist, expected.slope, "slope distance");
        ExpectOptional(row.TargetHeight, expected.targetHeight, "target height");
        ExpectOptional(row.HeightDiff, expected.heightDiff, "height difference");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Subtypes, GsiFixturesTest,
    ::testing::Values(
        // The code of the first record is carried to the second; the target height too.
        TFixture{"gsi8_subtype0_code_carried.gsi", 0,
                 {{"", "A12", "KERB1", 123.45678, 98.76543, 12.345, 1.5, 0},
                  {"", "A13", "KERB1", 0.05, 100.0, 2.0, 1.5, 0}}},
        TFixture{"gsi16_subtype1_code_carried.gsi", 1,
                 {{"", "A12", "KERB1", 123.45678, 98.76543, 12.345, 1.5, 0},
                  {"", "A13", "KERB1", 0.05, 100.0, 2.0, 1.5, 0}}},
        // +07100205: code 07, station 100, point 205.
        TFixture{"gsi8_subtype2_packed_id.gsi", 2, {{"100", "205", "7", 100.0, 100.0, 10.0, 0, 0}}},
        // +65660042: the characters of codes 66 and 65 in front of the number 42; 71 is the target height.
        TFixture{"gsi8_subtype3_character_codes.gsi", 3, {{"", "BA42", "", 100.0, 100.0, 10.0, 1.6, 0}}},
        // The height difference 1.000 is reduced by the heights: 1.000 - 1.200 + 1.500.
        TFixture{"gsi8_subtype4_reduced_height.gsi", 4, {{"", "1", "", 0.0, 100.0, 0, 1.5, 1.3}}}),
    [](const ::testing::TestParamInfo<TFixture>& info) { return "subtype" + std::to_string(info.param.subtype); });

// A damaged file gives one clear message; what was read before the damage stays in the tables.
// A damaged line does not end the read: the user learns its number and why once the file is read.
// Binary data does: the records before it stay.
TEST_F(GsiFixturesTest, DamagedLinesAreReportedAndBinaryDataEndsTheRead)
{
    struct TDamaged
    {
        const char* file;
        bool whole;          // read to its end
        const char* reason;  // a part of the message
        int measures;
    };
    const TDamaged files[] = {
        {"gsi8_bad_word_index.gsi", true, "riga 2: blocco GSI 1 (numero di punto) illeggibile", 2},
        {"gsi8_truncated_word.gsi", true, "riga 2: blocco GSI 2: parola troncata \"21.3\"", 1},
        {"binary_garbage.gsi", false, "Riga 2: Riga GSI con il carattere di controllo", 1},
    };
    for (const TDamaged& damaged : files) {
        SCOPED_TRACE(damaged.file);
        mTables.FieldBook().Items.clear();
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        EXPECT_EQ(Read(damaged.file, 0, measures, points), damaged.whole);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Notices().front().kind, damaged.whole ? TNoticeKind::Warning : TNoticeKind::Error);
        EXPECT_TRUE(mNotices.Notices().front().text.contains(QString::fromUtf8(damaged.reason)))
            << mNotices.Notices().front().text.toStdString();
        EXPECT_EQ(mTables.FieldBook().Count(), damaged.measures);
        EXPECT_EQ(measures, damaged.measures);
        // Point 1 keeps its own values: a damaged line's values never go to the point before it.
        EXPECT_NEAR(mTables.FieldBook().Row(0).Hz.Value, 123.45678, 1e-9);
    }
}

}  // namespace
}  // namespace pelmora
