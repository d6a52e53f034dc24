// The recorder-file writer frame: the dispatch by format type, the checks made before anything is
// written, the point counter and the progress, and the file saved whole or not at all.

#include "recorder/RegFile.h"

#include "RecorderTestSupport.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/RecordSinks.h"
#include "support/FullFileSystem.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::TRecordingNotifier;
using test::CoordRow;
using test::TTestFormat;

// Ids of the data formats installed for these tests. Each id maps through kTestFormats to a format
// type, and that type is what the writer dispatches on.
constexpr int kGsiId = 1;
constexpr int kGsi16Id = 2;
constexpr int kRefusedId = 39;
constexpr int kNoWriterId = 10;
constexpr int kHandheldId = 46;
// The id 102 differs from its format type 2. The refusal message for this case must therefore name
// the type ("tipo 2"), not the id. With kNoWriterId the id and the type are both 10, so that case
// alone cannot show which one the message names.
constexpr int kCardsId = 2 + 100;
// Each entry is {id, format type, third value}. Both GSI ids share type 4 and differ only in the
// third value. The ids 39, 10 and 102 are rows whose types the writer refuses.
constexpr TTestFormat kTestFormats[] = {
    {kGsiId, 4, 0}, {kGsi16Id, 4, 6}, {kRefusedId, 39, 0}, {kNoWriterId, 10, 0}, {kHandheldId, 46, 0}, {kCardsId, 2, 0},
};

// Each test gets the message table built from kTestFormats, empty tables, a fresh temporary folder
// and a notifier that records every notice shown.
class RegFileWriteTest : public ::testing::Test
{
protected:
    // Points are named P1 to Pcount, with easting 100+i, northing 200+i and height 10. For
    // example, i = 3 gives P3 at 103, 203, 10. Rows are appended, so a second call adds to the
    // rows already there.
    void AddPoints(int count)
    {
        for (int i = 1; i <= count; ++i)
            mTables.Coord().Add(CoordRow("P" + std::to_string(i), "", 100.0 + i, 200.0 + i, 10.0));
    }

    // Only the active recorder gets a format id. WriteRecorderFile then finds the format type
    // through the installed message table, so ids missing from kTestFormats reach the "not in the
    // table" path.
    bool Write(int formatId, const QString& fileName, int& points)
    {
        // Value-initialised, so every other recorder and every other field keeps its default.
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        return WriteRecorderFile(fileName, recorders, points);
    }

    QString Target(const char* name = "job.gsi") const { return mFolder.FilePath(QLatin1String(name)); }
    // Returns the file's bytes unchanged, so expected text must include the CR LF line ends.
    std::string Written(const char* name = "job.gsi") const { return mFolder.Read(QLatin1String(name)).toStdString(); }

    test::TInstalledMessages mMessages{test::TestFormatTable(kTestFormats)};
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    TRecordingNotifier mNotices;
};

