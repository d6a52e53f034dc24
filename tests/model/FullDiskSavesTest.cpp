// The files of the data folder saved on a full disk: each save fails with the system's reason and
// the file keeps what it held ("Pelmora.CFG" of 7 810 bytes used to become 0 bytes at shut-down).

#include "model/CaddArea.h"
#include "model/Codes.h"
#include "model/ProgPref.h"
#include "support/FullFileSystem.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace pelmora {
namespace {

QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

struct TDataFile
{
    const char* Name;
    // Saves the file once, then changes what would be saved; the second call saves again.
    std::function<bool(int call)> Save;
};

class FullDiskSavesTest : public ::testing::Test
{
protected:
    FullDiskSavesTest() { mProgram.Write(QStringLiteral("Pelmora.OVS"), {}); }

    QString DataFile(const char* name) const { return mDisk.FilePath(QString::fromLatin1(name)); }

    test::TFullFileSystem mDisk;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDisk.Path().toLocal8Bit()};
    test::TTempFolder mProgram;
    test::TRecordingNotifier mNotices;
};

TEST_F(FullDiskSavesTest, EverySaveKeepsTheOldFileAndSaysWhy)
{
    PELMORA_SKIP_WITHOUT_MOUNT(mDisk);
    TCaddArea area(mProgram.FilePath(QStringLiteral("Pelmora")));
    TProgPref preferences(mDisk.Path());
    TCodes codes(DataFile("Codici.txt"));
    const TDataFile files[] = {
        {"Pelmora.CFG",
         [&](int call) {
             area.SetLastFolderPath(call == 1 ? QStringLiteral("/srv/rilievi/") : QStringLiteral("/srv/altro/"));
             return area.SaveCfg();
         }},
        {"settings.ini",
         [&](int call) {
             preferences.DimSimb = call + 2;
             return preferences.Save();
         }},
        {"Codici.txt",
         [&](int call) {
             TCodeRec code;
             InitCodeRec(code);
             code.Code = call == 1 ? "MURO" : "PALO";
             code.Description = "di cinta";
             return codes.Add(code) && codes.Save();
         }},
    };
    for (const TDataFile& file : files) {
        SCOPED_TRACE(file.Name);
        mDisk.Free();
        ASSERT_TRUE(file.Save(1));
        const QByteArray saved = Contents(DataFile(file.Name));
        ASSERT_FALSE(saved.isEmpty());
        mNotices.Clear();
        mDisk.Fill();

        EXPECT_FALSE(file.Save(2));
        ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No space left on device")))
            << mNotices.Notices().front().text.toStdString();
        EXPECT_TRUE(Contents(DataFile(file.Name)) == saved) << "the file holds " << Contents(DataFile(file.Name)).size() << " bytes";
    }
}

}  // namespace
}  // namespace pelmora
