/*
 * Asks before an existing export file is overwritten, then saves the whole text at once and
 * reports the outcome to the user.
 */
#include "exchange/ExportFileSave.h"

#include "exchange/ExportFileTexts.h"
#include "platform/AtomicSave.h"
#include "platform/Notifier.h"
#include "platform/Question.h"

#include <QFileInfo>

namespace pelmora {

bool MayReplaceExportFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    // The question shows the file name and the existing-file text on separate lines, then a blank
    // line before the replace question.
    return AskYesNo(ExportFileText(kTextReplaceCaption), fileName + QLatin1Char('\r')
                                                             + ExportFileText(kTextExistsAfterName)
                                                             + QStringLiteral("\r\r") + ExportFileText(kTextReplaceQuestion));
}

bool SaveExportFile(const QString& fileName, const std::string& contents)
{
    QString error;
    // The std::string bytes go into the file as they are, with no conversion of code page or line
    // ends.
    if (!SaveFileAtomically(fileName, QByteArray::fromStdString(contents), &error)) {
        // %1 is the file name and %2 the save error's own text.
        NotifyError(ExportFileText(kTextExportWriteFailed).arg(fileName, error));
        return false;
    }
    NotifyInformation(ExportFileText(kTextExportFinished));
    return true;
}

}  // namespace pelmora
