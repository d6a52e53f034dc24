/*
 * Prints the built report definition and small test definitions to PDF files, a recording printer
 * and image painters, then checks the output. PrintCoordinates runs the same header, row and
 * footer loop as table printing, with a scripted output chooser that names the PDF file and page
 * range and a scripted progress that can abort at a page. Poppler's pdftotext and pdfinfo read the
 * written PDF back, and tests that need them skip when they are not installed. Other tests cover
 * the footer reserve after the printer changes, rendering a page onto an image, printing the
 * preview's spooled pages, a full temporary folder and abort during printing.
 */
#include "RecordingPrinter.h"
#include "ReportTestSupport.h"

#include "ovscompile/MessageSource.h"
#include "support/FullFileSystem.h"
#include "support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace pelmora::test {
namespace {

using namespace report;

const QString kCompiledFile = QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVP");

// The texts of group 190 as the message source gives them.
std::vector<std::string> Group190()
{
    // Read errors are collected but not checked; a source that fails to read gives an empty list
    // of texts.
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_SOURCE_DIR "/resources/messages/0190-report.txt"), entries,
                               errors);
    std::vector<std::string> texts;
    for (const ovs::TMessageEntry& entry : entries) {
        if (entry.Group != 190 || entry.Index < 1)
            continue;
        // Index 1 is the first element; the vector grows to the highest index seen, and any index
        // not in the source stays an empty string.
        texts.resize(std::max<std::size_t>(texts.size(), static_cast<std::size_t>(entry.Index)));
        texts[static_cast<std::size_t>(entry.Index - 1)] = entry.Text.toStdString();
    }
    return texts;
}

bool HasPageNumber(const QString& text, int page)
{
    // The \b word boundary keeps page 1 from matching inside "Pagina 12".
    return text.contains(QRegularExpression(QStringLiteral("Pagina\\s+%1\\b").arg(page)));
}

QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that runs over 30 seconds or exits with a non-zero code gives an empty string, so the
    // checks on its output fail instead of hanging.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool PopplerPresent()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

class PrintOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        mChooser = std::make_shared<TScriptedChooser>();
        // Every test writes to the same file in its own temporary folder, so a check for the
        // file's absence sees only this test's output.
        mChooser->PdfFile = mFolder.FilePath(QStringLiteral("stampa.pdf"));
    }

    // Prints the coordinate listing of `rows` rows through the built definition, like the table printing.
    void PrintCoordinates(int rows, TOutputType type = TOutputType::otPrinter)
    {
        SetReportTexts(Group190());
        TOrvaldeReport report;
        report.TxgIndex = 190;
        report.SetCallbacks(nullptr, ReadReportTexts, 1);
        report.SetOutputChooser(mChooser);
        // Every progress that is created aborts at mAbortAtPage (0 means no abort) and records the
        // pages it shows in mShownPages.
        report.SetProgressFactory([this] { return std::make_unique<TScriptedProgress>(mAbortAtPage, &mShownPages); });
        report.OutputType = type;
        report.SetTitle(QStringLiteral("Coordinate"));
        ASSERT_TRUE(report.OpenDefinition(kCompiledFile));
        report.SetFillerBand(11);
        report.SetFooterBand(12);
        // BeginReport shows the output dialog; when it fails, as when the dialog is cancelled,
        // nothing is laid out and mBegan stays false.
        mBegan = report.BeginReport(0);
        if (!mBegan)
            return;
        const auto header = [&] {
            report.SelectBand(10);
            report.SetField(4, "E");
            report.SetField(5, "N");
            report.PrintBand();
            report.SelectBand(11);
        };
        header();
        for (int i = 1; i <= rows && !report.IsAborted(); ++i) {
            if (report.BandDoesNotFit(1)) {
                report.SelectBand(12);
                report.PrintBand();
                if (!report.StartSpoolPage())
                    break;
                header();
            }
            report.SetFieldInt(6, i);
            report.SetField(7, "PT" + std::to_string(i));
            report.SetFieldFloat(9, 15, 3, 1000.0 + i);
            report.PrintBand();
        }
        // Taken before EndReport, so it counts the pages the loop laid out and not pages the end
        // might add.
        mPagesLaidOut = report.PageCount();
        report.EndReport();
        // Read after EndReport, so an abort during the end, such as a failed spool write, is seen
        // too.
        mAborted = report.IsAborted();
    }

    // Lays out three preview pages, each with the text "Anteprima", for the preview's Print.
    void SpoolThreePreviewPages(TOrvaldeReport& report)
    {
        TReportDefinition definition;
        TBand band = MakeBand(10, 10, 10);
        band.Items.emplace_back(MakeText("Anteprima", 0, 0, 50, 8));
        definition.SetBand(2, band);
        ASSERT_TRUE(report.OpenDefinition(WriteDefinition(mFolder, definition)));
        ASSERT_TRUE(report.BeginReport(0));
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                report.StartSpoolPage();
            report.SelectBand(2);
            report.PrintBand();
        }
        report.EndReport();
    }

    QString PdfText() const
    {
        return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), mChooser->PdfFile, QStringLiteral("-")});
    }
    QString PdfInfo() const { return RunTool(QStringLiteral("pdfinfo"), {mChooser->PdfFile}); }

    TTempFolder mFolder;
    std::shared_ptr<TScriptedChooser> mChooser;
    int mAbortAtPage = 0;
    std::vector<int> mShownPages;
    bool mBegan = false;
    int mPagesLaidOut = 0;
    bool mAborted = false;
};

