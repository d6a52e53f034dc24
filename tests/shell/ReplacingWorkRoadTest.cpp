// A download or an import that would replace a field book and coordinates holding changes that are in
// no file asks first, with the question of the closing: export them, replace anyway, or cancel. Driven
// from the main window's commands through the program's own dialogs and question box.

#include "TransferRoadFixture.h"

#include "exchange/wizards/ImportWizard.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/MainForm.h"
#include "shell/grid/ZRGrid.h"
#include "support/ShownMessageBox.h"
#include "transfer/dialogs/DownloadDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmora {
namespace {

const QString kJobFile = QStringLiteral(PELMORA_TEST_DATA_DIR "/import/gsi8_two_measures.gsi");
constexpr int kJobMeasures = 2;  // and no coordinates

// Texts of the main window (group 8508): the question's texts and buttons.
enum TWindowText : int {
    kExport = 45, kCancel = 47, kFieldBookChanged = 49, kCoordinatesChanged = 50, kBothChanged = 51, kReplace = 52,
};

QString WindowText(int text)
{
    return FromCodePage(App().OvxFiles->ReadText(TfrmMiravo::kTextGroup, text));
}

// The lines of the job as the instrument sends them, closed by EOT.
std::string JobAsSent()
{
    QFile file(kJobFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string job;
    while (!file.atEnd())
        job += file.readLine().trimmed().toStdString() + "\r\n";
    return job + "\x04";
}

// The point name of the first measure, empty when there is none.
std::string FirstName(const TFieldBook& book)
{
    if (book.Count() == 0)
        return {};
    const std::string_view name = book.Row(0).PointName.View();
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

// The program's dialogs, but AskComputeSurvey stays silent and the export wizard is a fake that
// writes, in turn, the results given.
struct TRoadDialogs
{
    std::vector<TExportResult> Exports;
    int ExportsRun = 0;

    TMainFormDialogs Make()
    {
        TMainFormDialogs dialogs = ProgramDialogs();
        dialogs.AskComputeSurvey = [] {};
        dialogs.Export = [this](QWidget*, int, TExportMemory&) {
            const auto turn = static_cast<std::size_t>(ExportsRun++);
            return turn < Exports.size() ? Exports[turn] : TExportResult{};
        };
        return dialogs;
    }
};

class ReplacingWorkRoadTest : public test::TransferRoadFixture
{
protected:
    ReplacingWorkRoadTest() { App().CaddArea->RecorderArray[kActiveRecorder].FileEnabled = 1; }

    // A measure and a point the surveyor typed after the form was made: changes in no file. Both are
    // selected in their frames.
    static void TypeWork(TfrmMiravo& form)
    {
        TFieldBookRec measure;
        InitFieldBookRec(measure);
        measure.PointName = "TYPED";
        App().FieldBook->Add(measure);
        TCoordRec point;
        InitCoordRec(point);
        point.PointName = "TYPED";
        App().Coord->Add(point);
        SelectAllShown(form);
    }

    static void SelectAllShown(TfrmMiravo& form)
    {
        form.FieldBookFrame()->RefreshFieldBook();
        form.CoordinatesFrame()->RefreshCoordinates();
        form.FieldBookFrame()->Grid()->PopUpMenuFunctions(kMenuSelectAll);
        form.CoordinatesFrame()->Grid()->PopUpMenuFunctions(kMenuSelectAll);
    }

    // The import command as the surveyor runs it: the instrument file chosen, named, "add" ticked or
    // not, Next; the boxes asked meanwhile answered with `answer`. A wizard left open (the question
    // cancelled) is closed with Exit; `leftOpen` tells.
    std::vector<test::TShownMessageBox> ImportJob(TfrmMiravo& form, bool add, const QString& answer, bool& leftOpen)
    {
        leftOpen = false;
        QTimer::singleShot(0, [&] {
            auto* wizard = qobject_cast<TfrmImport*>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            auto* next = wizard->findChild<QPushButton*>(QStringLiteral("btnNext"));
            next->click();  // the instrument file is the first choice
            ASSERT_EQ(wizard->Page(), TfrmImport::kInstrumentPage);
            wizard->findChild<QLineEdit*>(QStringLiteral("edtFileName"))->setText(kJobFile);
            wizard->findChild<QCheckBox*>(QStringLiteral("cbAddMis"))->setChecked(add);
            next->click();
            leftOpen = wizard->isVisible();
            if (leftOpen)
                wizard->findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
        });
        return test::CaptureMessageBoxes([&form] { form.Action(TMainCommand::Import)->trigger(); }, answer);
    }

    TRoadDialogs mDialogs;
};

// What the surveyor answers, and what becomes of the tables. A "cancel" keeps the tables and the wizard
// open; an export that leaves a table's changes in no file brings the question again, for that table;
// adding to the tables, or tables as they were last read, ask nothing. Tables replaced show no
// selection left from before.
TEST_F(ReplacingWorkRoadTest, AnImportThatWouldReplaceWorkInNoFileAsksFirst)
{
    struct TCase
    {
        const char* Name;
        bool Typed;   // the tables hold typed work; else they hold the job as last read
        bool Add;     // "Aggiungi alle misure precedenti" ticked
        int Answer;   // the button pressed on every question
        std::vector<TExportResultKind> Exports;
        std::vector<int> Asked;  // the texts of the questions, in turn
        bool Replaced;
    };
    const TCase cases[] = {
        {"cancel", true, false, kCancel, {}, {kBothChanged}, false},
        {"replace without exporting", true, false, kReplace, {}, {kBothChanged}, true},
        {"export both, one at a time",
         true,
         false,
         kExport,
         {TExportResultKind::AsciiFieldBook, TExportResultKind::Dxf},
         {kBothChanged, kCoordinatesChanged},
         true},
        {"add to the typed work", true, true, kCancel, {}, {}, false},
        {"tables as last read", false, false, kCancel, {}, {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        mDialogs = {};
        for (TExportResultKind kind : c.Exports)
            mDialogs.Exports.push_back({kind, mJobFolder.FilePath(QStringLiteral("esportato"))});
        TfrmMiravo form(nullptr, mDialogs.Make());
        form.show();
        bool leftOpen = false;
        if (c.Typed) {
            TypeWork(form);
        } else {
            ASSERT_TRUE(ImportJob(form, false, WindowText(kCancel), leftOpen).empty()) << "empty tables";
            SelectAllShown(form);
        }
        const QString importedBefore = form.ImportedFileName();

        const std::vector<test::TShownMessageBox> asked = ImportJob(form, c.Add, WindowText(c.Answer), leftOpen);

        QStringList texts;
        for (const test::TShownMessageBox& box : asked)
            texts << box.Text;
        QStringList expected;
        for (int text : c.Asked)
            expected << WindowText(text);
        EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(mDialogs.ExportsRun, static_cast<int>(c.Exports.size()));

        EXPECT_EQ(leftOpen, !c.Replaced && !c.Add) << "the wizard stays on its page";
        if (c.Replaced) {
            EXPECT_EQ(App().FieldBook->Count(), kJobMeasures);
            EXPECT_EQ(FirstName(*App().FieldBook), "A12");
            EXPECT_EQ(App().Coord->Count(), 0);
            EXPECT_EQ(form.ImportedFileName(), kJobFile);
            EXPECT_EQ(form.FieldBookFrame()->Grid()->Core().SelectedCount(), 0) << "no row selected before shows selected";
        } else if (c.Add) {
            EXPECT_EQ(App().FieldBook->Count(), 1 + kJobMeasures);
            EXPECT_EQ(FirstName(*App().FieldBook), "TYPED");
            EXPECT_EQ(App().Coord->Count(), 1);
        } else {
            EXPECT_EQ(App().FieldBook->Count(), 1);
            EXPECT_EQ(FirstName(*App().FieldBook), "TYPED");
            EXPECT_EQ(App().Coord->Count(), 1);
            EXPECT_EQ(form.ImportedFileName(), importedBefore);
            EXPECT_EQ(form.FieldBookFrame()->Grid()->Core().SelectedCount(), 1) << "the tables and their view untouched";
        }
        mNotices.Clear();
    }
}

// A download asks before the transfer, so a "cancel" transfers nothing; replaced, the tables hold the job.
// A second download in the same dialog replaces the job just read, which is in its file: no question.
TEST_F(ReplacingWorkRoadTest, ADownloadThatWouldReplaceWorkInNoFileAsksBeforeTheTransfer)
{
    TfrmMiravo form(nullptr, mDialogs.Make());
    form.show();
    TypeWork(form);
    mInstrument.Play({test::Send(JobAsSent()), test::StaySilent()});

    std::vector<test::TShownMessageBox> cancelled;
    std::vector<test::TShownMessageBox> replaced;
    std::vector<test::TShownMessageBox> again;
    bool untouchedAfterCancel = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmDownload*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->AddToPrevious()->isVisible());
        cancelled = test::CaptureMessageBoxes([dialog] { dialog->LoadButton()->click(); }, WindowText(kCancel));
        untouchedAfterCancel = dialog->FileWritten().isEmpty() && App().FieldBook->Count() == 1 &&
                               App().Coord->Count() == 1 && !QFile::exists(dialog->TargetEdit()->text());
        replaced = test::CaptureMessageBoxes([dialog] { dialog->LoadButton()->click(); }, WindowText(kReplace));
        EXPECT_EQ(mInstrument.Finish(), "");
        mInstrument.Play({test::Send(JobAsSent()), test::StaySilent()});
        dialog->TargetEdit()->setText(mJobFolder.FilePath(QStringLiteral("ancora.gsi")));
        again = test::CaptureMessageBoxes([dialog] { dialog->LoadButton()->click(); }, WindowText(kCancel));
        dialog->ExitButton()->click();
    });
    form.Action(TMainCommand::Download)->trigger();

    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].Text, WindowText(kBothChanged));
    EXPECT_TRUE(untouchedAfterCancel) << "nothing transferred, nothing replaced";
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_TRUE(again.empty()) << "the job read first is in its file";
    EXPECT_EQ(mInstrument.Finish(), "");
    ExpectNoNotices();
    EXPECT_EQ(App().FieldBook->Count(), kJobMeasures);
    EXPECT_EQ(FirstName(*App().FieldBook), "A12");
    EXPECT_EQ(App().Coord->Count(), 0);
    EXPECT_EQ(form.ImportedFileName(), mJobFolder.FilePath(QStringLiteral("ancora.gsi")));
    EXPECT_EQ(form.FieldBookFrame()->Grid()->Core().SelectedCount(), 0);
}

}  // namespace
}  // namespace pelmora
