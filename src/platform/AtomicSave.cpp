#include "platform/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pelmora {
namespace {

// Blocks of a copy: large enough for speed, small enough to keep memory flat on a large file.
constexpr qint64 kCopyBlock = 1 << 20;

// The failures fsync reports on a file that could not be kept; the others (a device, a pipe, a file
// system without syncing) say only that there is nothing to sync.
bool SyncRefusedTheData(int error)
{
    return error == EIO || error == ENOSPC || error == EDQUOT;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The reason a Qt file gives, or ours when it has none (a write that took nothing without an error).
QString ReasonOf(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("non tutti i byte sono stati scritti");
}

// Qt gives up at a flush of its buffer that the system took only in part (the disk filled in the middle
// of it) with an error but without the system's reason ("Unknown error"): only the write of the rest
// meets the reason. That rest, still in the buffer, is flushed once more to learn it; true when the
// second flush wrote it after all.
bool FlushTheRestForTheReason(QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError || file.errorString() != QIODevice::tr("Unknown error"))
        return false;
    file.unsetError();
    return file.flush();
}

// Writes the bytes from `offset` on, taking short writes as they come; `offset` moves past what was
// written. 0, or the system's error.
int WriteAllAt(int handle, const char* data, qint64 size, qint64& offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(handle, data, static_cast<std::size_t>(size), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= written;
        offset += written;
    }
    return 0;
}

// Lengthens the file from `oldSize` to `newSize` with zeros, where the file system cannot allocate
// blocks ahead. 0, or the system's error.
int ExtendWithZeros(int handle, qint64 oldSize, qint64 newSize)
{
    if (newSize <= oldSize)
        return 0;
    const QByteArray zeros(static_cast<qsizetype>(std::min(kCopyBlock, newSize - oldSize)), '\0');
    int error = 0;
    for (qint64 at = oldSize; at < newSize && error == 0;)
        error = WriteAllAt(handle, zeros.constData(), std::min<qint64>(zeros.size(), newSize - at), at);
    return error;
}

// Makes sure a file of `oldSize` bytes has room for `newSize` before any of it is overwritten: its
// blocks are allocated up to the new length, the holes of a sparse file included. tmpfs, ext4, XFS, btrfs
// and vfat allocate ahead; on file systems that cannot (exFAT, NTFS through FUSE, older NFS) glibc
// writes a zero into each empty block instead, which it must read first: in a file open for writing
// only, that read of the first block is refused (EBADF) before anything is written. There, and where
// even the zeros are refused, the file is lengthened with zeros here. 0, or the system's error (ENOSPC,
// EDQUOT, EFBIG).
int ReserveRoom(int handle, qint64 oldSize, qint64 newSize)
{
    if (newSize <= 0)
        return 0;
    int error = 0;
    do {
        error = ::posix_fallocate(handle, 0, newSize);
    } while (error == EINTR);
    if (error == EINVAL || error == EOPNOTSUPP || error == EBADF)
        return ExtendWithZeros(handle, oldSize, newSize);
    return error;
}

// True for an existing file this user may write in a folder that refuses new files: a folder without
// write permission for the user, or a read-only mount that holds a writable mount of the file.
bool OnlyWritableInPlace(const QString& fileName)
{
    const QFileInfo target(fileName);
    if (!target.isFile() || !target.isWritable())
        return false;
    const QFileInfo resolved(target.canonicalFilePath());  // the folder of the file a link leads to
    return !QFileInfo(resolved.absolutePath()).isWritable();
}

}  // namespace

