/*
 * Runs a Pregeo export in a fixed order: check the settings, build the measurement file from the
 * field book, ask before replacing an existing file, and save it atomically. Pregeo's archive is
 * updated only after a successful save. Warnings about what was left out follow the archive
 * notices, and the done notice comes last. Each refusal is shown as an error and returns the
 * default Refused status.
 */
#include "exchange/PregeoExport.h"

#include "exchange/PregeoArchive.h"
#include "exchange/PregeoMessages.h"
#include "exchange/PregeoWriter.h"
#include "model/AppContext.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "platform/AtomicSave.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/Question.h"

#include <QFileInfo>

namespace pelmora {
namespace {

// The names arrive in the code page; each is converted and the results are joined with ", ".
QString JoinNames(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << FromCodePage(name);
    return list.join(QStringLiteral(", "));
}

// Shows only the first problem as an error and returns false. An invalid date is reported before
// any field holding "|" or a line break, and all such fields are listed together in one message.
bool AcceptedSettings(const TPregeoExportSettings& settings)
{
    if (!settings.PresentationDate.isValid()) {
        NotifyError(PregeoText(kTextBadDate));
        return false;
    }
    const QStringList fields = FieldsWithSeparators(settings);
    if (!fields.isEmpty()) {
        NotifyError(PregeoText(kTextFieldsWithSeparators).arg(fields.join(QStringLiteral(", "))));
        return false;
    }
    return true;
}

// A missing file needs no question. Otherwise the question is the file name, the exists text on
// the next line, a blank line, and then the overwrite question, with '\r' as the line break.
bool MayWrite(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    return AskYesNo(PregeoText(kTextOverwriteCaption), fileName + QLatin1Char('\r') + PregeoText(kTextFileExists)
                                                           + QStringLiteral("\r\r") + PregeoText(kTextOverwrite));
}

// One warning per kind of omission, each shown only when there is something to report. Counted
// texts get the count, so one station or one row takes the singular wording, and the same count
// fills %1.
void ReportLeftOut(const TPregeoLeftOut& leftOut)
{
    if (!leftOut.Stations.empty())
        NotifyWarning(PregeoText(kTextStationsLeftOut, static_cast<std::int64_t>(leftOut.Stations.size()))
                          .arg(leftOut.Stations.size())
                          .arg(JoinNames(leftOut.Stations))
                          .arg(leftOut.StationRows));
    if (leftOut.RowsWithoutHeight > 0)
        NotifyWarning(PregeoText(kTextRowsWithoutHeight, leftOut.RowsWithoutHeight).arg(leftOut.RowsWithoutHeight));
    if (!leftOut.CleanedNames.empty())
        NotifyWarning(PregeoText(kTextNamesCleaned).arg(JoinNames(leftOut.CleanedNames)));
    if (!leftOut.RowsWithoutStation.empty())
        NotifyWarning(PregeoText(kTextRowsWithoutStation, static_cast<std::int64_t>(leftOut.RowsWithoutStation.size()))
                          .arg(leftOut.RowsWithoutStation.size())
                          .arg(PregeoRowList(leftOut.RowsWithoutStation)));
}

// Without preferences there is no Pregeo folder to look in, so the archive is skipped. Updated and
// NoFolder outcomes stay silent, and the other two only warn, so a failing archive never turns a
// written export into a failure.
void UpdateArchive(const TPregeoExportSettings& settings)
{
    if (!App().ProgPref)
        return;
    const TArchiveOutcome outcome = UpdatePregeoArchive(FromCodePage(App().ProgPref->PregeoPath.View()), settings);
    if (outcome.Status == TArchiveStatus::NotRecords)
        NotifyWarning(PregeoText(kTextArchiveNotRecords).arg(outcome.FileName));
    else if (outcome.Status == TArchiveStatus::Failed)
        NotifyWarning(PregeoText(kTextArchiveFailed).arg(outcome.FileName, outcome.Error));
}

}  // namespace

TPregeoExportResult ExportPregeo(const TPregeoExportSettings& settings)
{
    TPregeoExportResult result;
    const QString fileName = settings.FileName.trimmed();
    if (!AcceptedSettings(settings))
        return result;
    static const TFieldBook kEmptyFieldBook;
    // Without a field book an empty one is used; it yields no measures and so leads to the
    // nothing-to-write path.
    const TPregeoFile file = BuildPregeoFile(settings, App().FieldBook ? *App().FieldBook : kEmptyFieldBook);
    // A file of the header records alone is no survey for Pregeo: an earlier file and the archive stay.
    if (file.Measures == 0) {
        // Left-out rows are reported even here, since they may be why no measure remained.
        ReportLeftOut(file.LeftOut);
        NotifyError(PregeoText(kTextNothingToWrite).arg(fileName));
        return result;
    }
    if (!MayWrite(fileName)) {
        result.Status = TPregeoExportStatus::Declined;
        return result;
    }

    QString error;
    // The existing file is replaced only when the whole save succeeds; on failure, the error text
    // from SaveFileAtomically fills %2.
    if (!SaveFileAtomically(fileName, QByteArray::fromStdString(file.Contents), &error)) {
        NotifyError(PregeoText(kTextWriteFailed).arg(fileName, error));
        result.Status = TPregeoExportStatus::Failed;
        return result;
    }
    result.Status = TPregeoExportStatus::Written;
    result.FileName = fileName;
    // Runs only after the file is on disk, so the archive never records an export that was not
    // written.
    UpdateArchive(settings);
    ReportLeftOut(file.LeftOut);
    NotifyInformation(PregeoText(kTextExportDone));
    return result;
}

}  // namespace pelmora
