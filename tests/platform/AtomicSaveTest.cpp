#include "platform/AtomicSave.h"

#include "support/FileSizeLimit.h"
#include "support/FullFileSystem.h"
#include "support/LockedFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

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

TEST(AtomicSave, CopiesAFileAndReplacesTheTargetWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray contents(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<char>(i * 7);
    const QString source = folder.filePath("job.job");
    const QString target = folder.filePath("copy.job");
    ASSERT_TRUE(SaveFileAtomically(source, contents));
    ASSERT_TRUE(SaveFileAtomically(target, "old"));

    QString error;
    EXPECT_TRUE(CopyFileAtomically(source, target, &error)) << error.toStdString();
    EXPECT_TRUE(ReadAll(target) == contents);
    EXPECT_FALSE(CopyFileAtomically(folder.filePath("missing.job"), target, &error));
    EXPECT_TRUE(error.contains("missing.job")) << error.toStdString();
    EXPECT_TRUE(ReadAll(target) == contents) << "a failed copy leaves the target as it was";
    EXPECT_EQ(FilesIn(folder.path()), (QStringList{"copy.job", "job.job"}));
}

// Until Commit nothing is in the target's place; what was not committed leaves no trace.
TEST(AtomicSave, AFileIsInPlaceOnlyOnceCommitted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fileName = folder.filePath("received.txt");
    ASSERT_TRUE(SaveFileAtomically(fileName, "old"));
    {
        TAtomicFile file(fileName);
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(file.Write(std::string_view("line 1\r\n")));
        EXPECT_EQ(file.Written(), 8);
        EXPECT_EQ(ReadAll(fileName), QByteArray("old"));
    }
    EXPECT_EQ(ReadAll(fileName), QByteArray("old")) << "dropped without Commit";
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"received.txt"});

    TAtomicFile file(fileName);
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Write(QByteArray("new")));
    file.Discard();
    EXPECT_FALSE(file.Commit()) << "nothing open to commit";
    EXPECT_EQ(ReadAll(fileName), QByteArray("old"));
    ASSERT_TRUE(file.Open()) << "a fresh start after a failure";
    EXPECT_FALSE(file.Failed());
    EXPECT_TRUE(file.Write(QByteArray("new")));
    EXPECT_TRUE(file.Commit()) << file.ErrorString().toStdString();
    EXPECT_EQ(ReadAll(fileName), QByteArray("new"));
}

// An existing file that may be written, in a folder where no temporary file can be made: refused as
// before unless writing in place is allowed; then the bytes reach the file only at Commit, and what
// is discarded leaves it as it was. A file that is not there yet cannot be made there either way.
TEST(AtomicSave, WritesInPlaceOnlyWhereAllowedAndOnlyAtCommit)
{
    const test::TWritableFileInLockedFolder locked("old");
    if (!locked.Ready())
        GTEST_SKIP() << "no such folder can be made here (a mount is refused to root)";
    const QString fileName = locked.Path();

    TAtomicFile refused(fileName);
    EXPECT_FALSE(refused.Open()) << "not allowed: no temporary file, no save";
    EXPECT_FALSE(refused.ErrorString().isEmpty());

    TAtomicFile file(fileName);
    file.SetWriteInPlaceWhenFolderIsLocked(true);
    ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
    EXPECT_TRUE(file.Write(QByteArray("dropped")));
    file.Discard();
    EXPECT_EQ(ReadAll(fileName), QByteArray("old")) << "discarded";

    ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
    const QByteArray contents = QByteArray("new\r\n").repeated(300000);  // more than one block of the copy
    EXPECT_TRUE(file.Write(contents));
    EXPECT_EQ(ReadAll(fileName), QByteArray("old")) << "before Commit";
    EXPECT_TRUE(file.Commit()) << file.ErrorString().toStdString();
    EXPECT_TRUE(ReadAll(fileName) == contents) << ReadAll(fileName).size() << " bytes";
    EXPECT_EQ(locked.Names(), QStringList{"file"});

    TAtomicFile newFile(QFileInfo(fileName).dir().filePath("new.txt"));
    newFile.SetWriteInPlaceWhenFolderIsLocked(true);
    EXPECT_FALSE(newFile.Open()) << "a new file cannot be made in the folder";
}

