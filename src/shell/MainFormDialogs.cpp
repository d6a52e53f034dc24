/*
 * Builds the main window's own launchers: each of the fifteen fields of TMainFormDialogs gets a
 * lambda that forwards to the real dialog, wizard, report routine, about box, desktop service or
 * Pregeo starter. No field is left empty here. Tests can hand the window a different
 * TMainFormDialogs in place of the one this returns.
 */
#include "shell/MainFormDialogs.h"

#include "exchange/wizards/ExportWizard.h"
#include "exchange/wizards/ImportWizard.h"
#include "report/ChosenPrinter.h"
#include "report/TablePrinting.h"
#include "shell/AboutBox.h"
#include "shell/CalculationDialog.h"
#include "shell/PreferencesDialog.h"
#include "transfer/dialogs/DownloadDialog.h"
#include "transfer/dialogs/RecorderConfigDialog.h"
#include "transfer/dialogs/UploadDialog.h"

#include <QDesktopServices>
#include <QUrl>

namespace pelmora {

TMainFormDialogs ProgramDialogs()
{
    TMainFormDialogs dialogs;
    dialogs.RecorderConfig = [](QWidget* parent) { return ExecuteRecorderConfig(parent); };
    // The window's confirmReplace callback is passed straight through, so the download dialog asks
    // before a read replaces the tables' rows.
    dialogs.Download = [](QWidget* parent, const TConfirmReplace& confirmReplace) {
        return ExecuteDownload(parent, confirmReplace);
    };
    dialogs.Upload = [](QWidget* parent) { ExecuteUpload(parent); };
    dialogs.Calculation = [](QWidget* parent) { ExecuteCalculation(parent); };
    dialogs.AskComputeSurvey = [] { AskComputeSurvey(); };
    // resultKind and fileName are references, so the kind and file the wizard settles on reach the
    // caller's variables.
    dialogs.Import = [](QWidget* parent, int kind, int& resultKind, QString& fileName,
                        const TConfirmReplace& confirmReplace) {
        return ExecuteImport(parent, kind, resultKind, fileName, confirmReplace);
    };
    dialogs.Export = [](QWidget* parent, int kind, TExportMemory& memory) { return ExecuteExport(parent, kind, memory); };
    dialogs.Preferences = [](QWidget* parent) { return ExecutePreferences(parent); };
    dialogs.PrinterSetup = [](QWidget* parent) { report::RunPrinterSetup(parent); };
    dialogs.PrintTable = [](int kind, bool preview) { report::PrintTable(kind, preview); };
    dialogs.ReportRunning = [] { return report::ReportRunning(); };
    // The about box gets the fixed program name and the text from ProgramDescription.
    dialogs.About = [](QWidget* parent) { ShowAboutBox(parent, QStringLiteral("Pelmora"), ProgramDescription()); };
    // openUrl's result is returned, so the caller can tell when no handler opened the address.
    dialogs.OpenWebAddress = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    dialogs.StartPregeo = [](const TPregeoLaunch& launch) { return StartPregeoDetached(launch); };
    dialogs.AskBeforeLosingChanges = [](QWidget* parent, const TClosingQuestion& question) {
        return AskClosingQuestion(parent, question);
    };
    return dialogs;
}

}  // namespace pelmora
