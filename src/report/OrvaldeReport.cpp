/*
 * Builds a banded listing: OpenDefinition parses the definition and opens a spool file, and each
 * PrintBand then lays out the current band's items in printer dots at the running cursor
 * (mCurrentX, mCurrentY) and appends them to the current spool page. StartSpoolPage decides which
 * finished pages belong to the chosen range and collects them in mJobPages. EndReport then either
 * draws them on the printer or PDF through PaintPages, or commits the plain-text, HTML or RTF file
 * that was streamed through a TAtomicFile as the pages were finished. Spool and output failures, a
 * closed preview and the progress dialog's Abort all set the shared mAborted flag, which makes
 * EndReport leave no job and no file. OpenDefinition must precede BeginReport, and a finished
 * printer or file run closes the definition again.
 */
#include "report/OrvaldeReport.h"

#include "model/Angles.h"
#include "model/OvxFiles.h"
#include "model/ZRUtils.h"
#include "platform/AtomicSave.h"
#include "platform/EventPump.h"
#include "platform/Notifier.h"
#include "report/ChosenPrinter.h"
#include "report/DialogOutputChooser.h"
#include "report/FieldText.h"
#include "report/HtmlTableWriter.h"
#include "report/ItemPlacement.h"
#include "report/PdfFile.h"
#include "report/PlainTextPage.h"
#include "report/ReportFont.h"
#include "report/ReportRounding.h"
#include "report/RtfTableWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTime>

#include <algorithm>

namespace pelmora::report {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kPageNumberWidth = 4;  // page numbers are right-aligned in at least this many characters

// An empty string counts as blank too, because all_of is true on an empty range; only spaces
// count, so a tab makes the text non-blank.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool IsFileOutput(TOutputType type)
{
    // PDF is not a file output here: it is drawn through the printer path in PaintPages, not
    // streamed through the atomic file.
    return type == TOutputType::otFileAscii || type == TOutputType::otFileRTF || type == TOutputType::otFileHTML;
}

// The PDF writer made when the system has no printer, before a file is named for it.
bool IsPdfWriterWithoutFile(const QPrinter& printer)
{
    // Both names empty matches the fallback that Printer() makes when the system has no printer,
    // before ChooseOutput or PrintSpooledPages gives it a file name.
    return printer.outputFormat() == QPrinter::PdfFormat && printer.printerName().isEmpty() &&
           printer.outputFileName().isEmpty();
}

// The fonts of the definition's text items: the RTF output's font table.
std::vector<TFontSpec> DefinitionFonts(const TReportDefinition& definition)
{
    std::vector<TFontSpec> fonts;
    // Bands are walked in number order, skipping missing numbers; a font used by several items is
    // pushed once per item.
    for (int number = 1; number <= kBandCount; ++number)
        if (const TBand* band = definition.Band(number))
            for (const TBandItem& item : band->Items)
                if (const auto* text = std::get_if<TTextItem>(&item))
                    fonts.push_back({text->FontName, text->FontSize, text->Style});
    return fonts;
}

// The RTF document's paper: the printer's whole page; its margins: the report's (`setup`), each at
// least the border the printer cannot print on.
TYVPageSetup RtfPageSetup(const QPrinter& printer, TYVPageSetup setup)
{
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    setup.PaperWidth = RoundEven(paper.width());
    setup.PaperHeight = RoundEven(paper.height());
    // Example: a printable area starting 4.2 mm from the paper edge gives a border of 4, so a
    // report margin of 10 stays 10 and a margin of 0 becomes 4.
    setup.LeftMargin = std::max(setup.LeftMargin, RoundEven(page.left() - paper.left()));
    setup.TopMargin = std::max(setup.TopMargin, RoundEven(page.top() - paper.top()));
    setup.RightMargin = std::max(setup.RightMargin, RoundEven(paper.right() - page.right()));
    setup.BottomMargin = std::max(setup.BottomMargin, RoundEven(paper.bottom() - page.bottom()));
    // The orientation follows the paper's shape as reported, not a separate setting; square paper
    // counts as portrait.
    setup.Landscape = paper.width() > paper.height();
    return setup;
}

// The message of an output file that could not be saved, with the system's reason.
QString SaveFailedText(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Impossibile salvare il file \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}

}  // namespace

TOrvaldeReport::TOrvaldeReport() = default;

