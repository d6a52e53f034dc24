#pragma once

// A temporary file only this user can reach: a folder made afresh (exclusively, readable by the user
// alone) in the system's temporary folder, and the file's name inside it. The folder and all in it
// are removed when the object ends, however the work that used it ended.

#include <QString>
#include <QTemporaryDir>

namespace pelmora {

class TPrivateTempFile
{
public:
    // The file is named `prefix`, a part unique to this folder and `suffix`; it is not created.
    TPrivateTempFile(const QString& prefix, const QString& suffix);
    ~TPrivateTempFile() = default;
    TPrivateTempFile(const TPrivateTempFile&) = delete;
    TPrivateTempFile& operator=(const TPrivateTempFile&) = delete;

    // False (with the system's reason) when the folder could not be made.
    bool IsValid() const { return mFolder.isValid(); }
    QString ErrorString() const { return mFolder.errorString(); }
    const QString& FileName() const { return mFileName; }

    // Removes the folder and the file now; true when nothing is left.
    bool Remove() { return mFolder.remove(); }

private:
    QTemporaryDir mFolder;
    QString mFileName;
};

}  // namespace pelmora