// The write path alone on a device that is always full: a write small enough to stay in Qt's buffer
// seems to succeed, the flush meets the full disk and says so.
TEST(AtomicSave, TheFlushOfASmallWriteMeetsAFullDevice)
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "/dev/full cannot be opened: " << full.errorString().toStdString();
    ASSERT_TRUE(WriteWholly(full, "settings", 8)) << "a small write stays in the buffer";
    QString reason;
    EXPECT_FALSE(FlushToDisk(full, reason));
    EXPECT_EQ(reason.toStdString(), "No space left on device");
}

// Files small enough to stay in Qt's write buffer and files larger than the space left: every save
// on a full disk fails with the system's reason and leaves the old file whole and no temporary file.
TEST(AtomicSave, AFullDiskFailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    test::TFullFileSystem disk(128);
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString fileName = disk.FilePath("Pelmora.CFG");
    const QByteArray old(7810, 'c');
    ASSERT_TRUE(SaveFileAtomically(fileName, old));
    disk.Fill();

    struct
    {
        const char* name;
        qsizetype size;
    } const cases[] = {{"one byte", 1}, {"a settings file", 7810}, {"just under 16 KB", 16383},
                       {"larger than the disk", 512 * 1024}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QString error;
        EXPECT_FALSE(SaveFileAtomically(fileName, QByteArray(row.size, 'n'), &error));
        EXPECT_EQ(error.toStdString(), "No space left on device");
        EXPECT_TRUE(ReadAll(fileName) == old) << "the old file has " << ReadAll(fileName).size() << " bytes";
        EXPECT_EQ(FilesIn(disk.Path()), (QStringList{".filler", "Pelmora.CFG"}));
    }

    QString error;
    EXPECT_FALSE(CopyFileAtomically(fileName, disk.FilePath("copy.CFG"), &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("No space left on device"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(disk.FilePath("copy.CFG")));

    disk.Free();
    EXPECT_TRUE(SaveFileAtomically(fileName, "room again", &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(fileName), QByteArray("room again"));
}

// A disk that still has some room fills in the middle of a flush of Qt's buffer, which the system takes
// in part: the save still fails with the system's reason, for a file written in one piece and for one
// written in small pieces as the writers do, and leaves no file behind.
TEST(AtomicSave, ADiskThatFillsInTheMiddleOfAWriteGivesTheSystemsReason)
{
    const QByteArray line = "P 1000.125 2000.500 3.250 CODE\r\n";
    for (const int room : {1000, 3000, 10000, 50000}) {
        for (const bool inPieces : {false, true}) {
            SCOPED_TRACE(std::to_string(room) + " bytes free, " + (inPieces ? "in pieces" : "in one piece"));
            test::TFullFileSystem disk;
            PELMORA_SKIP_WITHOUT_MOUNT(disk);
            ASSERT_TRUE(SaveFileAtomically(disk.FilePath("room"), QByteArray(room, 'r')));
            disk.Fill();
            ASSERT_TRUE(QFile::remove(disk.FilePath("room")));

            TAtomicFile file(disk.FilePath("out"));
            ASSERT_TRUE(file.Open());
            const QByteArray whole = line.repeated(300 * 1024 / line.size());
            bool written = true;
            for (qsizetype at = 0; written && at < whole.size(); at += inPieces ? line.size() : whole.size())
                written = file.Write(whole.mid(at, inPieces ? line.size() : whole.size()));
            EXPECT_FALSE(written && file.Commit());
            EXPECT_EQ(file.ErrorString().toStdString(), "No space left on device");
            file.Discard();
            EXPECT_EQ(FilesIn(disk.Path()), QStringList{".filler"});
        }
    }
}

// A file written in place on a disk with too little room: Commit makes room for the new length before it
// overwrites a byte, so a file that would grow past the room fails with the system's reason and stays
// whole; one that does not grow needs no room and is written. On a file system that cannot allocate ahead
// (exFAT, NTFS through FUSE, older NFS; here ramfs, never filled) room is made by lengthening the file,
// and a file of more than a block is written whole too. Each row is a fresh file system.
TEST(AtomicSave, AFileWrittenInPlaceHasItsRoomBeforeAByteIsOverwritten)
{
    constexpr qint64 kNotFilled = -1;
    struct TRow
    {
        const char* Name;
        qsizetype OldSize;
        qsizetype NewSize;
        qint64 Room;  // left free on the disk
        bool Written;
        const char* FileSystem = "tmpfs";
    };
    const TRow rows[] = {
        {"grows, the disk full", 16, 200 * 1024, 0, false},
        {"grows past the room left", 5000, 200 * 1024, 64 * 1024, false},
        {"grows by less than one block, the disk full", 5000, 5001, 0, true},  // the last block has room
        {"grows within the room left", 5000, 40 * 1024, 64 * 1024, true},
        {"as long, the disk full", 64 * 1024, 64 * 1024, 0, true},
        {"shorter, the disk full", 64 * 1024, 1000, 0, true},
        {"empty, the disk full", 64 * 1024, 0, 0, true},
        {"no allocation ahead: a small file grows", 16, 200 * 1024, kNotFilled, true, "ramfs"},
        {"no allocation ahead: a file of many blocks grows", 64 * 1024, 200 * 1024, kNotFilled, true, "ramfs"},
        {"no allocation ahead: as long", 64 * 1024, 64 * 1024, kNotFilled, true, "ramfs"},
        {"no allocation ahead: shorter", 64 * 1024, 1000, kNotFilled, true, "ramfs"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QByteArray old(row.OldSize, 'o');
        const test::TWritableFileInLockedFolder locked(old, row.FileSystem);
        if (::geteuid() != 0 || !locked.Ready() || (row.Room != kNotFilled && !locked.Fill(row.Room)))
            GTEST_SKIP() << "no file system of the test's own can be made here (needs root)";
        TAtomicFile file(locked.Path());
        file.SetWriteInPlaceWhenFolderIsLocked(true);
        ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
        const QByteArray contents(row.NewSize, 'n');
        ASSERT_TRUE(file.Write(contents));
        EXPECT_EQ(file.Commit(), row.Written) << file.ErrorString().toStdString();
        EXPECT_FALSE(file.TargetLeftIncomplete());
        const QByteArray kept = locked.Contents();
        EXPECT_TRUE(kept == (row.Written ? contents : old))
            << kept.size() << " bytes, " << kept.count('n') << " of them new";
        if (!row.Written) {
            EXPECT_EQ(file.ErrorString().toStdString(), "No space left on device");
        }
        EXPECT_EQ(locked.Names(), QStringList{"file"});
    }
}

// A copy in place that fails once the room was made, as on a file system that writes every change to
// fresh blocks (here: a limit of the file size below the new length, which makes no room fail, since the
// file does not grow): the target holds the new bytes up to the failure and the old ones after, and the
// file says so.
TEST(AtomicSave, ACopyInPlaceThatFailsHalfWaySaysTheTargetIsIncomplete)
{
    const QByteArray old(64 * 1024, 'o');
    const test::TWritableFileInLockedFolder locked(old);
    if (!locked.Ready())
        GTEST_SKIP() << "no such folder can be made here (a mount is refused to root)";
    TAtomicFile file(locked.Path());
    file.SetWriteInPlaceWhenFolderIsLocked(true);
    ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
    ASSERT_TRUE(file.Write(QByteArray(32 * 1024, 'n')));  // larger than Qt's buffer: staged at once
    {
        const test::TScopedFileSizeLimit limit(8192);
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_TRUE(file.TargetLeftIncomplete());
    EXPECT_EQ(file.ErrorString().toStdString(), "File too large");
    EXPECT_TRUE(locked.Contents() == QByteArray(8192, 'n') + old.mid(8192));

    ASSERT_TRUE(file.Open()) << "a fresh start forgets the failure";
    EXPECT_FALSE(file.TargetLeftIncomplete());
    ASSERT_TRUE(file.Write(QByteArray("whole")));
    EXPECT_TRUE(file.Commit()) << file.ErrorString().toStdString();
    EXPECT_EQ(locked.Contents(), QByteArray("whole"));
}

}  // namespace
}  // namespace pelmora