// Three coordinate points give three lines and three stored-record events. Each event reports
// false because points are not measures.
TEST_F(RegFileWriteTest, WritesEveryPointOnceCountingEachOnce)
{
    AddPoints(3);
    int events = 0;
    const TRecordStoredScope scope([&events](bool isMeasure) {
        EXPECT_FALSE(isMeasure);
        ++events;
    });
    // Starts at -1 so the assertion proves the writer set the count.
    int points = -1;
    ASSERT_TRUE(Write(kGsiId, Target(), points));
    EXPECT_EQ(points, 3);
    EXPECT_EQ(events, 3) << "the survey of the points before the header is not counted";
    // Each point becomes one line ending in a blank and CR LF. Values appear in thousandths: P1's
    // easting 101.0 is written as +00101000 and its height 10.0 as +00010000.
    EXPECT_EQ(Written(), "110001+000000P1 81..00+00101000 82..00+00201000 83..00+00010000 \r\n"
                         "110002+000000P2 81..00+00102000 82..00+00202000 83..00+00010000 \r\n"
                         "110003+000000P3 81..00+00103000 82..00+00203000 83..00+00010000 \r\n");
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Drives TzrRegFile directly with format type 4 to watch the raw progress callback.
TEST_F(RegFileWriteTest, ReportsProgressByPointsWrittenAndZeroAtTheEnd)
{
    AddPoints(4);
    std::vector<int> reports;
    TzrRegFile regFile;
    ASSERT_TRUE(regFile.Write(TFormatKind{4, 0}, Target(), false, [&reports](int percent) { reports.push_back(percent); }));
    // Four points give 100/4 = 25 percent per point written. The final 0 resets the progress
    // display after the last point.
    EXPECT_EQ(reports, (std::vector<int>{25, 50, 75, 100, 0}));
    EXPECT_EQ(regFile.Counts().Points, 4);
}

// An empty table is not an error: the file is still created, holds no bytes, and the count is 0.
TEST_F(RegFileWriteTest, AnEmptyTableWritesAnEmptyFile)
{
    int points = -1;
    ASSERT_TRUE(Write(kGsiId, Target(), points));
    EXPECT_EQ(points, 0);
    EXPECT_TRUE(mFolder.Exists(QStringLiteral("job.gsi")));
    EXPECT_EQ(Written(), "");
}

// Formats this program cannot write are refused before a file is made: an earlier file stays whole.
TEST_F(RegFileWriteTest, FormatsWithoutAWriterAreRefusedBeforeTheFileIsTouched)
{
    AddPoints(2);
    const struct
    {
        const char* Name;
        int FormatId;
        const char* Message;
    } cases[] = {
        {"refused type 39", kRefusedId, "Errore durante la scrittura del file"},
        {"type without a layout", kNoWriterId, "tipo 10 non può essere scritto"},
        {"card records are read only", kCardsId, "tipo 2 non può essere scritto"},
        {"data format not in the table", 77, "77"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // The earlier file is rewritten in each case. A truncation by an earlier case therefore
        // cannot hide whether this case touched the file.
        mFolder.Write(QStringLiteral("job.gsi"), "earlier\r\n");
        mNotices.Clear();
        int points = -1;
        // The refusal also sets the point count to 0, not leaving the -1.
        EXPECT_FALSE(Write(row.FormatId, Target(), points));
        EXPECT_EQ(points, 0);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        // The unknown id 77 has no format type, so its message can only name the id itself.
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(row.Message))) << mNotices.Notices()[0].text.toStdString();
        EXPECT_EQ(Written(), "earlier\r\n");
    }
}

TEST_F(RegFileWriteTest, ANameThatCannotBeMadeIsRefusedWithTheCreateError)
{
    AddPoints(1);
    // A folder called folder.gsi makes a target name that exists but is a directory.
    QDir(mFolder.Path()).mkdir(QStringLiteral("folder.gsi"));
    // Covers wildcard characters, a missing parent folder, an existing folder, an empty name and
    // the temporary folder's own path. Each must fail at creation.
    const QString names[] = {mFolder.FilePath(QStringLiteral("job*.gsi")), mFolder.FilePath(QStringLiteral("jo?.gsi")),
                             mFolder.FilePath(QStringLiteral("missing/job.gsi")),
                             mFolder.FilePath(QStringLiteral("folder.gsi")), QString(), mFolder.Path()};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        mNotices.Clear();
        int points = -1;
        EXPECT_FALSE(Write(kGsiId, name, points));
        EXPECT_EQ(points, 0);
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Impossibile creare il file")));
    }
    // After every failed attempt, folder.gsi is still the only entry, so no partial or temporary
    // file was left behind.
    EXPECT_EQ(QDir(mFolder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("folder.gsi")});
}

