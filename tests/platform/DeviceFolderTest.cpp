/*
 * Tests TDeviceFolder on temporary folders: paths resolve ignoring case and slash direction but
 * never leave the folder, and listing, copying out and removing work only on what resolves. Each
 * fixture gives the device one job file plus a link to a file in a separate folder, and a third
 * folder receives copies.
 */
#include "platform/DeviceFolder.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class DeviceFolderTest : public ::testing::Test
{
protected:
    // link.txt points outside the device, to secret.txt in mOutside.
    DeviceFolderTest()
    {
        QDir(mDevice.Path()).mkpath(QStringLiteral("Trimble Data/Jobs"));
        mDevice.Write(QStringLiteral("Trimble Data/Jobs/Lavoro.job"), "lavoro");
        mOutside.Write(QStringLiteral("secret.txt"), "secret");
        QFile::link(mOutside.FilePath(QStringLiteral("secret.txt")), mDevice.FilePath(QStringLiteral("link.txt")));
    }

    test::TTempFolder mDevice;
    test::TTempFolder mOutside;
    test::TTempFolder mDesktop;
};

TEST_F(DeviceFolderTest, ResolvesPathsIgnoringCaseInsideTheFolderOnly)
{
    const TDeviceFolder device(mDevice.Path());
    struct Row
    {
        const char* path;
        bool found;
    };
    // A leading backslash and './' resolve, but '..' fails even when the path would stay inside,
    // as do the link, a missing file, a control character and the empty path.
    const Row rows[] = {
        {"Trimble Data/Jobs/Lavoro.job", true}, {"TRIMBLE DATA/jobs/LAVORO.JOB", true},
        {"\\trimble data\\jobs\\lavoro.job", true}, {"./Trimble Data/Jobs", true},
        {"Trimble Data/../Trimble Data/Jobs/Lavoro.job", false}, {"../secret.txt", false},
        {"link.txt", false}, {"Trimble Data/Jobs/missing.job", false}, {"Trimble Data/Jobs\x01", false},
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(device.Resolve(QString::fromLatin1(row.path)).has_value(), row.found) << row.path;
    // The result carries the case on disk, not the case asked for.
    EXPECT_EQ(*device.Resolve(QStringLiteral("trimble data/jobs/lavoro.job")),
              mDevice.FilePath(QStringLiteral("Trimble Data/Jobs/Lavoro.job")));
}

TEST_F(DeviceFolderTest, CopiesListsAndRemovesFiles)
{
    const TDeviceFolder device(mDevice.Path());
    EXPECT_EQ(device.Files(QStringLiteral("trimble data/jobs")), QStringList{QStringLiteral("Lavoro.job")});
    EXPECT_TRUE(device.Files(QStringLiteral("missing")).isEmpty());

    const QString target = mDesktop.FilePath(QStringLiteral("copia.job"));
    // The target already exists, and the copy replaces its content.
    mDesktop.Write(QStringLiteral("copia.job"), "older");
    ASSERT_TRUE(device.CopyFrom(QStringLiteral("TRIMBLE DATA/JOBS/LAVORO.JOB"), target));
    EXPECT_EQ(mDesktop.Read(QStringLiteral("copia.job")), QByteArray("lavoro"));

    QString error;
    EXPECT_FALSE(device.CopyFrom(QStringLiteral("link.txt"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(device.Remove(QStringLiteral("trimble data/jobs/lavoro.job")));
    EXPECT_FALSE(mDevice.Exists(QStringLiteral("Trimble Data/Jobs/Lavoro.job")));
    // Removing the link fails, and the file it points to is left in place.
    EXPECT_FALSE(device.Remove(QStringLiteral("link.txt")));
    EXPECT_TRUE(mOutside.Exists(QStringLiteral("secret.txt")));
}

TEST_F(DeviceFolderTest, UnusableWithoutAnExistingFolder)
{
    // An empty or missing root makes the folder unusable, and then nothing resolves.
    EXPECT_FALSE(TDeviceFolder(QString()).IsUsable());
    EXPECT_FALSE(TDeviceFolder(mDevice.FilePath(QStringLiteral("none"))).IsUsable());
    EXPECT_FALSE(TDeviceFolder(QString()).Resolve(QStringLiteral("a")).has_value());
}

TEST(DeviceFolder, PlainFileNames)
{
    for (const char* name : {"A.job", "rilievo 1.job", "è.job"})
        EXPECT_TRUE(TDeviceFolder::IsPlainFileName(QString::fromUtf8(name))) << name;
    // Empty names, dot names, either slash and control characters are not plain.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\tb"})
        EXPECT_FALSE(TDeviceFolder::IsPlainFileName(QString::fromUtf8(name))) << name;
}

}  // namespace
}  // namespace pelmora