TOrvaldeReport::~TOrvaldeReport()
{
    // The preview goes before CloseFiles: it draws from the spool, which CloseFiles closes.
    mPreview.reset();
    CloseFiles();
}

void TOrvaldeReport::SetTopMargin(std::int32_t mm) { mTopMargin = std::max(0, mm); }
void TOrvaldeReport::SetLeftMargin(std::int32_t mm) { mLeftMargin = std::max(0, mm); }
void TOrvaldeReport::SetBottomMargin(std::int32_t mm) { mBottomMargin = std::max(0, mm); }
void TOrvaldeReport::SetRightMargin(std::int32_t mm) { mRightMargin = std::max(0, mm); }

void TOrvaldeReport::SetCallbacks(TTranslateFormProc translate, TReadTextGroupProc readGroup, int charset)
{
    mTranslate = translate;
    mReadGroup = readGroup;
    mCharset = charset;
    // The device measure is built for the charset, so it is dropped here and rebuilt by the next
    // ReadPrinterGeometry.
    mDeviceMeasure.reset();
}

void TOrvaldeReport::SetPrinter(std::unique_ptr<QPrinter> printer)
{
    mPrinter = std::move(printer);
}

QPrinter& TOrvaldeReport::Printer()
{
    if (!mPrinter) {
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // With no installed printer the runs fall back to a PDF writer on A4 paper, which needs a
        // file name before it can print.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            mPrinter->setOutputFormat(QPrinter::PdfFormat);
            mPrinter->setPageSize(QPageSize(QPageSize::A4));
        }
        ApplyChosenPrinter(*mPrinter);
    }
    return *mPrinter;
}

TOutputChooser& TOrvaldeReport::Chooser()
{
    if (!mChooser)
        mChooser = std::make_shared<TDialogOutputChooser>([this] { return DialogParent(); });
    return *mChooser;
}

const TTextMeasure& TOrvaldeReport::Measure() const
{
    // Plain-text output always measures with the character grid, even when a fixed measure was
    // given; other outputs use the fixed measure when set, else the printer's metrics.
    if (OutputType == TOutputType::otFileAscii)
        return *mPlainMeasure;
    return mFixedMeasure ? *mFixedMeasure : *mDeviceMeasure;
}

TSpoolMargins TOrvaldeReport::MarginDots() const
{
    // Example: a 10 mm top margin at 300 dpi is 10 × 11.81 = 118.1, so 118 dots.
    return {RoundEven(mTopMargin * mDotsPerMmY), RoundEven(mLeftMargin * mDotsPerMmX),
            RoundEven(mBottomMargin * mDotsPerMmY), RoundEven(mRightMargin * mDotsPerMmX)};
}

// ---- Definition and bands ----

bool TOrvaldeReport::OpenDefinition(const QString& fileName)
{
    // Reopening discards the previous definition, the spool, the loaded texts and any output file
    // not yet committed.
    CloseFiles();
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        NotifyError(QString::fromUtf8(kDefinitionOpenError) + fileName);
        return false;
    }
    // At most one byte more than kMaxDefinitionSize is read; the rest of a longer file is never
    // read.
    const QByteArray image = file.read(kMaxDefinitionSize + 1);
    QString reason;
    if (!TReportDefinition::Parse(image, mDefinition, reason)) {
        NotifyError(QStringLiteral("Il file di definizione della stampa è danneggiato: %1 (%2)").arg(fileName, reason));
        return false;
    }
    if (!mSpool.Open()) {
        NotifyError(QStringLiteral("Impossibile creare il file temporaneo della stampa."));
        // The parsed definition is dropped, so mDefinitionOpen stays false and BeginReport refuses
        // to run.
        mDefinition = TReportDefinition();
        return false;
    }
    mDefinitionOpen = true;
    // SetFooterBand, called after this, needs mDotsPerMmY to turn the footer's line step into a
    // reserve.
    ReadPrinterGeometry();
    return true;
}

void TOrvaldeReport::ReadPrinterGeometry()
{
    QPrinter& printer = Printer();
    // Example: 600 dpi gives 600 / 25.4 = 23.62 dots per mm.
    mDotsPerMmX = printer.logicalDpiX() / kMmPerInch;
    mDotsPerMmY = printer.logicalDpiY() / kMmPerInch;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    mPageWidth = Truncate(page.width());
    // The page is the printable area in device pixels, with the fraction dropped.
    mPageHeight = Truncate(page.height());
    // Both measures are rebuilt each time, so they follow the current printer and orientation.
    mDeviceMeasure = MakeDeviceMeasure(printer, mCharset);
    mPlainMeasure = std::make_unique<TPlainTextMeasure>(printer.logicalDpiX(), printer.logicalDpiY());
}

