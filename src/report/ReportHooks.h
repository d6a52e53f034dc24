#pragma once

// What the report component asks of the user interface: the choice of the output, the progress
// dialog with its Abort button, and the preview. The component knows them only through these
// interfaces; the widgets implement them, tests script them.

#include <QString>

#include <cstdint>

#include <functional>
#include <memory>

class QPrinter;

namespace pelmora::report {

class TOrvaldeReport;

enum class TOutputType : std::uint8_t { otPrinter = 0, otPreview = 1, otFileAscii = 2, otFileRTF = 3, otFileHTML = 4,
                                        otFilePDF = 5 };

// What the user chose in the print dialog; the component turns it into its page range.
struct TPageRangeChoice
{
    bool AllPages = true;
    int FromPage = 1;
    int ToPage = 0;
};

class TOutputChooser
{
public:
    virtual ~TOutputChooser() = default;
    // The print dialog: selects the printer (or a PDF file) on `printer` and the pages. `pageCount` is
    // the number of pages when known, else 0. False when the user cancelled.
    virtual bool ChoosePrinter(QPrinter& printer, TPageRangeChoice& range, int pageCount) = 0;
    // The save dialog of a file output (`type` says which); false when the user cancelled.
    virtual bool ChooseFile(TOutputType type, QString& fileName) = 0;
};

// The progress dialog of one print job ("Stampa pagina N di ... in corso", with Abort).
class TReportProgress
{
public:
    virtual ~TReportProgress() = default;
    // Shown without being modal. `fileName` is empty when the job goes to a printer.
    virtual void Show(const QString& fileName, const QString& printerName, const QString& title) = 0;
    virtual void SetNumberPage(int page) = 0;
    virtual bool IsAbort() const = 0;
};
using TProgressFactory = std::function<std::unique_ptr<TReportProgress>()>;

// The preview form, made by the first preview run and kept until the component goes.
class TReportPreview
{
public:
    virtual ~TReportPreview() = default;
    // A run begins: caption prefix + title, the aspect factor, the one-page view.
    virtual void BeginRun(const QString& title, double aspect) = 0;
    // Page `page` has been started (every page of the run): on page 2 repaint when showing, else show;
    // then the status line.
    virtual void PageStarted(int page) = 0;
    // The run is laid out: show unless `aborted` or already showing; enable Print.
    virtual void EndRun(bool aborted) = 0;
};
using TPreviewFactory = std::function<std::unique_ptr<TReportPreview>(TOrvaldeReport& report)>;

}  // namespace pelmora::report
