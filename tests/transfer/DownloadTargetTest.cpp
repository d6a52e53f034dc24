#include "transfer/DownloadTarget.h"
#include "transfer/RecorderImport.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace pelmora {
namespace {

TEST(DownloadTargetTest, SerialParameterText)
{
    TRecorderRec recorder;
    recorder.ComPort = 2;
    recorder.Baud = 9600;
    recorder.Parity = kParityOdd;
    recorder.DataBits = 8;
    recorder.StopBits = 1;
    EXPECT_EQ(SerialParameterText(recorder), QStringLiteral("COM2:9600,O,8,1"));
    recorder.ComPort = 1;
    recorder.Baud = 115200;
    recorder.Parity = kParityEven;
    recorder.DataBits = 7;
    EXPECT_EQ(SerialParameterText(recorder), QStringLiteral("COM1:115200,E,7,1"));
    recorder.Parity = kParityNone;
    EXPECT_EQ(SerialParameterText(recorder), QStringLiteral("COM1:115200,N,7,1"));
}

TEST(DownloadTargetTest, FreeTargetNameCountsUpPastExistingFiles)
{
    struct Case
    {
        std::set<QString> Existing;
        const char* Expected;
    };
    const Case cases[] = {
        {{}, "/lavori/DATI.gsi"},
        {{"/lavori/DATI.gsi"}, "/lavori/DATI 1.gsi"},
        {{"/lavori/DATI.gsi", "/lavori/DATI 1.gsi"}, "/lavori/DATI 2.gsi"},
        {{"/lavori/DATI 1.gsi"}, "/lavori/DATI.gsi"},
    };
    for (const Case& c : cases) {
        const auto exists = [&](const QString& name) { return c.Existing.count(name) > 0; };
        EXPECT_EQ(FreeTargetName(QStringLiteral("/lavori/"), QStringLiteral("DATI"), QStringLiteral("gsi"), exists),
                  QString::fromLatin1(c.Expected));
    }
    EXPECT_EQ(MaskExtension(QStringLiteral("*.gsi")), QStringLiteral("gsi"));
    EXPECT_EQ(MaskExtension(QStringLiteral("*.*")), QStringLiteral("*"));
}

TEST(DownloadTargetTest, JobBaseName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  CANTIERE1 ", "CANTIERE1"},
        {"LAV2.GSI ** 12/11/2026", "LAV2.GSI"},
        {"LAV2.GSI", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(JobBaseName(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
}

TEST(DownloadTargetTest, JobRenamesOnlyTheFileNameAndStaysInTheFolder)
{
    struct Case
    {
        const char* Target;
        const char* Job;
        const char* Expected;
    };
    const Case cases[] = {
        {"/lavori/Rilievo.gsi", "CANTIERE", "/lavori/CANTIERE.gsi"},
        {"/lavori/Rilievo.gsi", "LAV2.GSI", "/lavori/LAV2.gsi"},
        // The base name also in the folder: only the file name changes.
        {"/Rilievo/Rilievo.gsi", "NORD", "/Rilievo/NORD.gsi"},
        // A job name never leads out of the folder.
        {"/lavori/Rilievo.gsi", "../../etc/passwd", "/lavori/.._.._etc_passwd.gsi"},
        {"/lavori/Rilievo.gsi", "..", "/lavori/__.gsi"},
        {"/lavori/Rilievo.gsi", "A\\B\nC", "/lavori/A_B_C.gsi"},
        {"/lavori/", "CANTIERE", "/lavori/CANTIERE.gsi"},
        {"/lavori/Rilievo.gsi", "", "/lavori/Rilievo.gsi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetNameForJob(QString::fromLatin1(c.Target), QString::fromLatin1(c.Job), QStringLiteral("gsi")),
                  QString::fromLatin1(c.Expected))
            << c.Target << " + " << c.Job;
}

TEST(DownloadTargetTest, TargetNameUsableNeedsAFileNameInAnExistingFolder)
{
    test::TTempFolder folder;
    const QString path = folder.Path() + QLatin1Char('/');
    EXPECT_TRUE(TargetNameUsable(path + QStringLiteral("DATI.gsi")));
    EXPECT_FALSE(TargetNameUsable(path));
    EXPECT_FALSE(TargetNameUsable(QStringLiteral("   ")));
    EXPECT_FALSE(TargetNameUsable(path + QStringLiteral("manca/DATI.gsi")));
}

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

}  // namespace
}  // namespace pelmora