void TOrvaldeReport::SetFillerBand(int band)
{
    // Band() gives null for a number that does not exist, so such a number becomes kNoBand.
    mFillerBand = mDefinition.Band(band) ? band : kNoBand;
}

void TOrvaldeReport::SetFooterBand(int band)
{
    mFooterBand = mDefinition.Band(band) ? band : kNoBand;
    ComputeFooterReserve();
}

void TOrvaldeReport::ComputeFooterReserve()
{
    const TBand* footer = mDefinition.Band(mFooterBand);
    // The reserve is the footer's line step plus 4 mm. Example: a 5 mm step at 23.62 dots per mm
    // is 9 × 23.62 = 212.6, so 213 dots; with no footer it is 0.
    mFooterReserve = footer ? RoundEven((footer->LineStep + 4) * mDotsPerMmY) : 0;
}

void TOrvaldeReport::LoadTexts()
{
    mTexts.clear();
    // Texts are read only when a group is named and a reader was set; otherwise no "#NNNN" text is
    // translated.
    if (TxgIndex > 0 && mReadGroup) {
        std::int32_t count = 0;
        mReadGroup(TxgIndex, count, mTexts);
    }
}

bool TOrvaldeReport::BeginReport(int orientationBand)
{
    if (!mDefinitionOpen)
        return false;
    LoadTexts();
    // The spool starts a fresh run with zero margins before the output choice; it is begun again
    // further down with the margins in dots once the geometry is known.
    mSpool.BeginRun({});
    // A cancelled choice returns false with mRunning still false; the preview needs no choice.
    if (OutputType != TOutputType::otPreview && !ChooseOutput())
        return false;
    if (OutputType == TOutputType::otPreview) {
        mFirstPage = 1;
        // The preview always gets every page.
        mLastPage = kNoPageLimit;
    }

    QPrinter& printer = Printer();
    // Portrait is tried first; landscape only when the orientation band is wider than the portrait
    // page. Example: a 280 mm band at 23.62 dots per mm is 6614 dots, wider than a portrait page
    // of about 4900 dots.
    printer.setPageOrientation(QPageLayout::Portrait);
    ReadPrinterGeometry();
    const TBand* band = mDefinition.Band(orientationBand);
    const std::int32_t bandWidth = band ? RoundEven(band->Width * mDotsPerMmY) : 0;
    if (mPageWidth < bandWidth) {
        printer.setPageOrientation(QPageLayout::Landscape);
        ReadPrinterGeometry();
    }
    // The printer may have changed in the print dialog: the reserve follows its resolution.
    ComputeFooterReserve();
    // Only the preview draws with the X/Y dot ratio; the printer draws at 1.
    mAspect = OutputType == TOutputType::otPreview && mDotsPerMmY > 0 ? mDotsPerMmX / mDotsPerMmY : 1.0;

    if (OutputType == TOutputType::otPreview) {
        // The preview is made once and kept across runs until the destructor.
        if (!mPreview && mPreviewFactory)
            mPreview = mPreviewFactory(*this);
        if (mPreview)
            mPreview->BeginRun(mTitle, mAspect);
    }
    mSpool.BeginRun(MarginDots());
    // Every per-run flag is cleared here, so an abort or failure of the previous run does not
    // carry over.
    mRePaging = false;
    mAborted = false;
    mRangeEnd = false;
    mJobBegun = false;
    mJobPages.clear();
    mSkipNextBand = false;
    mSpoolFailureShown = false;
    // Starting page 1 begins the output job when the range starts at page 1.
    StartSpoolPage();
    mRunning = true;
    return true;
}

