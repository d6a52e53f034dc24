#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora {

// The files of a handheld field computer, reached through a folder: the device mounted on this
// machine, or any folder the user chose. Paths are relative to the folder, with "/" (a "\" counts as
// "/"), and are matched ignoring case as the handheld's own file system does. A path never leaves the
// folder: ".." parts, control characters and links that point outside are refused.
class TDeviceFolder
{
public:
    explicit TDeviceFolder(const QString& root);

    bool IsUsable() const;  // the folder is set and exists
    QString Root() const { return mRoot; }

    // The existing file or folder that `path` names, or nothing when it does not exist or is refused.
    std::optional<QString> Resolve(const QString& path) const;

    // Copies a file of the device to a file of this machine. The old file is replaced only by a whole
    // copy; false with `error` (which file and the system's reason) when it cannot.
    bool CopyFrom(const QString& path, const QString& target, QString* error = nullptr) const;
    // Copies a file of this machine into an existing folder of the device as `name`, replacing whole a
    // file of that name (matched ignoring case); false with `error` when it cannot.
    bool CopyTo(const QString& source, const QString& folder, const QString& name, QString* error = nullptr) const;
    // The names of the files in a folder of the device; empty when the folder does not exist.
    QStringList Files(const QString& folder) const;
    bool Remove(const QString& path, QString* error = nullptr) const;

    // A name that may stand for one file of the device: no "/" or "\", not "." or "..", no control characters.
    static bool IsPlainFileName(const QString& name);

private:
    QString mRoot;
};

}  // namespace pelmora
