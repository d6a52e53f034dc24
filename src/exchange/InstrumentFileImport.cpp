#include "exchange/InstrumentFileImport.h"

#include "exchange/ImportMessages.h"
#include "exchange/RecorderImport.h"

#include <QFile>
#include <QFileInfo>

namespace pelmora {

bool ImportInstrumentFile(const QString& fileName, const TRecorderArray& recorders, bool clearFirst, int& measureCount,
                          int& pointCount, TRecordStoredEvent onRecord, const std::optional<TFormatKind>& kind)
{
    measureCount = 0;
    pointCount = 0;
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        NotifyImportFailed(fileName, file.errorString());
        return false;
    }
    file.close();
    return ImportRecorderFile(fileName, recorders, clearFirst, measureCount, pointCount, std::move(onRecord), kind);
}

}  // namespace pelmora