void TOrvaldeReport::SelectBand(int number)
{
    const TBand* band = mDefinition.Band(number);
    if (!band)
        return;
    // Offsets add to the cursor instead of setting it; X is reset only by StartSpoolPage.
    mCurrentX += RoundEven(band->OffsetX * mDotsPerMmX);
    mCurrentY += RoundEven(band->OffsetY * mDotsPerMmY);
    mLineStep = RoundEven(band->LineStep * mDotsPerMmY);
    // A width of 0 keeps the previous band width. Example: with mBandWidth 188, width 0 gives 188
    // + 2 − 2 = 188, and a width of 190 gives 188.
    const double width = band->Width == 0 ? mBandWidth + 2.0 : band->Width;
    mBandWidth = RoundEven(width - 2);
    mCurrentBand = number;
    if (mTableRows)
        mTableRows->BandSelected(mBandWidth + 2.0);
}

bool TOrvaldeReport::BandDoesNotFit(int lines) const
{
    const double needed = static_cast<double>(lines) * mLineStep + mFooterReserve;
    // Example: 3 lines of 118 dots plus a 213-dot reserve need 567 dots; with a page height of
    // 6900, a Y of 6100 and a 10 mm bottom margin at 11.81 dots per mm, 681.9 dots remain, so the
    // band fits.
    return needed > mPageHeight - mCurrentY - mBottomMargin * mDotsPerMmY;
}

void TOrvaldeReport::PrintBand()
{
    if (mSkipNextBand) {
        // The skip consumes exactly one band, and its fields are still cleared so they cannot leak
        // into the next one.
        mSkipNextBand = false;
        mFields.clear();
        return;
    }
    if (mDefinitionOpen) {
        if (const TBand* band = mDefinition.Band(mCurrentBand)) {
            PrintItems(*band);
            if (mTableRows) {
                mTableRows->EndBand();
                // Passing 0 only flushes the table text; plain text is written at page breaks,
                // when a finished page number is known.
                WriteFileOutput(0);
            }
            // The cursor moves down one line step after the items are placed.
            mCurrentY += mLineStep;
        }
    }
    mFields.clear();
    // Checked after every band, so a spool write failure stops the run before more is laid out.
    SpoolFailed();
    const bool pageBandFollows = FormFeed || OutputType == TOutputType::otPrinter ||
                                 OutputType == TOutputType::otPreview || OutputType == TOutputType::otFilePDF;
    // After the footer the page band is printed too when pages are really broken; the kPageBand
    // check keeps the nested PrintBand from selecting the page band again.
    if (mCurrentBand == mFooterBand && mFooterBand != kPageBand && pageBandFollows && mDefinition.Band(kPageBand)) {
        SelectBand(kPageBand);
        PrintBand();
    }
}

void TOrvaldeReport::PrintItems(const TBand& band)
{
    for (const TBandItem& item : band.Items) {
        PumpEvents();  // Abort, the preview and repainting stay live
        if (const auto* text = std::get_if<TTextItem>(&item))
            PrintTextItem(*text);
        else
            mSpool.Append(PlaceLine(std::get<TLineItem>(item), {mDotsPerMmX, mDotsPerMmY, mCurrentX, mCurrentY}));
    }
}

void TOrvaldeReport::PrintTextItem(const TTextItem& item)
{
    const std::string text = ItemText(item);
    TTextItem placed = item;
    if (item.Kind == TTextKind::SubProjectName && PrintSubProjectName)
        placed.X = mBandWidth - item.Width;  // right-aligned to the band less 2 mm
    if (mTableRows)
        AddTableCell(placed, text);
    if (text.empty())
        return;
    const TPlacementFrame frame{mDotsPerMmX, mDotsPerMmY, mCurrentX, mCurrentY};
    if (item.Kind == TTextKind::Bitmap) {
        mSpool.Append(PlaceBitmap(item, text, frame));
        return;
    }
    // The placed copy carries the right-aligned X; bitmaps keep the definition's position.
    mSpool.Append(PlaceText(placed, text, frame, Measure()));
}

// Every text item is a cell of the HTML and RTF tables, an empty one too: the columns stay in place.
void TOrvaldeReport::AddTableCell(const TTextItem& item, const std::string& text)
{
    TTableCell cell;
    cell.X = item.X;
    cell.Width = item.Width;
    cell.Font = {item.FontName, item.FontSize, item.Style};
    if (item.Kind != TTextKind::Bitmap)
        cell.Text = FitCellText(text, item.Width * mDotsPerMmX, cell.Font, Measure());
    cell.Colour = item.Colour;
    cell.Borders = item.Borders;
    cell.Alignment = item.Alignment;
    // The item's Y picks the table row the cell joins.
    mTableRows->Add(item.Y, std::move(cell));
}