TEST_F(PrintOutput, PrintsTheListingOnA4)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed (scripts/install-deps.sh --tests)";
    // The printer's own PDF file, and the PDF output replacing an earlier file.
    for (const TOutputType type : {TOutputType::otPrinter, TOutputType::otFilePDF}) {
        // Casts the output type to an int only to tell the two runs apart in failure messages.
        const int row = static_cast<int>(type);
        // The earlier contents must be replaced; the PDF page count and text checks would fail on
        // the old file.
        mFolder.Write(QStringLiteral("stampa.pdf"), "earlier contents");
        PrintCoordinates(70, type);
        const QString info = PdfInfo();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << row << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << row << info.toStdString();
        const QString text = PdfText();
        for (const char* expected : {"Elenco coordinate", "Punto", "Descrizione", "PT1 ", "PT70", "1070.000",
                                     "Pelmora - rilievi topografici"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << row << expected << "\n" << text.toStdString();
        EXPECT_TRUE(HasPageNumber(text, 1) && HasPageNumber(text, 2)) << row << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("#00"))) << row << ": every definition text is translated";
        // A single file left in the folder means the PDF was written in place and no temporary
        // file remains.
        EXPECT_EQ(QDir(mFolder.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << row << ": no temporary file";
    }
}

TEST_F(PrintOutput, PrintsOnlyThePageRange)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed";
    // About 55 rows a page: 250 rows make five pages; pages 2 and 3 are printed, page 4 stops the layout.
    mChooser->Range = {false, 2, 3};
    PrintCoordinates(250);
    // Page 4 is laid out and then ends the run, since no page after the range is wanted.
    EXPECT_EQ(mPagesLaidOut, 4);
    EXPECT_EQ(mShownPages, (std::vector<int>{2, 3}));
    const QString info = PdfInfo();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QString text = PdfText();
    EXPECT_TRUE(HasPageNumber(text, 2));
    EXPECT_TRUE(HasPageNumber(text, 3));
    EXPECT_FALSE(HasPageNumber(text, 1));
    EXPECT_FALSE(HasPageNumber(text, 4));
}