bool WriteWholly(QFileDevice& file, const char* data, qint64 size)
{
    // A short write leaves the system's reason unsaid; the next write of the rest meets it.
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0) {
            if (FlushTheRestForTheReason(file))
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool FlushToDisk(QFileDevice& file, QString& reason)
{
    // Qt keeps small writes in a buffer: only the flush meets a full disk.
    if (!file.flush() && !FlushTheRestForTheReason(file)) {
        reason = ReasonOf(file);
        return false;
    }
    const int handle = file.handle();
    if (handle >= 0 && ::fsync(handle) != 0 && SyncRefusedTheData(errno)) {
        reason = SystemReason(errno);
        return false;
    }
    return true;
}

TAtomicFile::TAtomicFile(const QString& fileName) : mFileName(fileName) {}

TAtomicFile::~TAtomicFile()
{
    Discard();
}

bool TAtomicFile::Open()
{
    Discard();
    mWritten = 0;
    mError = QFileDevice::NoError;
    mErrorString.clear();
    mTargetIncomplete = false;
    mFile = std::make_unique<QSaveFile>(mFileName);
    if (mFile->open(QIODevice::WriteOnly))
        return true;
    Fail(mFile->error(), ReasonOf(*mFile));
    mFile.reset();
    if (!mInPlaceAllowed || !OnlyWritableInPlace(mFileName) || !OpenStaging())
        return false;
    mError = QFileDevice::NoError;
    mErrorString.clear();
    return true;
}

// The private temporary file (in the system's temporary folder, readable by this user alone) that
// holds the bytes of a file written in place until Commit.
bool TAtomicFile::OpenStaging()
{
    auto staging = std::make_unique<QTemporaryFile>();
    if (!staging->open())
        return false;
    mStaging = std::move(staging);
    return true;
}

bool TAtomicFile::IsOpen() const
{
    return mFile != nullptr || mStaging != nullptr;
}

QFileDevice& TAtomicFile::Device() const
{
    if (mStaging)
        return *mStaging;
    return *mFile;
}

bool TAtomicFile::Write(const char* data, qint64 size)
{
    if (Failed())
        return false;
    if (!IsOpen())
        return Fail(QFileDevice::WriteError, QStringLiteral("il file non è aperto"));
    if (!WriteWholly(Device(), data, size))
        return FailFromFile(Device(), QFileDevice::WriteError);
    mWritten += size;
    return true;
}

bool TAtomicFile::Commit()
{
    if (!IsOpen() && !Failed())
        Fail(QFileDevice::WriteError, QStringLiteral("il file non è aperto"));
    QString reason;
    if (!Failed() && !FlushToDisk(Device(), reason))
        Fail(Device().error() == QFileDevice::NoError ? QFileDevice::WriteError : Device().error(), reason);
    if (Failed()) {
        Discard();
        return false;
    }
    if (mStaging) {
        const bool copied = CopyStagingInPlace();
        mStaging.reset();
        return copied;
    }
    const bool committed = mFile->commit();
    if (!committed)
        FailFromFile(*mFile, QFileDevice::RenameError);
    mFile.reset();
    return committed;
}

// Room for the new length is made first, so a full disk is met before a byte of the old file is
// overwritten: the file then stays as it was. Only a copy that fails after that (a file system that writes
// every change to fresh blocks, as btrfs and ZFS do, can still run out of room) leaves it incomplete.
bool TAtomicFile::CopyStagingInPlace()
{
    const int target = ::open(QFile::encodeName(mFileName).constData(), O_WRONLY | O_CLOEXEC);
    if (target < 0)
        return Fail(QFileDevice::OpenError, SystemReason(errno));
    const bool copied = CopyStagingInto(target);
    if (::close(target) != 0 && copied) {
        mTargetIncomplete = true;
        return Fail(QFileDevice::WriteError, SystemReason(errno));
    }
    return copied;
}

bool TAtomicFile::CopyStagingInto(int target)
{
    struct stat old{};
    if (::fstat(target, &old) != 0)
        return Fail(QFileDevice::OpenError, SystemReason(errno));
    const qint64 newSize = mStaging->size();
    if (const int error = ReserveRoom(target, old.st_size, newSize); error != 0) {
        // What was added past the old end goes again; the old bytes were not touched either way.
        [[maybe_unused]] const int shortened = ::ftruncate(target, old.st_size);
        return Fail(QFileDevice::WriteError, SystemReason(error));
    }
    if (!mStaging->seek(0))
        return FailFromFile(*mStaging, QFileDevice::ReadError);
    QByteArray block(static_cast<qsizetype>(kCopyBlock), Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const qint64 read = mStaging->read(block.data(), kCopyBlock);
        if (read < 0) {
            mTargetIncomplete = at > 0;
            return FailFromFile(*mStaging, QFileDevice::ReadError);
        }
        if (read == 0)
            break;
        if (const int error = WriteAllAt(target, block.constData(), read, at); error != 0) {
            mTargetIncomplete = at > 0;
            return Fail(QFileDevice::WriteError, SystemReason(error));
        }
    }
    // Shortening a file never needs room; what it and the sync refuse leaves the file as far as it got.
    const bool kept = (newSize >= old.st_size || ::ftruncate(target, newSize) == 0) &&
                      (::fsync(target) == 0 || !SyncRefusedTheData(errno));
    if (!kept) {
        mTargetIncomplete = true;
        return Fail(QFileDevice::WriteError, SystemReason(errno));
    }
    return true;
}

void TAtomicFile::Discard()
{
    mStaging.reset();  // a temporary file removes itself
    if (!mFile)
        return;
    mFile->cancelWriting();
    mFile.reset();  // an uncommitted save file removes its temporary file
}

bool TAtomicFile::Fail(QFileDevice::FileError error, const QString& reason)
{
    if (!Failed()) {
        mError = error == QFileDevice::NoError ? QFileDevice::WriteError : error;
        mErrorString = reason;
    }
    return false;
}

bool TAtomicFile::FailFromFile(const QFileDevice& file, QFileDevice::FileError fallback)
{
    const QFileDevice::FileError error = file.error();
    return Fail(error == QFileDevice::NoError ? fallback : error, ReasonOf(file));
}

bool SaveFileAtomically(const QString& fileName, const QByteArray& contents, QString* error)
{
    TAtomicFile file(fileName);
    const bool saved = file.Open() && file.Write(contents) && file.Commit();
    if (!saved && error)
        *error = file.ErrorString();
    return saved;
}

bool CopyFileAtomically(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](const QString& fileName, const QString& reason) {
        if (error)
            *error = QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
        return false;
    };
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return fail(source, input.errorString());
    TAtomicFile output(target);
    if (!output.Open())
        return fail(target, output.ErrorString());
    QByteArray block(static_cast<qsizetype>(kCopyBlock), Qt::Uninitialized);
    for (;;) {
        const qint64 read = input.read(block.data(), kCopyBlock);
        if (read < 0)
            return fail(source, input.errorString());
        if (read == 0)
            break;
        if (!output.Write(block.constData(), read))
            return fail(target, output.ErrorString());
    }
    return output.Commit() || fail(target, output.ErrorString());
}

}  // namespace pelmora