// Only the definition's own text is translated: a field value that begins with "#" prints as it is.
std::string TOrvaldeReport::ItemText(const TTextItem& item) const
{
    std::string text = item.Text;
    // Translation runs on the definition text first; a field value then replaces it whole,
    // untranslated and cut to kMaxTextLength characters.
    if (TxgIndex > 0 && !IsBlank(text))
        text = TranslateText(text);
    // Slot 0, a slot never set, or an empty value keeps the definition text.
    if (item.Slot > 0 && static_cast<std::size_t>(item.Slot) <= mFields.size()) {
        const std::string& value = mFields[static_cast<std::size_t>(item.Slot - 1)];
        if (!value.empty())
            text = value.substr(0, kMaxTextLength);
    }
    const QLocale locale = GetLanguageLocale();  // the date in the language of the program's texts
    switch (item.Kind) {
    case TTextKind::PageNumber:
        // Example: on page 7 the number is "   7".
        return text + PageNumberText();
    case TTextKind::Time:
        return PrintTime ? text + EncodeReportText(locale.toString(QTime::currentTime(), QLocale::LongFormat), mCharset)
                         : std::string();
    case TTextKind::Date:
        return PrintDate ? text + EncodeReportText(locale.toString(QDate::currentDate(), QLocale::ShortFormat), mCharset)
                         : std::string();
    case TTextKind::ProjectName:
        // The project names replace the definition text instead of following it.
        return PrintProjectName ? ProjectName : text;
    case TTextKind::SubProjectName:
        return PrintSubProjectName ? SubProjectName : text;
    case TTextKind::Plain:
    case TTextKind::Bitmap:
        break;
    }
    return text;
}

std::string TOrvaldeReport::PageNumberText() const
{
    const std::string number = std::to_string(mSpool.PageCount());
    // The number is the spool's current page, padded with blanks to kPageNumberWidth characters.
    return Blanks(kPageNumberWidth - static_cast<int>(number.size())) + number;
}

std::string TOrvaldeReport::TranslateText(const std::string& text) const
{
    if (text.empty() || text[0] != '#')
        return text;
    int error = 0;
    // Up to four characters after "#" are read as the number. Example: "#0012" picks mTexts[11],
    // and the whole text is replaced by it.
    const std::int32_t number = StrToIntSafe(std::string_view(text).substr(1, 4), error);
    // A bad or out-of-range number leaves the text unchanged.
    if (error != 0 || number < 1 || static_cast<std::size_t>(number) > mTexts.size())
        return text;
    return mTexts[static_cast<std::size_t>(number - 1)];
}

// ---- Field slots ----

void TOrvaldeReport::SetField(int slot, std::string_view text)
{
    if (slot < 1 || slot > kMaxFieldSlot)
        return;
    // The vector grows to the slot; the slots in between stay empty, which ItemText treats as
    // unset.
    if (mFields.size() < static_cast<std::size_t>(slot))
        mFields.resize(static_cast<std::size_t>(slot));
    mFields[static_cast<std::size_t>(slot - 1)] = std::string(text);
}

void TOrvaldeReport::SetFieldInt(int slot, std::int32_t value)
{
    SetField(slot, std::to_string(value));
}

void TOrvaldeReport::SetFieldFloat(int slot, int precision, int decimals, double value)
{
    // The separator comes from the default locale and is encoded in the report charset.
    const QString separator = QLocale().decimalPoint();
    SetField(slot, FixedFieldText(RoundDecimals(decimals, value), precision, decimals,
                                  EncodeReportText(separator, mCharset)));
}

// ---- Pages and output ----

bool TOrvaldeReport::StartSpoolPage()
{
    mRangeEnd = false;
    bool result = true;
    // After StartPage the page count is the number of the new page.
    mSpool.StartPage();
    SpoolFailed();
    const int page = mSpool.PageCount();
    if (OutputType == TOutputType::otPreview) {
        if (mPreview)
            mPreview->PageStarted(page);
    } else {
        // Pages before the range are spooled but not output; the file output is opened only here.
        if (page == mFirstPage)
            BeginOutputJob();
        const int finished = page - 1;
        // Example with range 3 to 5: starting page 4 records page 3; starting page 6 finds
        // finished page 5, not below the last page, so it is not recorded here but ends the range,
        // and EndReport adds page 5.
        if (finished >= mFirstPage && page > 1 && finished < mLastPage) {
            mJobPages.push_back(finished);
            if (IsFileOutput(OutputType))
                FilePageBreak(finished);
            if (mProgress)
                mProgress->SetNumberPage(finished);
            CheckAbort();
        }
        if (finished >= mLastPage) {
            mRangeEnd = true;
            result = false;
        }
    }
    // Every page, the preview's too, starts at the margins.
    mCurrentY = RoundEven(mTopMargin * mDotsPerMmY);
    mCurrentX = RoundEven(mLeftMargin * mDotsPerMmX);
    return result;
}