TEST_F(PrintOutput, NothingIsWrittenWhenNothingIsToBePrinted)
{
    const struct
    {
        const char* Row;
        TPageRangeChoice Range;
        bool Accept;
        int AbortAtPage;
        int Warnings;
    } rows[] = {
        {"range past the last page", {false, 7, 9}, true, 0, 1},
        {"aborted on page 2", {true, 1, 0}, true, 2, 0},
        {"aborted on the last page", {true, 1, 0}, true, 3, 0},
        {"dialog cancelled", {true, 1, 0}, false, 0, 0},
    };
    for (const auto& row : rows) {
        TRecordingNotifier notices;
        mChooser->Range = row.Range;
        mChooser->Accept = row.Accept;
        mAbortAtPage = row.AbortAtPage;
        PrintCoordinates(120);  // three pages
        EXPECT_EQ(mBegan, row.Accept) << row.Row;
        EXPECT_FALSE(QFile::exists(mChooser->PdfFile)) << row.Row;
        EXPECT_EQ(notices.Count(TNoticeKind::Warning), row.Warnings) << row.Row;
        EXPECT_EQ(notices.Count(TNoticeKind::Error), 0) << row.Row;
    }
}

TEST_F(PrintOutput, FooterReserveFollowsThePrinterChosenAtTheStart)
{
    TTempFolder folder;
    TReportDefinition definition;
    definition.SetBand(12, MakeBand(6));
    TOrvaldeReport report;
    report.SetOutputChooser(mChooser);
    QPrinter& printer = report.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(1200);  // the printer of the start: 1200 dots per inch
    ASSERT_TRUE(report.OpenDefinition(WriteDefinition(folder, definition)));
    report.SetFooterBand(12);
    // At 1200 dots per inch there are 47.24 dots a millimetre, and a 6 mm footer reserves 10 mm,
    // which is 472 dots.
    EXPECT_EQ(report.FooterReserve(), 472);  // R(10 mm x 47.24)
    ASSERT_TRUE(report.BeginReport(0));    // the dialog picks a printer of 254 dots per inch
    // BeginReport takes the printer the dialog picked; at 254 dots per inch that is 10 dots a
    // millimetre, so the reserve is recomputed to 100.
    EXPECT_EQ(report.FooterReserve(), 100);
    report.EndReport();
}

TEST_F(PrintOutput, RendersAPageOnAnyPainter)
{
    TReportDefinition definition;
    TBand band = MakeBand(10, 10, 10);
    band.Items.emplace_back(MakeLine(0, 0, 50, 0, 1));
    band.Items.emplace_back(MakeText("Prova", 0, 1, 50, 8));
    definition.SetBand(2, band);
    TOrvaldeReport report;
    PrepareFixedLayout(report);
    ASSERT_TRUE(report.OpenDefinition(WriteDefinition(mFolder, definition)));
    ASSERT_TRUE(report.BeginReport(0));
    report.SelectBand(2);
    report.PrintBand();
    report.StartSpoolPage();  // page 2 stays empty
    report.EndReport();
    const auto darkPixels = [&](int page) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // At a scale of 0.5 the page is drawn at half size, so the line and text near the top left
        // fall inside the 300 by 300 image.
        report.RenderPage(painter, page, 0.5, 0.5);
        painter.end();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkPixels(1), 100) << "the thick line and the text are drawn";
    EXPECT_EQ(darkPixels(2), 0) << "an empty page draws nothing";
    EXPECT_EQ(darkPixels(3), 0) << "a page beyond the count draws nothing";
}

