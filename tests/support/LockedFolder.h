#pragma once

// An existing file that can be written, in a folder in which no file can be made (so no temporary file
// beside it either), as a user meets it in a shared folder that is not theirs. As root its file system
// can be filled too, to see what a full disk does to a file written in place.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/FullFileSystem.h"

#include <string_view>

#include <sys/mount.h>
#include <unistd.h>

namespace pelmora::test {

// As root, whom permissions do not stop: a file system of the test's own holding the file, the file
// mounted on itself and the folder then made read-only, the file's own mount staying writable; a
// hidden folder of the same file system stays writable elsewhere, to fill it from. Elsewhere: a folder
// without write permission.
class TWritableFileInLockedFolder
{
public:
    // `fileSystem`, as root: "tmpfs", which can be filled and allocates ahead, or "ramfs", which cannot
    // allocate ahead (as exFAT, NTFS through FUSE and older NFS cannot) and must never be filled.
    explicit TWritableFileInLockedFolder(const QByteArray& contents, const char* fileSystem = "tmpfs")
    {
        const QByteArray folder = QFile::encodeName(mDir.path());
        const QByteArray file = QFile::encodeName(Path());
        if (::geteuid() != 0) {
            mReady = Write(contents) && QFile::setPermissions(mDir.path(), QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        mFillable = std::string_view(fileSystem) == "tmpfs";
        mMounted =
            ::mount(fileSystem, folder.constData(), fileSystem, MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4m") == 0;
        if (!mMounted || !Write(contents) || !QDir(mDir.path()).mkdir(QStringLiteral(".room")))
            return;
        mRoomMounted = ::mount(QFile::encodeName(mDir.filePath(QStringLiteral(".room"))).constData(),
                               QFile::encodeName(mRoom.path()).constData(), nullptr, MS_BIND, nullptr) == 0;
        mFileMounted = ::mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) == 0;
        mReady = mFileMounted && ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                         nullptr) == 0;
    }
    ~TWritableFileInLockedFolder()
    {
        if (mRoomMounted)
            ::umount2(QFile::encodeName(mRoom.path()).constData(), MNT_DETACH);
        if (mFileMounted)
            ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
        if (mMounted)
            ::umount2(QFile::encodeName(mDir.path()).constData(), MNT_DETACH);
        else
            QFile::setPermissions(mDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TWritableFileInLockedFolder(const TWritableFileInLockedFolder&) = delete;
    TWritableFileInLockedFolder& operator=(const TWritableFileInLockedFolder&) = delete;

    // False for root on a machine that refuses the mounts.
    bool Ready() const { return mReady; }
    QString Path() const { return mDir.filePath(QStringLiteral("file")); }
    QByteArray Contents() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    // Takes every byte left on the file's file system but `room`, so that the file can grow by that much
    // at most; false where the folder is not a file system of the test's own (not root).
    bool Fill(qint64 room = 0) const
    {
        QFile spare(mRoom.filePath(QStringLiteral("spare")));
        if (!mRoomMounted || !mFillable || !spare.open(QIODevice::WriteOnly) ||
            spare.write(QByteArray(room, 's')) != room || !spare.flush())
            return false;
        const bool filled = FillFileSystemWith(mRoom.filePath(QStringLiteral(".filler")));
        return spare.remove() && filled;
    }
    // The names in the folder: only the file, or a temporary file was left (or made) beside it.
    QStringList Names() const { return QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    bool Write(const QByteArray& contents) const
    {
        QFile file(Path());
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }

    QTemporaryDir mDir;
    QTemporaryDir mRoom;  // the writable view of the file system, as root
    bool mFillable = false;  // a file system with a size limit
    bool mMounted = false;
    bool mRoomMounted = false;
    bool mFileMounted = false;
    bool mReady = false;
};

}  // namespace pelmora::test
