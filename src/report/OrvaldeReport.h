#pragma once

// The report component: prints a tabular listing from the report definition "Pelmora.OVP".
//
// The caller opens a definition, chooses the filler and footer bands, then per row selects a band,
// fills numbered field slots and prints the band. Every item is laid out in printer dots and appended
// to the spool file; pages go from there to the printer, a PDF file or the preview. The file outputs
// write a plain-text listing (the spooled texts on lines of characters), an HTML page or an RTF
// document (the bands' items as table cells, TZRHtml and TZRRtf).
//
// Calling order: properties and hooks, OpenDefinition, SetFillerBand, SetFooterBand; per run
// BeginReport, SelectBand / SetField... / PrintBand per band, BandDoesNotFit before each row, footer +
// StartSpoolPage at each page break, EndReport; finally CloseFiles.
//
// Printer jobs are never abandoned half-way: the pages of a run are drawn on the printer (or the PDF
// file) only when the run ends normally; an Abort or a cancelled preview leaves no job and no file,
// and an Abort while the pages are being drawn abandons the job. A PDF file is written beside the
// chosen file and takes its place only when every byte reached the disk (TPdfFile): a full disk or an
// Abort leaves an earlier file of that name as it was, and the failure is told with its reason.
// The file outputs go to their file as the run grows, through one atomic file that takes the place
// of the chosen file only when the run ends normally. A spool or output file that cannot be written
// (a full disk or temporary folder) stops the run with a message: no incomplete page is printed and
// no half file is left.

#include "model/FormTranslation.h"
#include "platform/AtomicSave.h"
#include "report/FileTable.h"
#include "report/PageRenderer.h"
#include "report/ReportDefinition.h"
#include "report/ReportHooks.h"
#include "report/SpoolFile.h"
#include "report/TextMeasure.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPrinter;

namespace pelmora::report {

inline constexpr std::int32_t kNoPageLimit = 2147483647;
inline constexpr int kMaxFieldSlot = 1000;

// The message shown when the definition cannot be opened; the file name follows it.
inline constexpr char kDefinitionOpenError[] = "Impossibile aprire il file di definizione della stampa: ";

class TOrvaldeReport
{
public:
    TOrvaldeReport();
    ~TOrvaldeReport();
    TOrvaldeReport(const TOrvaldeReport&) = delete;
    TOrvaldeReport& operator=(const TOrvaldeReport&) = delete;

    // ---- Properties ----
    bool AutoLastFoot = true;   // lets the filler band complete the last page
    bool FillReport = false;    // complete the listing with filler rows to the end of the last page
    bool FormFeed = false;      // page breaks in the file outputs: repeated header and band 1 on every page
    bool PrintDate = false;
    bool PrintTime = false;
    bool PrintProjectName = false;
    bool PrintSubProjectName = false;
    TOutputType OutputType = TOutputType::otPrinter;
    std::int32_t TxgIndex = 0;  // message group of the definition's "#NNNN" texts; 0 = no translation
    TBitmapLoader OnLoadBitmap;
    std::string ProjectName;     // 8-bit texts of the project-name items
    std::string SubProjectName;

    QString Title() const { return mTitle; }
    void SetTitle(const QString& title) { mTitle = title; }
    // Margins in mm; a negative value is stored as 0.
    std::int32_t TopMargin() const { return mTopMargin; }
    std::int32_t LeftMargin() const { return mLeftMargin; }
    std::int32_t BottomMargin() const { return mBottomMargin; }
    std::int32_t RightMargin() const { return mRightMargin; }
    void SetTopMargin(std::int32_t mm);
    void SetLeftMargin(std::int32_t mm);
    void SetBottomMargin(std::int32_t mm);
    void SetRightMargin(std::int32_t mm);
    bool PreviewActive() const { return mPreviewActive; }
    bool RePaging() const { return mRePaging; }

