#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <memory>
#include <string_view>

class QSaveFile;
class QTemporaryFile;

namespace pelmora {

// A file written whole or not at all. The bytes go to a temporary file beside the target; Commit
// flushes them, checks that every byte reached the disk and only then puts the file in the target's
// place. Until then, and whenever a step fails, the target stays as it was. A failure keeps the
// system's reason ("No space left on device"), never a generic one.
class TAtomicFile
{
public:
    explicit TAtomicFile(const QString& fileName = {});
    ~TAtomicFile();  // what was not committed is thrown away
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    void SetFileName(const QString& fileName) { mFileName = fileName; }
    const QString& FileName() const { return mFileName; }

    // For a target that exists and may be written but lies in a folder where no file can be made (so
    // no temporary file beside it): the bytes go to a private temporary file elsewhere and Commit
    // copies them into the target in place. Until Commit, and when writing fails, the target stays as
    // it was. Commit makes room for the new length before it overwrites a byte, so a full disk leaves
    // the target whole too; only a copy that fails after that leaves it as far as it was copied
    // (TargetLeftIncomplete). Off by default.
    void SetWriteInPlaceWhenFolderIsLocked(bool allow) { mInPlaceAllowed = allow; }

    // Starts a fresh temporary file (throwing away one not committed).
    bool Open();
    bool IsOpen() const;
    // Appends the bytes. After the first failure nothing more is written and every call is false.
    bool Write(const char* data, qint64 size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), static_cast<qint64>(bytes.size())); }
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // The bytes written so far.
    qint64 Written() const { return mWritten; }
    // Flushes, syncs and puts the file in place. False when any step failed, since Open included;
    // the temporary file is then removed.
    bool Commit();
    // Throws away what was written; the target stays as it was.
    void Discard();

    bool Failed() const { return mError != QFileDevice::NoError; }
    // True when a Commit in place failed once it had begun to overwrite the target: the target then
    // holds the new bytes in part and the rest of the old ones, and the caller must say so.
    bool TargetLeftIncomplete() const { return mTargetIncomplete; }
    // The kind of the first failure and the system's reason for it.
    QFileDevice::FileError Error() const { return mError; }
    const QString& ErrorString() const { return mErrorString; }

private:
    bool Fail(QFileDevice::FileError error, const QString& reason);
    bool FailFromFile(const QFileDevice& file, QFileDevice::FileError fallback);
    bool OpenStaging();
    bool CopyStagingInPlace();
    bool CopyStagingInto(int target);
    QFileDevice& Device() const;

    QString mFileName;
    bool mInPlaceAllowed = false;
    std::unique_ptr<QSaveFile> mFile;
    std::unique_ptr<QTemporaryFile> mStaging;  // the bytes of a file written in place, until Commit
    qint64 mWritten = 0;
    bool mTargetIncomplete = false;
    QFileDevice::FileError mError = QFileDevice::NoError;
    QString mErrorString;
};

// Writes all of `data` to an open file, taking a short write as the start of a failure. False with
// the file's error set when not every byte was taken.
bool WriteWholly(QFileDevice& file, const char* data, qint64 size);
// Pushes buffered bytes to the file and asks the system to keep them; false (with `reason`) when the
// file system refused any of them. A file that cannot be synced (a device) is not a failure.
bool FlushToDisk(QFileDevice& file, QString& reason);

// Writes the whole of `contents` to `fileName` through a TAtomicFile. Returns false and fills
// `error` (when given) with the system's reason when the file could not be saved.
bool SaveFileAtomically(const QString& fileName, const QByteArray& contents, QString* error = nullptr);

// Copies the file `source` to `target` through a TAtomicFile, in blocks: the old target stays whole
// until the copy is complete. False with the reason (of the reading or of the writing) in `error`.
bool CopyFileAtomically(const QString& source, const QString& target, QString* error = nullptr);

}  // namespace pelmora
