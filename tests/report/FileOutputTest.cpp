#include "ReportTestSupport.h"

#include "platform/AtomicSave.h"
#include "support/FullFileSystem.h"
#include "support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace pelmora::test {
namespace {

using namespace report;

constexpr int kPageBand = 1, kHeaderBand = 2, kDetailBand = 3, kFooterBand = 4;

TTextItem KindItem(const std::string& text, double x, TTextKind kind)
{
    TTextItem item = MakeText(text, x, 0, 40, 5);
    item.Kind = kind;
    return item;
}

// A page of 2970 dots holds the header (20 mm) and 26 rows of 10 mm above the footer's reserve.
TReportDefinition ListingDefinition()
{
    TReportDefinition definition;
    TBand page = MakeBand(10);
    page.Items.emplace_back(MakeText("PIEDIPAGINA", 0, 0, 40, 5));
    definition.SetBand(kPageBand, page);
    TBand header = MakeBand(20);
    header.Items.emplace_back(MakeText("TITOLO", 0, 0, 40, 5));
    header.Items.emplace_back(KindItem("PROGETTO", 50, TTextKind::ProjectName));
    header.Items.emplace_back(KindItem("SOTTOPROGETTO", 100, TTextKind::SubProjectName));
    header.Items.emplace_back(MakeLine(0, 6, 100, 0));
    definition.SetBand(kHeaderBand, header);
    TBand detail = MakeBand(10);
    detail.Items.emplace_back(MakeText("", 0, 0, 30, 5, 1));
    detail.Items.emplace_back(MakeText("", 40, 0, 60, 5, 2, TTextAlignment::Right));
    definition.SetBand(kDetailBand, detail);
    TBand footer = MakeBand(10);
    footer.Items.emplace_back(KindItem("Pagina", 60, TTextKind::PageNumber));
    definition.SetBand(kFooterBand, footer);
    return definition;
}

class FileOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        mChooser = std::make_shared<TScriptedChooser>();
        mChooser->PdfFile = mFolder.FilePath(QStringLiteral("elenco"));
        mDefinition = WriteDefinition(mFolder, ListingDefinition());
    }

    // Lays out `rows` rows ("riga N", "valore N") the way the table printing does.
    void Print(TOutputType type, int rows, bool formFeed = false)
    {
        TOrvaldeReport report;
        report.SetOutputChooser(mChooser);
        report.SetProgressFactory([this] { return std::make_unique<TScriptedProgress>(mAbortAtPage, nullptr); });
        UseFixedPrinter(report.Printer());
        report.OutputType = type;
        report.FormFeed = formFeed;
        report.PrintProjectName = true;
        report.ProjectName = "Cantiere Nord";
        report.SetTitle(QStringLiteral("Elenco"));
        ASSERT_TRUE(report.OpenDefinition(mDefinition));
        report.SetFillerBand(kDetailBand);
        report.SetFooterBand(kFooterBand);
        ASSERT_TRUE(report.BeginReport(0));
        const auto header = [&] {
            report.SelectBand(kHeaderBand);
            report.PrintBand();
            report.SelectBand(kDetailBand);
        };
        header();
        for (int i = 1; i <= rows && !report.IsAborted(); ++i) {
            if (report.BandDoesNotFit(1)) {
                report.SelectBand(kFooterBand);
                report.PrintBand();
                report.StartSpoolPage();
                header();
            }
            report.SetField(1, "riga " + std::to_string(i));
            report.SetField(2, "valore " + std::to_string(i));
            report.PrintBand();
        }
        mPages = report.PageCount();
        report.EndReport();
    }

    QString Output() const { return QString::fromLatin1(mFolder.Read(QStringLiteral("elenco"))); }

    TTempFolder mFolder;
    QString mDefinition;
    std::shared_ptr<TScriptedChooser> mChooser;
    int mAbortAtPage = 0;
    int mPages = 0;
};

const TOutputType kFileOutputs[] = {TOutputType::otFileAscii, TOutputType::otFileHTML, TOutputType::otFileRTF};

// Without page breaks a file runs on: the header once and no band 1; with them every page repeats
// both. Every row is written either way; the project-name switch prints the project's name.
TEST_F(FileOutput, PageBreaksFollowThePageSetUp)
{
    for (const TOutputType type : kFileOutputs) {
        for (const bool formFeed : {false, true}) {
            const std::string row = "output " + std::to_string(static_cast<int>(type)) + (formFeed ? ", page breaks" : "");
            Print(type, 60, formFeed);
            ASSERT_EQ(mPages, 3) << row;
            const QString text = Output();
            EXPECT_EQ(text.count(QStringLiteral("TITOLO")), formFeed ? 3 : 1) << row;
            EXPECT_EQ(text.count(QStringLiteral("PIEDIPAGINA")), formFeed ? 3 : 0) << row;
            EXPECT_EQ(text.count(QStringLiteral("Cantiere Nord")), formFeed ? 3 : 1) << row;
            EXPECT_EQ(text.count(QStringLiteral("SOTTOPROGETTO")), formFeed ? 3 : 1) << row << ": the switch is off";
            EXPECT_EQ(text.count(QStringLiteral("PROGETTO")), text.count(QStringLiteral("SOTTOPROGETTO")))
                << row << ": the project's name replaces the item's own text";
            for (int page = 1; page <= 3; ++page)
                EXPECT_TRUE(text.contains(QStringLiteral("Pagina   %1").arg(page))) << row << ", page " << page;
            for (int i = 1; i <= 60; ++i) {
                EXPECT_EQ(text.count(QStringLiteral("riga %1<").arg(i)) + text.count(QStringLiteral("riga %1 ").arg(i)) +
                              text.count(QStringLiteral("riga %1\\").arg(i)),
                          1)
                    << row << ", row " << i;
                EXPECT_TRUE(text.contains(QStringLiteral("valore %1").arg(i))) << row << ", row " << i;
            }
        }
    }
}

