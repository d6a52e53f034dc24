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

// The message text for a file error, with the file name in place of "%1".
// The dialog layer shows it as a warning.
QString ReportFileException(const TFileError& error);

// The cause of a failed Qt file operation on the given path.
int FileErrorCause(QFileDevice::FileError error, const QString& path);

}  // namespace movrel
