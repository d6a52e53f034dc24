/*
 * Turns Qt file errors into the companion's numbered causes, and those causes into the warnings
 * the user sees. FileErrorCause maps a QFileDevice error to a cause; a failed open is refined by
 * looking at the path itself. ReportFileException picks the text, and prefers the system's reason
 * for causes where that says more. WrittenFileFailure combines both for a failed atomic save and
 * adds a second line when the earlier file was left incomplete.
 */
#include "companion/FileError.h"

#include "platform/AtomicSave.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace movrel {
namespace {

// Message texts by cause; index 0 stands for "no cause".
constexpr std::array<const char*, 15> kCauseTexts = {
    nullptr,
    "Generic file error",
    "File %1 not found",
    "%1 : Bad path",
    "Too many open files",
    "%1 : Acces denied",
    "%1 : Invalid file",
    "Can't remove current directory",
    "Directory full",
    "Bad seek",
    "Hardware error",
    "Sharing violation",
    "Lock violation",
    "Disk full",
    "End of file",
};

// Used for cause 0 and for any cause outside 1 to 14.
constexpr const char* kUnknownCauseText = "Unknown error : call gates";
constexpr const char* kIncompleteTargetText =
    "The earlier file %1 was partly overwritten before the writing failed: it is now incomplete.";

// The order of the checks decides the cause. An empty path or a missing folder is a bad path, and
// a folder given as the file is invalid. Only a missing file opened for reading can be not found,
// and only when its folder is readable; otherwise the cause is access denied.
int OpenErrorCause(const QString& path, TFileAccess access)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.absoluteDir().exists())
        return kFileErrorBadPath;
    if (info.isDir())
        return kFileErrorInvalidFile;
    if (!info.exists() && access == TFileAccess::Reading)
        return info.dir().isReadable() ? kFileErrorNotFound : kFileErrorAccessDenied;
    return kFileErrorAccessDenied;
}

// Causes where the system's own words say more than ours: those found while the data moved, and a
// refused access (a folder without write permission, a read-only medium, no room for a new file).
bool CauseTheSystemExplains(int cause)
{
    return cause == kFileErrorGeneric || cause == kFileErrorHardIO || cause == kFileErrorDiskFull ||
           cause == kFileErrorBadSeek || cause == kFileErrorEndOfFile || cause == kFileErrorAccessDenied;
}

}  // namespace

QString ReportFileException(const TFileError& error, const QString& systemReason)
{
    if (CauseTheSystemExplains(error.Cause) && !systemReason.isEmpty())
        return QStringLiteral("%1 : %2").arg(error.FileName, systemReason);
    // This bound keeps the array from being indexed out of range: cause 0, negative causes and 15
    // or more all give the unknown text.
    const bool known = error.Cause > kFileErrorNone && error.Cause < int(kCauseTexts.size());
    if (!known)
        return QString::fromLatin1(kUnknownCauseText);
    QString text = QString::fromLatin1(kCauseTexts[std::size_t(error.Cause)]);
    return text.replace(QLatin1String("%1"), error.FileName);
}

QString WrittenFileFailure(const pelmora::TAtomicFile& file, const QString& path)
{
    int cause = FileErrorCause(file.Error(), path, TFileAccess::Writing);
    // A failed save whose Qt error maps to no cause still reports a generic failure, so the user
    // never sees the unknown-cause text for it.
    if (cause == kFileErrorNone)
        cause = kFileErrorGeneric;
    QString text = ReportFileException({cause, path}, file.ErrorString());
    if (file.TargetLeftIncomplete())
        text += QLatin1Char('\n') + QString::fromLatin1(kIncompleteTargetText).arg(path);
    return text;
}

int FileErrorCause(QFileDevice::FileError error, const QString& path, TFileAccess access)
{
    switch (error) {
    case QFileDevice::NoError: return kFileErrorNone;
    case QFileDevice::OpenError: return OpenErrorCause(path, access);
    case QFileDevice::PermissionsError: return kFileErrorAccessDenied;
    case QFileDevice::ResourceError: return kFileErrorDiskFull;
    case QFileDevice::PositionError: return kFileErrorBadSeek;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return kFileErrorHardIO;
    default: return kFileErrorGeneric;
    }
}

}  // namespace movrel
