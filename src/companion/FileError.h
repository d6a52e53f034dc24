#pragma once

#include <QFileDevice>
#include <QString>

namespace pelmora {
class TAtomicFile;
}

namespace movrel {

// The causes of a file error, numbered as the messages of the companion know them.
enum TFileErrorCause : int {
    kFileErrorNone = 0,
    kFileErrorGeneric = 1,
    kFileErrorNotFound = 2,
    kFileErrorBadPath = 3,
    kFileErrorTooManyOpenFiles = 4,
    kFileErrorAccessDenied = 5,
    kFileErrorInvalidFile = 6,
    kFileErrorRemoveCurrentDir = 7,
    kFileErrorDirectoryFull = 8,
    kFileErrorBadSeek = 9,
    kFileErrorHardIO = 10,
    kFileErrorSharingViolation = 11,
    kFileErrorLockViolation = 12,
    kFileErrorDiskFull = 13,
    kFileErrorEndOfFile = 14,
};

// A failed file operation: what went wrong and on which file.
struct TFileError
{
    int Cause = kFileErrorNone;
    QString FileName;
};

// The message text for a file error, with the file name in place of "%1". A failure of the reading
// or writing itself, and a file or folder that refuses access, names the file and the system's reason
// (e.g. "No space left on device", "Read-only file system") when one is given, rather than a cause
// that guesses ("Hardware error" for a full disk). The dialog layer shows it as a warning.
QString ReportFileException(const TFileError& error, const QString& systemReason = QString());

// The message for a file written through `file` at `path` that could not be saved: the file error with
// the system's reason and, when the earlier file was written over in place and the copy broke off, a
// second line that tells the user it is now incomplete.
QString WrittenFileFailure(const pelmora::TAtomicFile& file, const QString& path);

// What the failed operation wanted of the file.
enum class TFileAccess { Reading, Writing };

// The cause of a failed Qt file operation on the given path. A file that does not open for reading
// may be missing; one that does not open for writing is made anew, so its folder refused it.
int FileErrorCause(QFileDevice::FileError error, const QString& path, TFileAccess access);

}  // namespace movrel
