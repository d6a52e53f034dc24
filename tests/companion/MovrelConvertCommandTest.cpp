/*
 * Exercises the view's Convert command from the prepared choice through to the written file. Two
 * test writers are registered under output types 3 and 6: one writes a kind-and-number line per
 * record, so the records each reader produced can be compared byte for byte, and the other always
 * fails with a disk-full report. ConvertChosen runs a conversion and returns its status. The tests
 * then read the notices the recording notifier caught and check whether an output file exists.
 * Dialog-driven runs trigger the Convert action and answer its file dialogs from a timer, and
 * progress runs use a recording progress sink that can ask for a stop at a chosen report.
 */
#include "companion/ConvertProgressDlg.h"
#include "companion/FormatWriter.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelView.h"
#include "companion/WriterRegistry.h"
#include "support/RecordingNotifier.h"
#include "CompanionFixtures.h"
#include "MovrelGuiFixtures.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using test::FixturePath;

// Writes one line per record: kind and number.
class CRecordLineWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    // Returns 0 when the file was opened and closed, and -1 when either step fails.
    int Write() override
    {
        if (!OpenOutput())
            return -1;
        for (int i = 0; i < mData.GetSize(); ++i) {
            const CSurveyRecord& record = mData.GetAt(i);
            // Stations print STA and points print PPT. The expected rows show the kinds written as
            // 1 and 2, so a DC1 file with station 5 and points 101 and 102 gives "1 5\r\n2
            // 101\r\n2 102\r\n".
            WriteLine(IntText(record.Kind) + ' ' + IntText(record.Kind == kStation ? record.STA : record.PPT));
        }
        return CloseOutput() ? 0 : -1;
    }
};

// Never opens its output and reports a disk-full file error, so the view's warning and the missing
// output file can be checked.
class CDiskFullWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override
    {
        // The text of this report, "Disk full", is the one notice that FailuresAreShownAsWarnings
        // expects for the writer row.
        Fail(ReportFileException({kFileErrorDiskFull, mOutputPath}));
        return -1;
    }
};

// These are the output type numbers under which SetUp registers the two writers, and ConvertChosen
// picks its writer by this number.
constexpr int kTabAscii = 3;
constexpr int kDxfOut = 6;

class MovrelConvertCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }

    // Both writers are registered before the registry is handed to the view.
    void SetUp() override
    {
        mWriters.Register(kTabAscii, [](const QString& path, const CSurveyData& data) {
            return std::make_unique<CRecordLineWriter>(path, data);
        });
        mWriters.Register(kDxfOut, [](const QString& path, const CSurveyData& data) {
            return std::make_unique<CDiskFullWriter>(path, data);
        });
        mView.SetWriters(mWriters);
    }

    TTempFolder mFolder;
    // Declared after mFolder: members are built in declaration order, and the settings file path
    // comes from the folder.
    CMovrelDoc mDoc{mFolder.FilePath(QStringLiteral("Movrel.ini")), {}};
    CMovrelView mView{mDoc};
    CWriterRegistry mWriters;
    // The notices the view posts during a test are read back from here rather than shown.
    pelmora::test::TRecordingNotifier mNotices;
};