TEST_F(FileOutput, ThePlainTextPutsEachRowOnALine)
{
    Print(TOutputType::otFileAscii, 3);
    const QStringList lines = Output().split(QStringLiteral("\r\n"));
    // 17 dots a character ("Courier New" of 8 points at 254 dots per inch): the row's first text at
    // column 0 (10 dots from the edge), the right-aligned value from column 50 (855 dots).
    EXPECT_EQ(lines.value(1), QStringLiteral("riga 1") + QString(44, QLatin1Char(' ')) + QStringLiteral("valore 1"));
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("TITOLO")));
    EXPECT_EQ(lines.filter(QStringLiteral("riga")).size(), 3);
    EXPECT_EQ(lines.value(4), QString(35, QLatin1Char(' ')) + QStringLiteral("Pagina   1")) << "the footer, at 610 dots";
    EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with CR LF";
}

// Every output that writes a file: the file outputs and the PDF file.
const TOutputType kOutputsToFiles[] = {TOutputType::otFileAscii, TOutputType::otFileHTML, TOutputType::otFileRTF,
                                       TOutputType::otFilePDF};

// The outputs are saved whole through the atomic save: a full disk leaves the earlier file as it was,
// no temporary file beside it, and a message with the file's name and the system's reason. The disk is
// full from the start, or fills while the file is written (800 rows do not fit in 32 KB: the PDF
// takes about 70 KB, the plain text about 50 KB).
TEST_F(FileOutput, AFullDiskLeavesTheEarlierFile)
{
    TFullFileSystem disk(32);
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    mChooser->PdfFile = disk.FilePath(QStringLiteral("elenco"));
    for (const bool fullFromTheStart : {true, false}) {
        for (const TOutputType type : kOutputsToFiles) {
            const std::string row = "output " + std::to_string(static_cast<int>(type)) +
                                    (fullFromTheStart ? ", full disk" : ", disk filling up");
            ASSERT_TRUE(SaveFileAtomically(mChooser->PdfFile, "earlier contents"));
            if (fullFromTheStart)
                disk.Fill();
            TRecordingNotifier notices;
            Print(type, fullFromTheStart ? 200 : 800);
            disk.Free();
            QFile earlier(mChooser->PdfFile);
            ASSERT_TRUE(earlier.open(QIODevice::ReadOnly)) << row;
            EXPECT_EQ(earlier.readAll(), QByteArray("earlier contents")) << row;
            EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << row << ": no temporary file";
            ASSERT_EQ(notices.Count(TNoticeKind::Error), 1) << row;
            EXPECT_TRUE(notices.AnyContains(QStringLiteral("elenco"))) << row;
            EXPECT_TRUE(notices.AnyContains(QStringLiteral("No space left on device"))) << notices.Notices()[0].text.toStdString();
        }
    }
}

// An Abort during the layout writes nothing: the earlier file stays, no message.
TEST_F(FileOutput, AnAbortedOutputWritesNothing)
{
    mAbortAtPage = 2;
    for (const TOutputType type : kOutputsToFiles) {
        mFolder.Write(QStringLiteral("elenco"), "earlier contents");
        TRecordingNotifier notices;
        Print(type, 200);
        EXPECT_LT(mPages, 4) << static_cast<int>(type) << ": the layout stops at the next page";
        EXPECT_EQ(mFolder.Read(QStringLiteral("elenco")), QByteArray("earlier contents")) << static_cast<int>(type);
        EXPECT_TRUE(notices.Notices().empty()) << static_cast<int>(type);
    }
}

TEST_F(FileOutput, AFolderThatCannotHoldTheFileIsReported)
{
    mFolder.Write(QStringLiteral("cartella"), "a file, not a folder");
    mChooser->PdfFile = mFolder.FilePath(QStringLiteral("cartella/elenco"));
    for (const TOutputType type : kOutputsToFiles) {
        TRecordingNotifier notices;
        Print(type, 5);
        EXPECT_EQ(notices.Count(TNoticeKind::Error), 1) << static_cast<int>(type);
        EXPECT_TRUE(notices.AnyContains(QStringLiteral("elenco"))) << static_cast<int>(type);
        EXPECT_FALSE(QFile::exists(mChooser->PdfFile)) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace pelmora::test