TEST_F(PrintOutput, PrintsTheSpooledPagesOfThePreview)
{
    if (!PopplerPresent())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed";
    for (const int abortAtPage : {0, 1}) {
        TOrvaldeReport report;
        // The PDF writer has no file name, so PrintSpooledPages has the chooser supply one before
        // writing.
        PrepareFixedLayout(report);  // a PDF writer without a file: Print asks for one
        report.SetOutputChooser(mChooser);
        report.SetProgressFactory([abortAtPage] { return std::make_unique<TScriptedProgress>(abortAtPage, nullptr); });
        SpoolThreePreviewPages(report);
        report.PrintSpooledPages();
        // An abort on page 1 must leave no PDF; the next case then starts with no file.
        if (abortAtPage > 0) {
            EXPECT_FALSE(QFile::exists(mChooser->PdfFile)) << "an aborted print leaves no file";
            continue;
        }
        EXPECT_TRUE(PdfInfo().contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << PdfInfo().toStdString();
        EXPECT_EQ(PdfText().count(QStringLiteral("Anteprima")), 3);
        // Removed so the next case does not find this file.
        QFile::remove(mChooser->PdfFile);
    }
}

// A temporary folder that fills up: the spool file cannot grow, so the pages would be incomplete. The
// run stops with the system's reason; nothing is printed and no preview is shown.
TEST_F(PrintOutput, ASpoolFileThatCannotBeWrittenStopsTheRun)
{
    TFullFileSystem temporaryFolder;
    PELMORA_SKIP_WITHOUT_MOUNT(temporaryFolder);
    // Points the temporary folder at the full mount, so the spool file is created there and cannot
    // grow.
    const TScopedEnv temporary("TMPDIR", QFile::encodeName(temporaryFolder.Path()));
    for (const TOutputType type : {TOutputType::otPrinter, TOutputType::otPreview}) {
        temporaryFolder.Fill();
        TRecordingNotifier notices;
        PrintCoordinates(2000, type);
        // The mount is freed before the checks, so a failing ASSERT does not leave it full for the
        // next case.
        temporaryFolder.Free();
        ASSERT_TRUE(mBegan);
        EXPECT_TRUE(mAborted) << static_cast<int>(type);
        EXPECT_LT(mPagesLaidOut, 10) << static_cast<int>(type) << ": the layout stops at once";
        ASSERT_EQ(notices.Count(TNoticeKind::Error), 1) << static_cast<int>(type);
        EXPECT_TRUE(notices.AnyContains(QStringLiteral("temporaneo"))) << notices.Notices()[0].text.toStdString();
        EXPECT_TRUE(notices.AnyContains(QStringLiteral("No space left on device"))) << notices.Notices()[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(mChooser->PdfFile)) << static_cast<int>(type);
    }
}

// Abort pressed while the preview's pages go to a printer: no further page is drawn and the job is
// abandoned, so the print system discards it instead of printing what it got.
TEST_F(PrintOutput, AbortStopsThePreviewsPagesOnTheirWayToAPrinter)
{
    int textsOfThreePages = 0;
    for (const int abortAtPage : {0, 2}) {
        TOrvaldeReport report;
        PrepareFixedLayout(report);
        auto ownedPrinter = std::make_unique<TRecordingPrinter>();
        const TRecordingPrinter& printer = *ownedPrinter;
        // The report takes ownership of the printer; the const reference stays valid for the
        // checks as long as the report exists.
        report.SetPrinter(std::move(ownedPrinter));
        std::vector<int> shown;
        report.SetProgressFactory([&] { return std::make_unique<TScriptedProgress>(abortAtPage, &shown); });
        SpoolThreePreviewPages(report);
        report.PrintSpooledPages();
        if (abortAtPage == 0) {
            EXPECT_TRUE(printer.Ended());
            EXPECT_FALSE(printer.Abandoned());
            EXPECT_EQ(printer.PagesBegun(), 3);
            EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
            // The count from the full run is kept and compared with the aborted run below.
            textsOfThreePages = printer.TextsDrawn();
            EXPECT_GT(textsOfThreePages, 0);
            continue;
        }
        EXPECT_TRUE(printer.Abandoned());
        EXPECT_FALSE(printer.Ended()) << "the pages drawn before Abort are not printed";
        EXPECT_EQ(printer.PagesBegun(), 1);
        // Only page 1 was drawn, so its texts times three equal the texts of three identical
        // pages.
        EXPECT_EQ(printer.TextsDrawn() * 3, textsOfThreePages) << "page 2 is not drawn";
        EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    }
}

}  // namespace
}  // namespace pelmora::test
