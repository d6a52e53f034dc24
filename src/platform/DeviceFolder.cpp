/*
 * Maps relative handheld paths onto a local folder and copies, lists and removes files there.
 * Resolve splits a path into parts and walks them one folder at a time with a case-insensitive
 * match. It then refuses the result unless its canonical path is the root or lies under it.
 * CopyFrom, CopyTo, Files and Remove all go through Resolve first, and copies go through
 * CopyFileAtomically, so a target is replaced only by a whole file.
 */
#include "platform/DeviceFolder.h"

#include "platform/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pelmora {
namespace {

bool HasControlCharacter(const QString& text)
{
    // Codes 0 to 31 and 127 count as control characters.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

// The parts of a relative path; nothing when one of them may not be used.
std::optional<QStringList> PathParts(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (HasControlCharacter(path))
        return std::nullopt;
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For example "a//./b/" becomes the parts a and b; a path of only separators and dots leaves
    // no parts and is refused.
    parts.removeAll(QStringLiteral("."));
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return std::nullopt;
    return parts;
}

// The entry of `folder` named `name`: the exact name first, else the first that matches ignoring case.
std::optional<QString> MatchEntry(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return folder.filePath(name);
    // Hidden and system entries are searched too; when several entries differ only in case, the
    // first in listing order wins.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return std::nullopt;
}

}  // namespace

TDeviceFolder::TDeviceFolder(const QString& root)
    : mRoot(root)
{
}

bool TDeviceFolder::IsUsable() const
{
    return !mRoot.isEmpty() && QFileInfo(mRoot).isDir();
}

std::optional<QString> TDeviceFolder::Resolve(const QString& path) const
{
    const std::optional<QStringList> parts = PathParts(path);
    if (!IsUsable() || !parts)
        return std::nullopt;
    QString current = mRoot;
    for (const QString& part : *parts) {
        const std::optional<QString> entry = MatchEntry(QDir(current), part);
        if (!entry)
            return std::nullopt;
        current = *entry;
    }
    // A link inside the device may not lead out of it.
    const QString root = QFileInfo(mRoot).canonicalFilePath();
    const QString found = QFileInfo(current).canonicalFilePath();
    // Comparing against root plus '/' keeps a sibling such as /media/dev2 from passing as inside
    // /media/dev. An empty canonical path, as from a dangling link, is refused.
    if (found.isEmpty() || !(found == root || found.startsWith(root + QLatin1Char('/'))))
        return std::nullopt;
    return current;
}

bool TDeviceFolder::CopyFrom(const QString& path, const QString& target, QString* error) const
{
    const std::optional<QString> source = Resolve(path);
    if (!source || !QFileInfo(*source).isFile()) {
        if (error)
            *error = QStringLiteral("il file \"%1\" non esiste nel palmare").arg(path);
        return false;
    }
    return CopyFileAtomically(*source, target, error);
}

bool TDeviceFolder::CopyTo(const QString& source, const QString& folder, const QString& name, QString* error) const
{
    const std::optional<QString> target = Resolve(folder);
    if (!target || !QFileInfo(*target).isDir() || !IsPlainFileName(name)) {
        if (error)
            *error = QStringLiteral("la cartella \"%1\" non esiste nel palmare").arg(folder);
        return false;
    }
    // An existing file is replaced where it lies, unless it is a link that leads out of the device.
    const std::optional<QString> existing = Resolve(folder + QLatin1Char('/') + name);
    // A name that matches an entry but does not resolve, such as a link leading outside, is
    // refused rather than having a new file written beside it.
    if (!existing && MatchEntry(QDir(*target), name)) {
        if (error)
            *error = QStringLiteral("\"%1\" nel palmare non è un file che si possa sostituire").arg(name);
        return false;
    }
    // When nothing matched, the file is made under the exact name given.
    const QString file = existing.value_or(QDir(*target).filePath(name));
    QString reason;
    if (!CopyFileAtomically(source, file, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

QStringList TDeviceFolder::Files(const QString& folder) const
{
    const std::optional<QString> found = Resolve(folder);
    if (!found || !QFileInfo(*found).isDir())
        return {};
    return QDir(*found).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

bool TDeviceFolder::Remove(const QString& path, QString* error) const
{
    const std::optional<QString> found = Resolve(path);
    // The QFile is built even when nothing resolved, so its errorString can be read below; remove
    // runs only after both checks pass.
    QFile file(found.value_or(QString()));
    if (!found || !QFileInfo(*found).isFile() || !file.remove()) {
        if (error)
            *error = found ? file.errorString() : QStringLiteral("il file \"%1\" non esiste nel palmare").arg(path);
        return false;
    }
    return true;
}

bool TDeviceFolder::IsPlainFileName(const QString& name)
{
    // Only empty names, dot names, separators and control characters are refused; every other
    // character passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !HasControlCharacter(name);
}

}  // namespace pelmora