bool TOrvaldeReport::AbortPressed() const
{
    // Pending events are let through first, so a click on Abort is seen.
    PumpEvents();
    return mProgress && mProgress->IsAbort();
}

void TOrvaldeReport::CheckAbort()
{
    // Once set, mAborted stays set until the next BeginReport.
    if (AbortPressed())
        mAborted = true;
}

void TOrvaldeReport::BeginOutputJob()
{
    mJobBegun = true;
    mJobPages.clear();
    if (IsFileOutput(OutputType))
        OpenFileOutput();
    if (!mProgressFactory)
        return;
    // Without a factory there is no dialog, so the run cannot be aborted.
    mProgress = mProgressFactory();
    if (mProgress) {
        const QPrinter& printer = Printer();
        // File outputs show the chosen file; the printer and PDF show the printer's output file
        // name.
        const QString fileName = IsFileOutput(OutputType) ? mOutputFile : printer.outputFileName();
        mProgress->Show(fileName, printer.printerName(), mTitle);
    }
}

// The file is written as the report grows, through an atomic save committed when the run ends.
void TOrvaldeReport::OpenFileOutput()
{
    // The previous run's table writers are dropped before the new file is opened.
    mTableRows.reset();
    mTableDocument.reset();
    mOutput = std::make_unique<TAtomicFile>(mOutputFile);
    if (!mOutput->Open()) {
        // OutputFailed shows the reason and sets mAborted, so EndReport commits nothing.
        OutputFailed();
        return;
    }
    // Plain text gets no table document: it is written page by page from the spool.
    if (OutputType == TOutputType::otFileHTML) {
        mTableDocument = std::make_unique<TZRHtml>(mTitle, mCharset);
    } else if (OutputType == TOutputType::otFileRTF) {
        // Only the margins are filled in here; RtfPageSetup adds the paper and the printer's
        // borders.
        TYVPageSetup margins;
        margins.LeftMargin = mLeftMargin;
        margins.RightMargin = mRightMargin;
        margins.TopMargin = mTopMargin;
        margins.BottomMargin = mBottomMargin;
        mTableDocument =
            std::make_unique<TZRRtf>(RtfPageSetup(Printer(), margins), DefinitionFonts(mDefinition), mCharset);
    }
    if (mTableDocument)
        mTableRows = std::make_unique<TTableRowBuilder>(*mTableDocument);
}

// Without page breaks the file runs on: the header that the next page repeats is left out.
void TOrvaldeReport::FilePageBreak(int finishedPage)
{
    // The table document is told whether the break is a real page break.
    if (mTableDocument)
        mTableDocument->PageBreak(FormFeed);
    WriteFileOutput(finishedPage);
    if (!FormFeed)
        mSkipNextBand = true;
}

// What the output has ready goes to its file: the text the table document wrote, or a finished page
// of the plain text.
void TOrvaldeReport::WriteFileOutput(int finishedPage)
{
    // Nothing more is written once the file has failed.
    if (!mOutput || mOutput->Failed())
        return;
    if (mTableDocument)
        mOutput->Write(mTableDocument->TakeText());
    else if (finishedPage > 0)
        mOutput->Write(PlainTextOfPage(mSpool.ReadPage(finishedPage), mPlainMeasure->CharacterWidth()));
    OutputFailed();
}

bool TOrvaldeReport::OutputFailed()
{
    if (!mOutput || !mOutput->Failed())
        return false;
    // The message shows only for the first failure, and not after an abort; later failures stay
    // silent.
    if (!mAborted)
        NotifyError(SaveFailedText(mOutputFile, mOutput->ErrorString()));
    mAborted = true;
    return true;
}