TEST_F(MovrelConvertCommandTest, EachInputTypeIsReadAndWritten)
{
    struct TRow
    {
        int InputType;
        const char* Fixture;
        TCsvImportOptions Csv;
        QByteArray Expected;
    };
    // Input types 1 to 4 are read from DC1-Z, CSV, measure and DXF fixtures. The CSV row passes
    // the separator as the escaped text "\\t", not inverted, in the point-X-Y-Z-code layout.
    const TRow rows[] = {
        {1, "dc1z_header_station_two_points.dc1", {}, "1 5\r\n2 101\r\n2 102\r\n"},
        {2, "csv_tab_layout1.csv", {"\\t", false, kCsvPnXYZCode}, "2 1\r\n2 2\r\n"},
        {3, "measure_station_and_points.mes", {}, "1 1\r\n2 101\r\n2 2\r\n"},
        {4, "dxf_points.dxf", {}, "2 1\r\n2 2\r\n2 3\r\n"},
    };
    for (const TRow& row : rows) {
        TConvertChoice choice;
        choice.InputType = row.InputType;
        choice.InputPath = FixturePath(QString::fromLatin1(row.Fixture));
        choice.OutputType = kTabAscii;
        // Every row writes to the same path, so each comparison reads only that row's output.
        choice.OutputPath = mFolder.FilePath(QStringLiteral("converted"));
        choice.Csv = row.Csv;
        const TConvertResult result = mView.ConvertChosen(choice);
        EXPECT_EQ(result.Status, TConvertStatus::Done) << row.Fixture;
        EXPECT_EQ(mFolder.Read(QStringLiteral("converted")), row.Expected) << row.Fixture;
    }
    // Only the measure file has something to tell: its data line without a TAB.
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].text.toStdString(),
              "1 line could not be read (no TAB between its values, or characters that are no text) and gave no "
              "record: line 23.");
}

TEST_F(MovrelConvertCommandTest, FailuresAreShownAsWarnings)
{
    struct TRow
    {
        const char* Name;
        int InputType;
        QString Input;
        int OutputType;
        QString Message;
    };
    // The missing-input message carries the full path that was asked for.
    const TRow rows[] = {
        {"missing input", 1, mFolder.FilePath("none.dc1"), kTabAscii,
         "File " + mFolder.FilePath("none.dc1")
             + " not found\nThe program could not open the file. Import cancelled."},
        {"not a CSV file", 2, FixturePath("csv_y_without_separator.csv"), kTabAscii,
         "Not a correct CSV file. Import cancelled."},
        {"writer failure", 1, FixturePath("dc1z_header_station_two_points.dc1"), kDxfOut, "Disk full"},
    };
    for (const TRow& row : rows) {
        mNotices.Clear();
        // The brace order follows the choice's fields: input type, input path, output type, output
        // path, and then two members left at their defaults.
        TConvertChoice choice{row.InputType, row.Input, row.OutputType, mFolder.FilePath("out"), {}, {}};
        mView.ConvertChosen(choice);
        ASSERT_EQ(mNotices.Notices().size(), 1u) << row.Name;
        EXPECT_EQ(mNotices.Notices().front().kind, pelmora::TNoticeKind::Warning) << row.Name;
        EXPECT_EQ(mNotices.Notices().front().text.toStdString(), row.Message.toStdString()) << row.Name;
        // No failure, whether in reading or in writing, leaves an output file behind.
        EXPECT_FALSE(mFolder.Exists("out")) << row.Name;
    }
}

// Answers the file dialogs the Convert command shows, as a user would: the open dialog with the
// input, the save dialog with the output. Records which dialogs came, in order.
class TFileDialogAnswers
{
public:
    // File dialogs run their own event loop while the command waits, so the 10 ms timer fires
    // inside that loop and answers whichever dialog is on screen.
    TFileDialogAnswers(QString input, QString inputFilter, QString output, QString outputFilter)
        : mInput(std::move(input)), mInputFilter(std::move(inputFilter)), mOutput(std::move(output)),
          mOutputFilter(std::move(outputFilter))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { AnswerShownDialog(); });
        mTimer.start(10);
    }

    std::vector<QFileDialog::AcceptMode> Seen;

