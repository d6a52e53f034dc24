#include "platform/PrivateTempFile.h"

#include <QDir>

namespace pelmora {
namespace {

constexpr int kUniqueLength = 6;  // the X's of the folder's template

}  // namespace

TPrivateTempFile::TPrivateTempFile(const QString& prefix, const QString& suffix)
    : mFolder(QDir::tempPath() + QStringLiteral("/pelmora-XXXXXX"))
{
    if (mFolder.isValid())
        mFileName = mFolder.filePath(prefix + mFolder.path().right(kUniqueLength) + suffix);
}

}  // namespace pelmora
