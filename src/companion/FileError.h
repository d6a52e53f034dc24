#pragma once

#include <QFileDevice>
#include <QString>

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
// or writing itself names the file and the system's reason (e.g. "No space left on device") when
// one is given, rather than a cause that guesses ("Hardware error" for a full disk). The dialog
// layer shows it as a warning.
QString ReportFileException(const TFileError& error, const QString& systemReason = QString());

// The cause of a failed Qt file operation on the given path.
int FileErrorCause(QFileDevice::FileError error, const QString& path);

}  // namespace movrel
