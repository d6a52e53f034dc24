/*
 * Runs one table listing from start to end: finds the kind's bands, reads the listing texts, sets
 * up a report (title, callbacks, progress dialog, preview factory) and opens the definition file.
 * It then lays out the table, waits in a local event loop while the preview is open, and lays it
 * out again whenever the preview asks for new pages. A global counter, raised for the whole
 * PrintTable call, answers ReportRunning.
 */
#include "report/TablePrinting.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/FormTranslation.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "report/OrvaldeReport.h"
#include "report/PreviewForm.h"
#include "report/ReportAbortForm.h"
#include "report/ReportFont.h"
#include "report/TableReport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScopedValueRollback>

namespace pelmora::report {
namespace {

// This is a counter rather than a flag: QScopedValueRollback restores the previous value on exit,
// so nested calls keep it positive until the outermost call returns.
int gReportsRunning = 0;

// "Pelmora.OVP" in the program folder.
QString DefinitionFile()
{
    // The fallback appends the slash itself because the file name is joined to the folder
    // directly.
    const QString folder = App().CaddArea ? App().CaddArea->ProgramFolder
                                          : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return folder + QLatin1String(kProgramBaseName) + QLatin1String(".OVP");
}

void SetUpReport(TOrvaldeReport& report, const TTableBands& bands, bool preview, const std::vector<std::string>& texts)
{
    report.TxgIndex = kReportTextGroup;
    report.SetCallbacks(ChangeWord, ReadTextGroup, GetLanguageCharset());
    report.OutputType = preview ? TOutputType::otPreview : TOutputType::otPrinter;
    report.PrintDate = true;
    report.PrintTime = true;
    const std::size_t title = static_cast<std::size_t>(bands.TitleEntry);
    // A title entry beyond the read texts leaves the title empty.
    report.SetTitle(title < texts.size() ? DecodeReportText(texts[title], report.Charset()).trimmed() : QString());
    // The dialog is made only when the report asks for one; the translator is captured by value
    // and the report by reference.
    report.SetProgressFactory([&report, translate = report.Translator()]() -> std::unique_ptr<TReportProgress> {
        return std::make_unique<TfrmReportAbort>(translate, report.DialogParent());
    });
}

bool PreviewWaiting(const TOrvaldeReport& report)
{
    return !report.IsAborted() && report.PreviewActive() && !report.RePaging();
}

// The user works in the preview; the wait ends when it closes or asks for new pages (or the
// application quits).
void WaitForPreview(const TOrvaldeReport& report, TfrmPreview* preview)
{
    if (!preview || !PreviewWaiting(report))
        return;
    QEventLoop loop;
    QObject::connect(preview, &TfrmPreview::Closed, &loop, &QEventLoop::quit);
    QObject::connect(preview, &TfrmPreview::RePagingRequested, &loop, &QEventLoop::quit);
    // Ending on destruction keeps the loop from waiting forever on a preview that was deleted
    // without emitting Closed.
    QObject::connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

bool ReportRunning()
{
    return gReportsRunning > 0;
}

void PrintTable(int kind, bool preview, QWidget* owner, const TTablePrintHooks& hooks)
{
    const TTableBands* bands = TableBandsOf(kind);
    if (!bands || !App().ProgPref)
        return;
    const QScopedValueRollback running(gReportsRunning, gReportsRunning + 1);
    std::vector<std::string> texts;
    std::int32_t count = 0;
    ReadOvxTExt(kTableTextGroup, count, texts);

    TOrvaldeReport report;
    SetUpReport(report, *bands, preview, texts);
    report.SetDialogParent(owner);
    QPointer<TfrmPreview> previewForm;
    report.SetPreviewFactory([&](TOrvaldeReport& owned) -> std::unique_ptr<TReportPreview> {
        auto form = std::make_unique<TfrmPreview>(owned, owner);
        // The QPointer becomes null when the form is destroyed, so WaitForPreview then returns at
        // once.
        previewForm = form.get();
        if (hooks.PreviewMade)
            hooks.PreviewMade(*form);
        return form;
    });
    if (hooks.Configure)
        hooks.Configure(report);
    if (report.OpenDefinition(DefinitionFile())) {
        report.SetFillerBand(bands->Detail);
        report.SetFooterBand(bands->Footer);
        bool again = true;
        while (again) {
            // Each pass takes a fresh copy, so new pages show the table as it is when the repaging
            // begins.
            const TTableSnapshot rows = TTableSnapshot::Take(kind);
            if (!LayOutTable(report, kind, rows, texts, *App().ProgPref))
                break;
            WaitForPreview(report, previewForm);
            again = report.RePaging() && report.PreviewActive() && !report.IsAborted();
        }
    }
    // This runs on every path, including when the definition file fails to open.
    report.CloseFiles();
}

}  // namespace pelmora::report
