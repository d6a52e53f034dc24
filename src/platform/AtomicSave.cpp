#include "platform/AtomicSave.h"

#include <QSaveFile>

namespace pelmora {

bool SaveFileAtomically(const QString& fileName, const QByteArray& contents, QString* error)
{
    QSaveFile file(fileName);
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    if (!saved && error)
        *error = file.errorString();
    return saved;
}

}  // namespace pelmora