private:
    void AnswerShownDialog()
    {
        // While no dialog is shown the tick does nothing, and the next tick tries again.
        QFileDialog* dialog = test::FindShown<QFileDialog>();
        if (!dialog)
            return;
        const bool open = dialog->acceptMode() == QFileDialog::AcceptOpen;
        // The mode is taken before a file is chosen, while the dialog is surely still open.
        const QFileDialog::AcceptMode mode = dialog->acceptMode();
        dialog->selectNameFilter(open ? mInputFilter : mOutputFilter);
        // A dialog counts only once it took the file, so a dialog answered over several ticks is
        // recorded at most once.
        if (test::ChooseFile(*dialog, QFileInfo(open ? mInput : mOutput).absoluteFilePath()))
            Seen.push_back(mode);
    }

    QString mInput, mInputFilter, mOutput, mOutputFilter;
    // The timer belongs to this object and stops when the object goes out of scope at the end of
    // each block.
    QTimer mTimer;
};

// The input is read before the output is asked for: a file that cannot be converted is told
// before the user has chosen where to save.
TEST_F(MovrelConvertCommandTest, ConvertReadsTheInputBeforeAskingWhereToSave)
{
    const QString output = mFolder.FilePath("converted.txt");
    const QString dc1z = QStringLiteral("DC1-Z Files (*.*)");
    // Filters are selected by their exact text, so these strings must match the command's filters
    // letter for letter.
    const QString tabAscii = QStringLiteral("Tab seperated ASCII Files (*.*)");
    {
        // The letter is no DC1-Z file, so the conversion stops after the open dialog and the save
        // dialog never comes.
        TFileDialogAnswers answers(mFolder.Write("letter.dc1", "Dear surveyor,\r\nthis is a letter.\r\n"), dc1z,
                                   output, tabAscii);
        mView.ConvertAction()->trigger();
        EXPECT_EQ(answers.Seen, (std::vector{QFileDialog::AcceptOpen}));
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Notices().front().text, QStringLiteral("Not a correct DC1Z file. Import cancelled."));
        EXPECT_FALSE(QFile::exists(output));
    }
    mNotices.Clear();
    {
        TFileDialogAnswers answers(FixturePath("dc1z_header_station_two_points.dc1"), dc1z, output, tabAscii);
        mView.ConvertAction()->trigger();
        // A readable input leads to both dialogs, open first and save second.
        EXPECT_EQ(answers.Seen, (std::vector{QFileDialog::AcceptOpen, QFileDialog::AcceptSave}));
        EXPECT_TRUE(mNotices.Notices().empty());
        EXPECT_EQ(mFolder.Read("converted.txt"), QByteArray("1 5\r\n2 101\r\n2 102\r\n"));
    }
}

// A stop asked for while reading or writing ends the conversion without a message and without a file.
TEST_F(MovrelConvertCommandTest, AStoppedConversionLeavesNoFileAndNoMessage)
{
    QByteArray many;
    // There are 30000 points so that both reading and writing post several progress reports.
    for (int i = 1; i <= 30000; ++i)
        many += "PPT:" + QByteArray::number(i) + "\r\nRTX:1.5\r\n";
    const QString input = mFolder.Write("many.dc1", "ENQ:DC1\r\n" + many);
    test::TRecordingProgress whole;
    mView.SetProgress(&whole);
    // A first, unstopped run counts the reading reports; the stop points below are chosen from
    // that count.
    ASSERT_EQ(mView.ConvertChosen({1, input, kTabAscii, mFolder.FilePath("whole"), {}, {}}).Status, TConvertStatus::Done);
    const auto readingReports = std::count_if(whole.Reports.begin(), whole.Reports.end(), [](const auto& report) {
        return report.Phase == CConvertProgress::TPhase::Reading;
    });
    ASSERT_GT(readingReports, 0);
    ASSERT_GT(whole.Reports.size(), static_cast<std::size_t>(readingReports)) << "the writing reports too";

    // Reading reports come before writing ones, so report 1 falls in reading and report count+1 is
    // the first writing report. For example, with 40 reading reports, stopping at 41 stops the
    // writing.
    for (int stopAt : {1, static_cast<int>(readingReports) + 1}) {  // while reading; while writing
        SCOPED_TRACE("stop at report " + std::to_string(stopAt));
        test::TRecordingProgress progress;
        progress.StopAt = stopAt;
        mView.SetProgress(&progress);
        const TConvertResult result = mView.ConvertChosen({1, input, kTabAscii, mFolder.FilePath("out"), {}, {}});
        // The work ends at the report that asked to stop, and no report follows it.
        ASSERT_EQ(progress.Reports.size(), static_cast<std::size_t>(stopAt));
        const bool whileReading = progress.Reports.back().Phase == CConvertProgress::TPhase::Reading;
        EXPECT_EQ(whileReading, stopAt == 1);
        EXPECT_EQ(result.Status, whileReading ? TConvertStatus::ReadCancelled : TConvertStatus::WriteCancelled);
        EXPECT_TRUE(mNotices.Notices().empty());
        EXPECT_FALSE(mFolder.Exists("out"));
    }
}

