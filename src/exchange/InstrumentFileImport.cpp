#include "exchange/InstrumentFileImport.h"

#include "exchange/ImportMessages.h"
#include "exchange/RecorderImport.h"
#include "platform/SystemReasonText.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace pelmora {
namespace {

// Why the file cannot be read, in the program's language: a file that is not there (removed, or on a
// device no longer mounted) or a folder gives no reason of its own.
QString UnreadableReason(const QString& fileName, const QFile& file)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return SystemReasonText(ENOENT);
    if (info.isDir())
        return SystemReasonText(EISDIR);
    return SystemReasonText(file.errorString());
}

}  // namespace

bool ImportInstrumentFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                          int& pointCount, TRecordStoredEvent onRecord, const std::optional<TFormatKind>& kind)
{
    measureCount = 0;
    pointCount = 0;
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        NotifyImportFailed(fileName, UnreadableReason(fileName, file));
        return false;
    }
    file.close();
    return ImportRecorderFile(fileName, recorders, clearFirst, measureCount, pointCount, std::move(onRecord), kind);
}

}  // namespace pelmora