// Folder and file names in any script: only "*" and "?" make a name unusable, not characters that the
// instruments' code page lacks.
TEST_F(RegFileWriteTest, NamesBeyondTheCodePageAreWritten)
{
    AddPoints(1);
    for (const char* folder : {"Łódź", "Работа", "città"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(QDir(mFolder.Path()).mkdir(QString::fromUtf8(folder)));
        // The file name also uses Cyrillic and Polish letters, not only the folder name.
        const QString name = mFolder.FilePath(QString::fromUtf8(folder) + QStringLiteral("/Рилиево ż.gsi"));
        int points = -1;
        EXPECT_TRUE(Write(kGsiId, name, points));
        EXPECT_EQ(points, 1);
        EXPECT_TRUE(QFileInfo(name).isFile());
    }
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(RegFileWriteTest, AFailedSaveIsShownWithItsReasonAndCountsNothing)
{
    AddPoints(2);
    int events = 0;
    const TRecordStoredScope scope([&events](bool) { ++events; });
    int points = -1;
    // A file under /proc cannot be created on Linux, so the save fails after the points were
    // prepared.
    EXPECT_FALSE(Write(kGsiId, QStringLiteral("/proc/pelmora-job.gsi"), points));
    EXPECT_EQ(points, 0);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    const QString text = mNotices.Notices()[0].text;
    // The notice is the write-error message, a newline, the file name, ": " and then the system's
    // reason.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Errore durante la scrittura del file\n/proc/pelmora-job.gsi: ")))
        << text.toStdString();
    EXPECT_GT(text.size(), QStringLiteral("Errore durante la scrittura del file\n/proc/pelmora-job.gsi: ").size())
        << "the system's reason";
}

// A full disk: the reason is shown, the earlier job stays whole, nothing is counted.
TEST_F(RegFileWriteTest, AFullDiskLeavesTheEarlierFileWhole)
{
    // The small file system is filled after the first write so that only the second write runs out
    // of space.
    test::TFullFileSystem disk(128);
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString fileName = disk.FilePath(QStringLiteral("job.gsi"));
    AddPoints(3);
    int points = -1;
    // A first successful save gives the earlier content the failed save must leave untouched.
    ASSERT_TRUE(Write(kGsiId, fileName, points));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    disk.Fill();
    // With the three points already present, the second write has 2003 points.
    AddPoints(2000);  // more than the disk holds

    EXPECT_FALSE(Write(kGsiId, fileName, points));
    EXPECT_EQ(points, 0);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    // The notice ends with the system's text for ENOSPC.
    EXPECT_TRUE(mNotices.Notices()[0].text.endsWith(QStringLiteral("No space left on device")))
        << mNotices.Notices()[0].text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are identical to those of the first save, so the failed save replaced nothing.
    EXPECT_EQ(file.readAll(), before);
}

// A point that does not fit its format is named, and no file is written: never a value cut.
TEST_F(RegFileWriteTest, APointThatDoesNotFitIsNamedAndNothingIsWritten)
{
    // Each case puts two good points before the bad one. The refusal must come before anything is
    // written, not after the good points.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* Name;
        TCoordRec Bad;
        const char* Message;
    } cases[] = {
        {"easting beyond sixteen digits of millimetres", CoordRow("P9", "", 1e14, 0, 0),
         "Il file non è stato scritto: il punto \"P9\" non entra nel formato dati (la coordinata Est \"100000000000000\" "
         "supera i 17 caratteri del suo campo)."},
        {"height not a number", CoordRow("P8", "", 1, 2, nan),
         "Il file non è stato scritto: il punto \"P8\" non entra nel formato dati (la quota non è un numero)."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // The table is emptied because AddPoints appends and the previous bad row would otherwise
        // remain.
        mTables.Coord().Items.clear();
        AddPoints(2);
        mTables.Coord().Add(row.Bad);
        mFolder.Write(QStringLiteral("job.gsi"), "earlier\r\n");
        mNotices.Clear();
        int points = -1;
        // Uses the second GSI format, whose field the message gives as 17 characters. The easting
        // of 1e14 would need 18 digits in thousandths.
        EXPECT_FALSE(Write(kGsi16Id, Target(), points));
        EXPECT_EQ(points, 0);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Notices()[0].text.toStdString(), row.Message);
        EXPECT_EQ(Written(), "earlier\r\n");
    }
}

// The handheld job file and other formats written whole plug in through the table.
bool FakeWholeWriter(const TWriteSetup& setup, int& pointCount, const std::function<void(int)>& onProgress)
{
    EXPECT_EQ(setup.FormatType, 46);
    EXPECT_TRUE(setup.FileName.endsWith(QLatin1String("job.kdl")));
    onProgress(100);
    pointCount = 7;
    return true;
}

TEST_F(RegFileWriteTest, AFormatWrittenWholeGoesToItsOwnWriter)
{
    // Registers a writer for type 46 with no line writer and a whole-file writer, for the lifetime
    // of handheld.
    const TScopedRecordWriter handheld(TRecordWriterEntry{46, nullptr, &FakeWholeWriter});
    int points = -1;
    EXPECT_TRUE(Write(kHandheldId, Target("job.kdl"), points));
    EXPECT_EQ(points, 7);
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(RegFileWriteTest, TheLinesAreTheSameUnderACommaLocale)
{
    // The point has no height, so its line has no height field and carries the code PALO instead.
    mTables.Coord().Add(CoordRow("7", "PALO", -12.3456, 0.0005, std::nullopt));
    // Values are rounded to thousandths: -12.3456 becomes -00012346, and 0.0005 rounds up to
    // +00000001.
    const std::string expected = "110001+00000007 81..00-00012346 82..00+00000001 71....+0000PALO \r\n";
    // The same bytes are expected under both locales, so the writer never uses the locale's
    // decimal separator.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        int points = -1;
        ASSERT_TRUE(Write(kGsiId, Target(), points));
        EXPECT_EQ(Written(), expected) << locale.name().toStdString();
    }
}

}  // namespace
}  // namespace pelmora
