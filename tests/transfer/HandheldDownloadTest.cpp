// Protocol 1, sub-option 4: the job is copied from the handheld's folder, never over the line.

#include "TransferFixture.h"

#include "platform/AtomicSave.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>

namespace pelmora::test {
namespace {

// Adds a second temporary folder that holds the handheld's files; each download points the
// registry's HandheldFolder at it and asks for protocol 1, sub-option 4.
class HandheldDownloadTest : public TransferFixture
{
protected:
    // A file on the "handheld", under a folder of the given (case-varied) path.
    void PutOnHandheld(const QString& folder, const QString& name, const QByteArray& contents)
    {
        // mkpath makes every missing level, so nested folders such as "DISK/TRIMBLE DATA" need one
        // call; a failed ASSERT returns from this helper only.
        ASSERT_TRUE(QDir(mHandheld.Path()).mkpath(folder));
        mHandheld.Write(folder + QLatin1Char('/') + name, contents);
    }

    bool DownloadJob(const std::string& jobName)
    {
        // The folder is set again on each call, because the download reads it from the registry.
        mReg->HandheldFolder = mHandheld.Path();
        TDownloadJob job = TargetJob();
        job.JobName = jobName;
        return Download(1, 4, job);
    }

    QByteArray Received() const
    {
        QFile file(Target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    TTempFolder mHandheld;
};

TEST_F(HandheldDownloadTest, CopiesTheJobFromTheDataFolderIgnoringCase)
{
    // The folder and file name differ in case from the job asked for, and the contents hold a NUL
    // byte, so all 9 bytes must be copied as they are.
    PutOnHandheld(QStringLiteral("Trimble Data"), QStringLiteral("RILIEVO1.job"), QByteArray("job\0bytes", 9));
    EXPECT_TRUE(DownloadJob("rilievo1.JOB"));
    EXPECT_EQ(Received(), QByteArray("job\0bytes", 9));
    EXPECT_TRUE(mNotices.Notices().empty());
    EXPECT_EQ(mLink.OpenCount(), 0) << "no serial line for the handheld";
}

TEST_F(HandheldDownloadTest, TriesTheStorageCardSecond)
{
    // An empty target made first must be replaced by the copy.
    QFile(Target()).open(QIODevice::WriteOnly);  // an older download is replaced
    // Only the folder under DISK holds the job here, so the download has to look there as well.
    PutOnHandheld(QStringLiteral("DISK/TRIMBLE DATA"), QStringLiteral("A.job"), "on the card");
    EXPECT_TRUE(DownloadJob("A.job"));
    EXPECT_EQ(Received(), QByteArray("on the card"));
}

TEST_F(HandheldDownloadTest, RefusesNamesThatLeaveTheFolderAndReportsMissingJobs)
{
    PutOnHandheld(QStringLiteral("TRIMBLE DATA"), QStringLiteral("A.job"), "a");
    mHandheld.Write(QStringLiteral("secret.txt"), "outside the data folder");
    // Each name leaves the folder, names a subfolder, holds a control character, is empty or does
    // not exist; every one must fail with exactly one error, message 38, and no target file.
    const std::string names[] = {"../secret.txt", "sub/A.job", "A\x01.job", "..", "", "missing.job"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Notices are cleared for each name so the count covers one attempt only.
        mNotices.Clear();
        EXPECT_FALSE(DownloadJob(name));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(Shown(38));
        EXPECT_FALSE(QFile::exists(Target()));
    }
}

// A copy that cannot be finished (a full disk) leaves the earlier download whole and says why,
// instead of blaming a job missing on the handheld.
TEST_F(HandheldDownloadTest, AFailedCopyKeepsTheOldFileAndGivesTheRealCause)
{
    TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    // 64 KiB of data, so the copy cannot fit on the filled disk.
    PutOnHandheld(QStringLiteral("TRIMBLE DATA"), QStringLiteral("A.job"), QByteArray(64 * 1024, 'j'));
    TDownloadJob job;
    job.FileName = disk.FilePath(QStringLiteral("A.job"));
    job.JobName = "A.job";
    // The older download is written before the disk is filled, so the test can check that it is
    // still whole afterwards.
    ASSERT_TRUE(SaveFileAtomically(job.FileName, "older download"));
    disk.Fill();
    mReg->HandheldFolder = mHandheld.Path();

    // Called on the registry directly because the target lives on the filled disk, not in the
    // fixture's folder.
    EXPECT_FALSE(mReg->Download(Recorder(1, 4), job));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("spazio esaurito sul dispositivo"))) << mNotices.AllTexts();
    EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("non esiste")));
    QFile file(job.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("older download"));
}

TEST_F(HandheldDownloadTest, NeedsAFolderAndATargetWithoutWildcards)
{
    // With no handheld folder the download fails with message 38; a target holding a wildcard then
    // fails with message 12.
    mReg->HandheldFolder.clear();
    TDownloadJob job = TargetJob();
    job.JobName = "A.job";
    EXPECT_FALSE(Download(1, 4, job));
    EXPECT_TRUE(Shown(38));

    mNotices.Clear();
    mReg->HandheldFolder = mHandheld.Path();
    job.FileName = mFolder.FilePath(QStringLiteral("*.job"));
    EXPECT_FALSE(mReg->Download(Recorder(1, 4), job));
    EXPECT_TRUE(Shown(12));
}

}  // namespace
}  // namespace pelmora::test