bool TOrvaldeReport::SpoolFailed()
{
    if (!mSpool.Failed())
        return false;
    if (!mSpoolFailureShown)
        NotifyError(QStringLiteral("Impossibile scrivere il file temporaneo della stampa \"%1\": %2. La stampa è stata "
                                   "interrotta.")
                        .arg(QDir::toNativeSeparators(mSpool.FileName()), mSpool.ErrorString()));
    mSpoolFailureShown = true;
    mAborted = true;
    return true;
}

void TOrvaldeReport::FillLastPage()
{
    // No filler after the range ended, without both flags, or without a filler band.
    if (mRangeEnd || !AutoLastFoot || !FillReport || mFillerBand == kNoBand)
        return;
    SelectBand(mFillerBand);
    // The zero-step guard matters: a band with no line step never moves Y, so the loop would not
    // end.
    while (mLineStep > 0 && !BandDoesNotFit(1))
        PrintBand();
}

void TOrvaldeReport::EndReport()
{
    FillLastPage();
    // The footer comes after the filler rows, in the space the reserve kept free.
    if (mFooterBand != kNoBand) {
        SelectBand(mFooterBand);
        PrintBand();
    }
    mSpool.WriteHeader();
    SpoolFailed();
    if (OutputType == TOutputType::otPreview) {
        if (mPreview)
            mPreview->EndRun(mAborted);
    } else {
        // When the range ended, the current page lies beyond it. Example: with range 3 to 5 and
        // page 6 started, the last page is 5.
        const int last = mRangeEnd ? mSpool.PageCount() - 1 : mSpool.PageCount();
        // No page is added after an abort, or when the job never began because the range starts
        // after the last page.
        if (!mAborted && mJobBegun && last >= mFirstPage && last <= mLastPage) {
            mJobPages.push_back(last);
            if (mProgress)
                mProgress->SetNumberPage(last);
            CheckAbort();
        }
        FinishOutputJob();
        mProgress.reset();
        mPrinter.reset();  // the next run starts again from the printer the user chose, or the default
        // The definition is closed too, so the next printer or file run needs OpenDefinition
        // again; a preview run keeps it open, and the preview draws from the spool.
        CloseFiles();
    }
    mRunning = false;
}

void TOrvaldeReport::FinishOutputJob()
{
    if (mAborted)
        return;  // no job was begun on the printer: nothing to abandon
    // Example: asking for pages 10 to 12 of an 8-page report begins no job.
    if (!mJobBegun || mJobPages.empty()) {
        NotifyWarning(QStringLiteral("Nessuna pagina da stampare nell'intervallo scelto."));
        return;
    }
    if (IsFileOutput(OutputType))
        CommitFileOutput(mJobPages.back());
    else
        PaintPages(mJobPages, false);
    mJobPages.clear();
}

void TOrvaldeReport::CommitFileOutput(int lastPage)
{
    if (mTableDocument)
        mTableDocument->Finish();
    WriteFileOutput(lastPage);
    // A failed run is not committed; CloseFiles then drops the uncommitted file.
    if (SpoolFailed() || OutputFailed())
        return;
    mOutput->Commit();
    // A failed commit is reported like any other write failure.
    OutputFailed();
}

bool TOrvaldeReport::PaintPages(const std::vector<int>& pages, bool showNumbers)
{
    QPrinter& printer = Printer();
    printer.setDocName(mTitle);
    // A PDF file is written beside its target and takes its place only when whole.
    std::unique_ptr<TPdfFile> pdf;
    if (TPdfFile::WritesAFile(printer)) {
        pdf = std::make_unique<TPdfFile>();
        if (!pdf->Open(printer)) {
            NotifyError(SaveFailedText(pdf->FileName(), pdf->ErrorString()));
            return false;
        }
    }
    // Pages go to the TPdfFile's device when it writes a file, otherwise to the printer itself.
    QPagedPaintDevice& device = pdf ? pdf->Device() : static_cast<QPagedPaintDevice&>(printer);
    const QString target = pdf ? QDir::toNativeSeparators(pdf->FileName()) : printer.printerName();
    QPainter painter;
    if (!painter.begin(&device)) {
        NotifyError(QStringLiteral("Impossibile avviare la stampa su %1.").arg(target));
        return false;
    }
    // The printer draws at scale 1 with aspect 1.
    const TRenderOptions options{1.0, 1.0, 1.0, mCharset, OnLoadBitmap};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (mProgress && showNumbers)
            mProgress->SetNumberPage(pages[i]);
        // Abort is checked before every page, the first one included.
        if (AbortPressed()) {
            if (!pdf)
                printer.abort();  // the print system discards the job where it can
            painter.end();
            return false;  // an abandoned PDF file is thrown away, an earlier one stays
        }
        // New pages are started only between pages, so no blank page is added at the end.
        if (i > 0)
            device.newPage();
        RenderPageWith(painter, pages[i], options);
    }
    if (!painter.end()) {
        NotifyError(QStringLiteral("La stampa su %1 non è stata completata.").arg(target));
        return false;
    }
    if (pdf && !pdf->Commit()) {
        NotifyError(SaveFailedText(pdf->FileName(), pdf->ErrorString()));
        return false;
    }
    return true;
}

