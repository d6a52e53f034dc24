#include "exchange/RecorderImport.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Data format 40: GSI, 8-character words.
std::vector<ovs::TMessageEntry> GsiFormat()
{
    return {{10, 1, QStringLiteral("040 %1 04 00 1 0 *.gsi").arg(QStringLiteral("GSI"), -35), {}},
            {19, 6, QStringLiteral("Errore durante la lettura del file"), {}}};
}

class RecorderImportTest : public ::testing::Test
{
protected:
    RecorderImportTest() { mRecorders[kActiveRecorder].FormatId = 40; }

    bool Import(bool clearFirst, int& measures, int& points, int& heard)
    {
        return ImportRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/gsi8_subtype0_code_carried.gsi"),
                                  mRecorders, clearFirst, measures, points, [&heard](bool) { ++heard; });
    }

    test::TInstalledMessages mMessages{GsiFormat()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
    TRecorderArray mRecorders{};
};

TEST_F(RecorderImportTest, CountsAndHearsEveryRecordAndClearsOnlyWhenAsked)
{
    int measures = -1, points = -1, heard = 0;
    ASSERT_TRUE(Import(false, measures, points, heard));
    const int rows = App().FieldBook->Count();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(measures + points, heard);
    EXPECT_TRUE(HasSurveyData());

    heard = 0;
    ASSERT_TRUE(Import(false, measures, points, heard));
    EXPECT_EQ(App().FieldBook->Count(), 2 * rows) << "added to the previous measures";
    ASSERT_TRUE(Import(true, measures, points, heard));
    EXPECT_EQ(App().FieldBook->Count(), rows) << "emptied first";
    EXPECT_FALSE(gOnRecordStored) << "the event is cleared after the read";

    ClearSurveyData();
    EXPECT_FALSE(HasSurveyData());
}

// A read that stops keeps the rows read before it, in place of the tables' rows when they were to be
// emptied; one that reads no row is no success and leaves the tables as they were.
TEST_F(RecorderImportTest, AReadThatStopsKeepsTheRowsBeforeItOneWithoutRowsChangesNothing)
{
    int measures = 0, points = 0, heard = 0;
    ASSERT_TRUE(Import(false, measures, points, heard));
    const int rows = App().FieldBook->Count();

    EXPECT_TRUE(ImportRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/binary_garbage.gsi"), mRecorders, true,
                                   measures, points));
    EXPECT_EQ(measures, 1);
    EXPECT_EQ(App().FieldBook->Count(), 1) << "the row read before the damage replaced the tables";
    ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Riga 2"))) << mNotices.AllTexts();

    ASSERT_TRUE(Import(true, measures, points, heard));
    mNotices.Clear();
    EXPECT_FALSE(ImportRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/import/gsi8_binary_data_on_line_1.gsi"),
                                    mRecorders, true, measures, points));
    EXPECT_EQ(measures + points, 0);
    EXPECT_EQ(App().FieldBook->Count(), rows) << "the tables stay as they were";
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
}

// Added to the tables as they are, a point record with a height and no position changes none of the
// user's own points: its height goes only to a point the read itself has stored.
TEST_F(RecorderImportTest, AHeightWithoutPositionLeavesThePointsTheTablesHadAlone)
{
    App().Coord->Add(test::CoordRow("12", "", 1, 2, std::nullopt));
    const test::TTempFolder folder;
    int measures = 0;
    int points = 0;
    ImportRecorderFile(folder.Write(QStringLiteral("job.gsi"), "110001+00000012 83..00+00000050 \r\n"), mRecorders,
                       false, measures, points);
    ASSERT_EQ(App().Coord->Count(), 1);
    EXPECT_FALSE(App().Coord->Row(0).Point.HasZ);
    EXPECT_EQ(points, 0);
}

}  // namespace
}  // namespace pelmora
