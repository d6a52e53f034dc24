/*
 * Maps a Pregeo path written the Windows way onto this machine's file system. Backslashes become
 * slashes, and a drive letter is taken to that drive under the Wine prefix's dosdevices folder.
 * Each part of the result is then matched against the real folder contents whatever its letter
 * case. PregeoDataFolder builds on this to propose where a measurement file goes, falling back to
 * the user's documents or home folder.
 */
#include "exchange/PregeoFolder.h"

#include "platform/DeviceFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace pelmora {
namespace {

// A letter then a colon at the start, as in "C:" or "c:"; "C" alone or ":x" does not count.
bool HasDriveLetter(const QString& path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// A Windows path is not case sensitive: each part that does not exist as written is looked up in
// its folder whatever its letter case. Parts that are not found stay as written.
QString ResolveLetterCase(const QString& path)
{
    // Walks the path one part at a time, so each lookup happens inside the folder already found;
    // empty parts from "//" are dropped.
    const bool endsWithSlash = path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString next = resolved + part;
        if (!QFileInfo::exists(next)) {
            // A QDir name filter without QDir::CaseSensitive matches ignoring case, so "dati"
            // finds "DATI". When several entries differ only in case, the first is taken. A
            // relative path is searched from the current folder.
            const QStringList matches = QDir(resolved.isEmpty() ? QStringLiteral(".") : resolved)
                                            .entryList({part}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
            if (!matches.isEmpty())
                next = resolved + matches.first();
        }
        resolved = next + QLatin1Char('/');
    }
    // Every part added a trailing slash; it is removed again unless the input ended with one, and
    // a lone "/" is kept.
    if (!endsWithSlash && resolved.size() > 1)
        resolved.chop(1);
    return resolved;
}

QString UserDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

QString EnvironmentWinePrefix()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("WINEPREFIX"));
}

QString NativePregeoPath(const QString& pregeoPath, const QString& winePrefix)
{
    QString path = pregeoPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (HasDriveLetter(path)) {
        // Example: "C:\PREGEO\" with no prefix becomes "<home>/.wine/dosdevices/c:/PREGEO/".
        // "C:PREGEO" gets its missing slash added and reaches the same folder.
        const QString prefix = winePrefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : winePrefix;
        const QString drive = path.left(2).toLower();
        QString rest = path.mid(2);
        if (!rest.startsWith(QLatin1Char('/')))
            rest.prepend(QLatin1Char('/'));
        path = prefix + QStringLiteral("/dosdevices/") + drive + rest;
    }
    return path.isEmpty() ? path : ResolveLetterCase(path);
}

QString PregeoDataFolder(const QString& pregeoPath, const QString& winePrefix)
{
    // A blank preference skips the lookup. "DATI" is resolved through TDeviceFolder and is used
    // only if it is a folder.
    const QString pregeoFolder = pregeoPath.trimmed().isEmpty() ? QString() : NativePregeoPath(pregeoPath, winePrefix);
    if (!pregeoFolder.isEmpty() && QFileInfo(pregeoFolder).isDir()) {
        const std::optional<QString> data = TDeviceFolder(pregeoFolder).Resolve(QStringLiteral("DATI"));
        if (data && QFileInfo(*data).isDir())
            return *data;
    }
    return UserDocumentsFolder();
}

}  // namespace pelmora
