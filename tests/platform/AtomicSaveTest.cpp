#include "platform/AtomicSave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pelmora {
namespace {

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in `folder`, so a temporary file left behind shows up.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(AtomicSave, WritesNewFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath("Pelmora.CFG");
    const QByteArray contents("[Main]\r\nComPort=1\r\n\0end", 24);

    QString error;
    EXPECT_TRUE(SaveFileAtomically(fileName, contents, &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(fileName), contents);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"Pelmora.CFG"});
}

TEST(AtomicSave, ReplacesExistingFileWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath("Pelmora.CFG");
    ASSERT_TRUE(SaveFileAtomically(fileName, QByteArray(4096, 'x')));

    EXPECT_TRUE(SaveFileAtomically(fileName, "short"));
    EXPECT_EQ(ReadAll(fileName), QByteArray("short"));
    EXPECT_TRUE(SaveFileAtomically(fileName, QByteArray()));
    EXPECT_TRUE(QFile::exists(fileName));
    EXPECT_EQ(ReadAll(fileName), QByteArray());
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"Pelmora.CFG"});
}

TEST(AtomicSave, MissingFolderFailsWithReasonAndLeavesNoFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath("missing/Pelmora.CFG");

    QString error;
    EXPECT_FALSE(SaveFileAtomically(fileName, "data", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(fileName));
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
    EXPECT_FALSE(SaveFileAtomically(fileName, "data"));  // no error wanted: must not crash
}

}  // namespace
}  // namespace pelmora