// The progress dialog appears once the work lasts; Cancel, Esc and the close box ask the work to
// stop, and the dialog stays until the work has ended.
TEST_F(MovrelConvertCommandTest, TheProgressDialogShowsTheWorkAndAsksItToStop)
{
    using TPhase = CConvertProgress::TPhase;
    const QString input = mFolder.FilePath("job.dc1");
    {
        // With the default delay, a first report keeps the work going and shows nothing.
        CConvertProgressDlg waiting(input, &mView);
        EXPECT_TRUE(waiting.Report(TPhase::Reading, 10, 100));
        EXPECT_FALSE(waiting.isVisible()) << "a short conversion shows nothing";
    }
    const std::function<void(CConvertProgressDlg&)> stops[] = {
        [](CConvertProgressDlg& dialog) { dialog.CancelButton()->click(); },
        [](CConvertProgressDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](CConvertProgressDlg& dialog) { dialog.close(); },
    };
    for (const auto& stop : stops) {
        // A zero delay shows the dialog on the first report.
        CConvertProgressDlg dialog(input, &mView, std::chrono::milliseconds(0));
        EXPECT_TRUE(dialog.Report(TPhase::Reading, 25, 100));
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Label()->text().contains(QStringLiteral("job.dc1")));
        // 25 of 100 fills a quarter of the bar's range.
        EXPECT_EQ(dialog.Bar()->value(), dialog.Bar()->maximum() / 4);
        dialog.SetOutputPath(mFolder.FilePath("out.txt"));
        // A total of 0 gives the written bytes with no known end; only the label is checked here.
        EXPECT_TRUE(dialog.Report(TPhase::Writing, 4096, 0));
        EXPECT_TRUE(dialog.Label()->text().contains(QStringLiteral("out.txt")));
        stop(dialog);
        // Once a stop was asked for, Report returns false so the worker ends. The dialog itself
        // stays open.
        EXPECT_FALSE(dialog.Report(TPhase::Writing, 8192, 0));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog waits for the work to end";
    }
}

// Without any writer the command says so at once instead of asking for files it cannot write.
TEST_F(MovrelConvertCommandTest, WithoutWritersConvertSaysNoOutputFormatExists)
{
    // An empty registry, so no output format exists.
    const CWriterRegistry none;
    mView.SetWriters(none);
    mView.ConvertAction()->trigger();
    // No file dialog opens, so the timer-less test cannot hang.
    EXPECT_EQ(test::FindShown<QFileDialog>(), nullptr);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices().front().kind, pelmora::TNoticeKind::Information);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No output format is available")));

    mNotices.Clear();
    // ConvertChosen refuses too, with its own status and the same notice.
    const TConvertResult result =
        mView.ConvertChosen({1, FixturePath("dc1z_header_station_two_points.dc1"), kTabAscii,
                             mFolder.FilePath("out"), {}, {}});
    EXPECT_EQ(result.Status, TConvertStatus::NoWriter);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No output format is available")));
}

}  // namespace
}  // namespace movrel