bool TOrvaldeReport::ChooseOutput()
{
    // The spool's page count is offered to the print dialog.
    const int count = mSpool.PageCount();
    if (OutputType == TOutputType::otPrinter) {
        TPageRangeChoice range;
        if (!Chooser().ChoosePrinter(Printer(), range, count))
            return false;
        return ApplyPageRange(range);
    }
    QString fileName;
    if (!Chooser().ChooseFile(OutputType, fileName))
        return false;
    mOutputFile = fileName;
    if (OutputType == TOutputType::otFilePDF) {
        // PDF goes through the printer path, with the chosen file as its output.
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(fileName);
    }
    // File outputs always take every page.
    return ApplyPageRange({});
}

bool TOrvaldeReport::ApplyPageRange(const TPageRangeChoice& range)
{
    const int count = mSpool.PageCount();
    if (range.AllPages) {
        mFirstPage = 1;
        // With no pages counted yet, the range has no upper limit.
        mLastPage = count > 0 ? count : kNoPageLimit;
        return true;
    }
    // Example: from 5 to 3 gives pages 5 to 5; from 0 to 0 gives 1 to 1; with 4 pages spooled, an
    // end of 9 becomes 4.
    mFirstPage = std::max(1, range.FromPage);
    mLastPage = std::max(range.ToPage, mFirstPage);
    if (count > 0 && count < mLastPage)
        mLastPage = count;
    return true;
}

void TOrvaldeReport::RenderPage(QPainter& painter, int page, double fontScale, double scale) const
{
    // The preview passes its zoom; the aspect is the one BeginReport set.
    RenderPageWith(painter, page, {fontScale, scale, mAspect, mCharset, OnLoadBitmap});
}

void TOrvaldeReport::RenderPageWith(QPainter& painter, int page, const TRenderOptions& options) const
{
    // Pages outside 1 to the page count draw nothing.
    if (page < 1 || page > mSpool.PageCount())
        return;
    RenderRecords(painter, mSpool.ReadPage(page), options);
}

void TOrvaldeReport::PrintSpooledPages()
{
    const int count = mSpool.PageCount();
    if (count < 1)
        return;
    QPrinter& printer = Printer();
    // The fallback PDF writer still needs a file; cancelling the file dialog prints nothing.
    if (IsPdfWriterWithoutFile(printer)) {
        QString fileName;
        if (!Chooser().ChooseFile(TOutputType::otFilePDF, fileName))
            return;
        printer.setOutputFileName(fileName);
    }
    mProgress = mProgressFactory ? mProgressFactory() : nullptr;
    if (mProgress)
        mProgress->Show(printer.outputFileName(), printer.printerName(), mTitle);
    if (!AbortPressed()) {
        // Every spooled page, 1 to count, is drawn.
        std::vector<int> pages(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            pages[static_cast<std::size_t>(i)] = i + 1;
        PaintPages(pages, true);
    }
    mProgress.reset();
}

void TOrvaldeReport::PreviewClosed()
{
    // Closing the preview aborts the run, so a later StartSpoolPage or EndReport knows it was
    // cancelled.
    mAborted = true;
    mPreviewActive = false;
}

void TOrvaldeReport::CloseFiles()
{
    mDefinitionOpen = false;
    mDefinition = TReportDefinition();
    mSpool.Close();
    mTexts.clear();
    mTableRows.reset();
    mTableDocument.reset();
    // Dropping the atomic file without Commit leaves any earlier file of that name untouched.
    mOutput.reset();  // a file not committed is thrown away
}

}  // namespace pelmora::report