    // ---- Hooks ----
    // The form translator and text-group reader (ChangeWord, ReadTextGroup) and the font charset.
    void SetCallbacks(TTranslateFormProc translate, TReadTextGroupProc readGroup, int charset);
    TTranslateFormProc Translator() const { return mTranslate; }
    TReadTextGroupProc TextGroupReader() const { return mReadGroup; }
    int Charset() const { return mCharset; }
    // The print and save dialogs; by default Qt's print dialog and a file dialog.
    void SetOutputChooser(std::shared_ptr<TOutputChooser> chooser) { mChooser = std::move(chooser); }
    // The window the dialogs of a run belong to (the print and save dialogs and the progress dialog):
    // the window that started the report, and the preview while there is one. The dialogs stand over
    // it and take its input; without one they belong to no window.
    void SetDialogParent(QWidget* parent) { mDialogParent = parent; }
    QWidget* DialogParent() const { return mDialogParent; }
    // The progress dialog of a print job; none by default (no Abort).
    void SetProgressFactory(TProgressFactory factory) { mProgressFactory = std::move(factory); }
    // The preview form, made at the first preview run.
    void SetPreviewFactory(TPreviewFactory factory) { mPreviewFactory = std::move(factory); }
    // How texts are measured for the layout; by default the printer's font metrics.
    void SetTextMeasure(std::shared_ptr<TTextMeasure> measure) { mFixedMeasure = std::move(measure); }
    // The printer of the runs: the system's default printer, or a PDF writer when there is none.
    // Made on first use; the print dialog changes it.
    QPrinter& Printer();
    // Replaces the printer of the runs (tests give one that records the job).
    void SetPrinter(std::unique_ptr<QPrinter> printer);
    // The file the last output choice named (plain text, RTF, HTML or PDF).
    QString OutputFileName() const { return mOutputFile; }

    // ---- Definition and bands ----
    // Reads the definition and creates the spool file. A missing or damaged file shows a message and
    // gives false.
    bool OpenDefinition(const QString& fileName);
    // -999, a number outside 1 to 1000 or a band that does not exist sets "none".
    void SetFillerBand(int band);
    void SetFooterBand(int band);
    int FillerBand() const { return mFillerBand; }
    int FooterBand() const { return mFooterBand; }

    // Starts a run. Band `orientationBand` (0 = none) decides the orientation: landscape when the page
    // is narrower than the band. False when the user cancelled the output choice.
    bool BeginReport(int orientationBand);
    // Bands outside 1 to 1000 and bands that do not exist are ignored: the current band stays.
    void SelectBand(int band);
    void PrintBand();
    // True when `lines` lines of the current band and the footer reserve do not fit below the current y.
    bool BandDoesNotFit(int lines) const;
    // Ends the current page and starts the next; false when no further page is wanted.
    bool StartSpoolPage();
    void FillLastPage();
    void EndReport();
    bool IsAborted() const { return mAborted; }
    // Closes the definition, deletes the spool file, forgets the loaded texts.
    void CloseFiles();

    // ---- Field slots (1-based; slots outside 1 to 1000 are ignored); all are cleared by PrintBand ----
    void SetField(int slot, std::string_view text);
    void SetFieldInt(int slot, std::int32_t value);
    // Value rounded half away from zero to `decimals` places, fixed notation with at most `precision`
    // significant digits, with the user's decimal separator.
    void SetFieldFloat(int slot, int precision, int decimals, double value);
    const std::vector<std::string>& Fields() const { return mFields; }

    // The whole text of group TxgIndex that a definition text "#NNNN..." names; other texts unchanged.
    std::string TranslateText(const std::string& text) const;

    // ---- Output ----
    // Asks for the printer and page range (or the output file); called by BeginReport.
    bool ChooseOutput();
    // Draws spooled page `page` on a painter; FontScale and Scale are 1 on the printer, the preview's zoom
    // otherwise. Pages beyond the page count draw nothing.
    void RenderPage(QPainter& painter, int page, double fontScale, double scale) const;
    // Prints every spooled page on the current printer (the preview's Print button).
    void PrintSpooledPages();

    // ---- Layout state, for the preview and the tests ----
    int PageCount() const { return mSpool.PageCount(); }
    std::vector<TSpoolRecord> PageRecords(int page) const { return mSpool.ReadPage(page); }
    int FirstPage() const { return mFirstPage; }
    int LastPage() const { return mLastPage; }
    double DotsPerMmX() const { return mDotsPerMmX; }
    double DotsPerMmY() const { return mDotsPerMmY; }
    double Aspect() const { return mAspect; }
    std::int32_t PageHeight() const { return mPageHeight; }
    std::int32_t CurrentX() const { return mCurrentX; }
    std::int32_t CurrentY() const { return mCurrentY; }
    std::int32_t FooterReserve() const { return mFooterReserve; }
    int CurrentBand() const { return mCurrentBand; }
    std::int32_t CurrentBandWidth() const { return mBandWidth; }
    TSpoolMargins MarginDots() const;
    bool Running() const { return mRunning; }

    // ---- Called by the preview form ----
    void PreviewShown() { mPreviewActive = true; }
    void PreviewClosed();
    void RequestRePaging() { mRePaging = true; }
    TReportPreview* Preview() const { return mPreview.get(); }

private:

    void ReadPrinterGeometry();
    void ComputeFooterReserve();
    void LoadTexts();
    bool ApplyPageRange(const TPageRangeChoice& range);
    void PrintItems(const TBand& band);
    void PrintTextItem(const TTextItem& item);
    std::string ItemText(const TTextItem& item) const;
    std::string PageNumberText() const;
    void BeginOutputJob();
    void FinishOutputJob();
    void OpenFileOutput();
    void FilePageBreak(int finishedPage);
    void WriteFileOutput(int finishedPage);
    void CommitFileOutput(int lastPage);
    // An output file that cannot be written stops the run with a message (shown once).
    bool OutputFailed();
    void AddTableCell(const TTextItem& item, const std::string& text);
    // A spool file that cannot be written (a full temporary folder) stops the run with a message:
    // its pages would be incomplete.
    bool SpoolFailed();
    // Draws the pages on the printer; Abort between pages abandons the job. `showNumbers`: each page
    // number goes to the progress dialog first.
    bool PaintPages(const std::vector<int>& pages, bool showNumbers);
    void RenderPageWith(QPainter& painter, int page, const TRenderOptions& options) const;
    TOutputChooser& Chooser();
    const TTextMeasure& Measure() const;
    void CheckAbort();
    bool AbortPressed() const;  // the progress dialog's button, after letting pending events through

    TReportDefinition mDefinition;
    bool mDefinitionOpen = false;
    TSpoolFile mSpool;
    std::unique_ptr<QPrinter> mPrinter;
    std::shared_ptr<TTextMeasure> mFixedMeasure;
    std::unique_ptr<TTextMeasure> mDeviceMeasure;
    std::unique_ptr<TPlainTextMeasure> mPlainMeasure;  // the plain-text output's

    std::shared_ptr<TOutputChooser> mChooser;
    QPointer<QWidget> mDialogParent;
    TProgressFactory mProgressFactory;
    TPreviewFactory mPreviewFactory;
    std::unique_ptr<TReportPreview> mPreview;
    std::unique_ptr<TReportProgress> mProgress;
    TTranslateFormProc mTranslate = nullptr;
    TReadTextGroupProc mReadGroup = nullptr;
    int mCharset = 1;

    bool mAborted = false;
    bool mRangeEnd = false;
    bool mRePaging = false;
    bool mPreviewActive = false;
    bool mRunning = false;
    bool mJobBegun = false;
    std::vector<int> mJobPages;  // pages that go to the printer when the run ends normally
    bool mSkipNextBand = false;
    bool mSpoolFailureShown = false;  // the file outputs without page breaks skip the repeated header
    QString mOutputFile;
    std::unique_ptr<TTableDocument> mTableDocument;  // the HTML or RTF output
    std::unique_ptr<TTableRowBuilder> mTableRows;
    std::unique_ptr<TAtomicFile> mOutput;  // the file of the file outputs

    double mDotsPerMmX = 0;
    double mDotsPerMmY = 0;
    double mAspect = 1.0;
    int mCurrentBand = kNoBand;
    int mFillerBand = kNoBand;
    int mFooterBand = kNoBand;
    std::int32_t mCurrentX = 0;
    std::int32_t mCurrentY = 0;
    std::int32_t mFooterReserve = 0;
    std::int32_t mLineStep = 0;
    std::int32_t mBandWidth = 0;  // mm, the band's width less 2
    std::int32_t mPageHeight = 0;
    std::int32_t mPageWidth = 0;

    std::vector<std::string> mFields;
    QString mTitle;
    std::int32_t mFirstPage = 1;
    std::int32_t mLastPage = kNoPageLimit;
    std::int32_t mTopMargin = 0;
    std::int32_t mLeftMargin = 0;
    std::int32_t mBottomMargin = 0;
    std::int32_t mRightMargin = 0;
    std::vector<std::string> mTexts;  // group TxgIndex
};

}  // namespace pelmora::report
