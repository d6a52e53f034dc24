// The instrument-file road of the export wizard driven as a user drives it: the choice offered as
// the recorder configuration allows, the data format and the file shown, the counter climbing while
// the points are written, the file the writer writes, the overwrite question and the "done" box only
// after a successful write.

#include "exchange/wizards/ExportWizard.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "recorder/RegFile.h"
#include "support/CounterAtNotice.h"
#include "support/FileDialogUser.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

// The id of each data format in the message table built by DataFormats; UseFormat writes the same
// id into the active recorder, so the wizard and WriteRecorderFile look up the same entry.
constexpr int kGsiFormatId = 1;
constexpr int kZeissR4FormatId = 5;

// Message lines for two data formats, installed by mMessages for the whole fixture.
std::vector<ovs::TMessageEntry> DataFormats()
{
    // Builds one line: id padded with zeros to three digits, name padded on the right to 35
    // characters (a negative width in QString::arg pads on the right), type and subtype as two
    // digits each, then "1 0" and the file mask; line(1, "Kalvix GSI 8", 4, 0, "*.gsi") gives "001
    // Kalvix GSI 8", blanks up to column 35, then " 04 00 1 0 *.gsi".
    const auto line = [](int id, const char* name, int type, int subtype, const char* mask) {
        return QStringLiteral("%1 %2 %3 %4 1 0 %5")
            .arg(id, 3, 10, QLatin1Char('0'))
            .arg(QLatin1String(name), -35)
            .arg(type, 2, 10, QLatin1Char('0'))
            .arg(subtype, 2, 10, QLatin1Char('0'))
            .arg(QLatin1String(mask));
    };
    // The masks reappear in the save dialog's filter, checked as "Kalvix GSI 8 (*.gsi)" in
    // TheSaveDialogOffersAllFilesBesideTheFormatsOwn; the Zeiss R4 mask "*.dat" matches the names
    // the failing-write tests type.
    return {{10, 1, line(kGsiFormatId, "Kalvix GSI 8", 4, 0, "*.gsi"), {}},
            {10, 2, line(kZeissR4FormatId, "Kalvix Zeiss R4", 21, 2, "*.dat"), {}}};
}

class ExportInstrumentRoadTest : public ::testing::Test
{
protected:
    ExportInstrumentRoadTest()
    {
        // A QApplication must exist before any wizard widget is built.
        test::EnsureTestApplication();
        mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
        mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
        // The wizard starts with this folder in its file field, as
        // WritesWhatTheWriterWritesAndCountsEveryPoint checks.
        mArea->SetLastFolderPath(mJobs.Path());
        // Installs the area for the code under test; the destructor sets the pointer back to null
        // before mArea is freed, so App never holds a dangling area.
        App().CaddArea = mArea.get();
        UseFormat(kGsiFormatId, "Kalvix GSI 8");
        // Ten points P1..P10: odd ones carry code "MURO", P3 has no height, X = 1000 + 1.25·i and
        // Y = 2000 − 0.5·i, so P2 lies at 1002.5, 1999.0 with height 12.
        for (int i = 1; i <= 10; ++i)
            mTables.Coord().Add(test::CoordRow("P" + std::to_string(i), i % 2 ? "MURO" : "", 1000.0 + i * 1.25,
                                               2000.0 - i * 0.5, i == 3 ? std::nullopt : std::optional(10.0 + i)));
    }
    ~ExportInstrumentRoadTest() override { App().CaddArea = nullptr; }

    // Sets the data format of the active recorder; each test calls it before OpenWizard, so the
    // wizard opens on the format given here, and fileEnabled false makes the instrument choice one
    // that cannot be made.
    void UseFormat(int formatId, const char* name, bool fileEnabled = true)
    {
        TRecorderRec& active = mArea->RecorderArray[kActiveRecorder];
        active.FormatId = formatId;
        active.FormatName = name;
        active.FileEnabled = fileEnabled ? 1 : 0;
    }

    // kind is a mask of the roads offered, ORed together as in
    // TheChoiceComesFirstAndOnlyWhenTheDataFormatWritesFiles; show() is needed for the isVisible
    // checks, and every wizard of a test shares mMemory.
    std::unique_ptr<TfrmExport> OpenWizard(int kind)
    {
        auto wizard = std::make_unique<TfrmExport>(mMemory);
        wizard->SetForm(kind);
        wizard->show();
        return wizard;
    }

    template <typename T>
    static T* Control(const TfrmExport& wizard, const char* name)
    {
        // Looks the control up by object name; a missing one is recorded as a test failure naming
        // it, and the null pointer is returned.
        T* control = wizard.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QWidget* CurrentPage(const TfrmExport& wizard)
    {
        return Control<QStackedWidget>(wizard, "pgExport")->currentWidget();
    }

    static QList<QRadioButton*> Choices(const TfrmExport& wizard)
    {
        // The radio buttons in the order findChildren gives, which the tests index as first,
        // second and third choice.
        return Control<QWidget>(wizard, "pnlFormatType")->findChildren<QRadioButton*>();
    }

    static void TypeFileName(const TfrmExport& wizard, const QString& fileName)
    {
        QLineEdit* edit = Control<QLineEdit>(wizard, "edtFileNameFileStrum");
        // Selecting first makes the typed text replace the whole field, and keyClicks edits it key
        // by key as a user would, so the Next button is re-enabled or disabled after each key.
        edit->selectAll();
        QTest::keyClicks(edit, fileName);
    }

    static void Next(const TfrmExport& wizard) { Control<QPushButton>(wizard, "btnNext")->click(); }

    // The file WriteRecorderFile writes for the same table, in a folder of its own.
    std::string WrittenByTheWriter(const char* name)
    {
        // A folder of its own, so the reference file never collides with the file the wizard
        // wrote; the count of points written is not used.
        const QString file = mReference.FilePath(QLatin1String(name));
        int points = 0;
        EXPECT_TRUE(WriteRecorderFile(file, mArea->RecorderArray, points));
        return mReference.Read(QLatin1String(name)).toStdString();
    }

    test::TTempFolder mData;
    // Declared after mData because members are initialised in declaration order and this one reads
    // mData.Path().
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    test::TTempFolder mProgram;
    test::TTempFolder mJobs;
    test::TTempFolder mReference;
    std::unique_ptr<TCaddArea> mArea;
    test::TInstalledMessages mMessages{DataFormats()};
    test::TInstalledTables mTables;
    // Collects the information and error boxes as notices, so the tests can count them by kind.
    TRecordingNotifier mNotices;
    TExportMemory mMemory;
};

TEST_F(ExportInstrumentRoadTest, TheChoiceComesFirstAndOnlyWhenTheDataFormatWritesFiles)
{
    // Run once with file exchange possible and once without; each pass opens a fresh wizard on the
    // format just set.
    for (const bool fileEnabled : {true, false}) {
        SCOPED_TRACE(fileEnabled ? "file exchange possible" : "no file exchange");
        UseFormat(kGsiFormatId, "Kalvix GSI 8", fileEnabled);
        const auto wizard = OpenWizard(kExportInstrumentFile | kExportDxf | kExportAsciiCoordinates);
        const QList<QRadioButton*> choices = Choices(*wizard);
        ASSERT_EQ(choices.size(), 3);
        EXPECT_EQ(choices[0]->text(), QStringLiteral("File di strumentazione"));
        EXPECT_EQ(choices[0]->isEnabled(), fileEnabled);
        EXPECT_EQ(choices[0]->isChecked(), fileEnabled);
        // With the instrument choice disabled the check moves to the next choice, so the wizard
        // always opens with one made.
        EXPECT_EQ(choices[1]->isChecked(), !fileEnabled) << "the first choice that can be made is checked";
        EXPECT_TRUE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());
    }
    // The loop left file exchange off, so this lone instrument choice cannot be made: the wizard
    // stays on its home page with Next disabled.
    const auto only = OpenWizard(kExportInstrumentFile);
    EXPECT_EQ(CurrentPage(*only)->objectName(), QStringLiteral("tabHome")) << "a single choice that cannot be made";
    EXPECT_FALSE(Control<QPushButton>(*only, "btnNext")->isEnabled());
}

TEST_F(ExportInstrumentRoadTest, WritesWhatTheWriterWritesAndCountsEveryPoint)
{
    const auto wizard = OpenWizard(kExportInstrumentFile);
    ASSERT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabFileStrumento")) << "the one choice is entered at once";
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Esportazione"));
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFormato")->text(), QStringLiteral("Kalvix GSI 8"));
    EXPECT_EQ(QDir(Control<QLineEdit>(*wizard, "edtFileNameFileStrum")->text()).absolutePath(),
              QDir(mJobs.Path()).absolutePath())
        << "the last folder";
    auto* next = Control<QPushButton>(*wizard, "btnNext");
    // The field holds only the last folder, so there is nothing to write yet.
    EXPECT_FALSE(next->isEnabled()) << "a folder is no file";
    TypeFileName(*wizard, mJobs.FilePath(QStringLiteral("rilievo")));
    EXPECT_FALSE(next->isEnabled()) << "no extension";
    TypeFileName(*wizard, mJobs.FilePath(QStringLiteral("rilievo.gsi")));
    EXPECT_TRUE(next->isEnabled());

    QStringList counted;
    QLineEdit* counter = Control<QLineEdit>(*wizard, "edtNCoord");
    // Collects every text the counter shows during the write, so the order of the counts can be
    // checked afterwards.
    QObject::connect(counter, &QLineEdit::textChanged, [&counted](const QString& text) { counted << text; });
    Next(*wizard);

    // A successful write closes the wizard, and its result names the file.
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->Result().Kind, TExportResultKind::InstrumentFile);
    EXPECT_EQ(wizard->Result().FileName, mJobs.FilePath(QStringLiteral("rilievo.gsi")));
    EXPECT_EQ(counter->text(), QStringLiteral("10"));
    EXPECT_EQ(counted, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})) << "one count per point";
    EXPECT_EQ(mJobs.Read(QStringLiteral("rilievo.gsi")).toStdString(), WrittenByTheWriter("rilievo.gsi"));
    // Exactly one notice: the done box, with no error beside it.
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Information) << "the done box";
}

// After No the wizard stays on its page with the name typed, so that another one can be given.
TEST_F(ExportInstrumentRoadTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "replace" : "keep");
        // Rewritten on each pass so that the file exists, with known content, before the overwrite
        // question is asked.
        mJobs.Write(QStringLiteral("rilievo.gsi"), "earlier\r\n");
        mNotices.Clear();
        // Answers the overwrite question with agree and records the questions asked.
        const test::TScriptedQuestion question(agree);
        const auto wizard = OpenWizard(kExportInstrumentFile);
        TypeFileName(*wizard, mJobs.FilePath(QStringLiteral("rilievo.gsi")));
        Next(*wizard);

        // One question only, and its text starts with the full path of the file.
        ASSERT_EQ(question.Questions().size(), 1u);
        EXPECT_TRUE(question.Questions()[0].Text.startsWith(mJobs.FilePath(QStringLiteral("rilievo.gsi"))));
        EXPECT_EQ(wizard->Result().Kind, agree ? TExportResultKind::InstrumentFile : TExportResultKind::Nothing);
        EXPECT_EQ(mJobs.Read(QStringLiteral("rilievo.gsi")).toStdString(),
                  agree ? WrittenByTheWriter("rilievo.gsi") : std::string("earlier\r\n"));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), agree ? 1 : 0);
        EXPECT_EQ(wizard->isVisible(), !agree);
        // After Yes the wizard has closed; the rest checks the page that stays after No.
        if (agree)
            continue;
        EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabFileStrumento"));
        EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFileNameFileStrum")->text(),
                  mJobs.FilePath(QStringLiteral("rilievo.gsi")));
        // No button is left disabled after the refused overwrite.
        for (const char* button : {"btnNext", "btnPrev", "btnExit", "btnHelp"})
            EXPECT_TRUE(Control<QPushButton>(*wizard, button)->isEnabled()) << button;

        // rilievo2.gsi does not exist yet, so this write goes through without a question.
        TypeFileName(*wizard, mJobs.FilePath(QStringLiteral("rilievo2.gsi")));
        Next(*wizard);
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(wizard->Result().Kind, TExportResultKind::InstrumentFile);
        EXPECT_EQ(wizard->Result().FileName, mJobs.FilePath(QStringLiteral("rilievo2.gsi")));
        EXPECT_EQ(mJobs.Read(QStringLiteral("rilievo2.gsi")).toStdString(), WrittenByTheWriter("rilievo2.gsi"));
    }
}

// A name picked in the save dialog is asked about once, whoever asks: the dialog or the wizard.
TEST_F(ExportInstrumentRoadTest, AFileChosenInTheSaveDialogIsAskedAboutOnce)
{
    const QString existing = mJobs.FilePath(QStringLiteral("rilievo.gsi"));
    mJobs.Write(QStringLiteral("rilievo.gsi"), "earlier\r\n");
    const test::TScriptedQuestion question(true);
    const auto wizard = OpenWizard(kExportInstrumentFile);
    int dialogQuestions = 0;
    QTimer user;
    // Every 20 ms the timer acts on the modal widget on top: in the file dialog it types the
    // existing name, and in a message box it counts the question and answers Yes.
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            ASSERT_TRUE(test::TypeName(*files, existing));
            // Later, as the Save button would: a question it asks runs a loop of its own, which
            // would not call this handler again while it still runs.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++dialogQuestions;
            box->button(QMessageBox::Yes)->click();
        }
    });
    user.start(20);
    // The click runs the dialog's modal loop, and the timer fires inside it; the call returns once
    // the dialog is accepted.
    Control<QToolButton>(*wizard, "btnFileNameFileStrum")->click();
    user.stop();
    // Compared as QDir, so that differences in how the same path is written do not count.
    ASSERT_EQ(QDir(Control<QLineEdit>(*wizard, "edtFileNameFileStrum")->text()), QDir(existing));

    Next(*wizard);

    // The overwrite question may come from the dialog or from the wizard, but only one of them
    // asks it.
    EXPECT_EQ(dialogQuestions + static_cast<int>(question.Questions().size()), 1) << "asked once";
    EXPECT_EQ(wizard->Result().Kind, TExportResultKind::InstrumentFile);
    EXPECT_EQ(mJobs.Read(QStringLiteral("rilievo.gsi")).toStdString(), WrittenByTheWriter("rilievo.gsi"));
}

// The save dialog lists the data format's files first and offers all files beside them, so that a
// file of another extension (a job kept as ".txt") can be seen and replaced.
TEST_F(ExportInstrumentRoadTest, TheSaveDialogOffersAllFilesBesideTheFormatsOwn)
{
    mJobs.Write(QStringLiteral("altro.gsi"), "earlier\r\n");
    mJobs.Write(QStringLiteral("job.txt"), "earlier\r\n");
    const test::TScriptedQuestion question(true);
    const auto wizard = OpenWizard(kExportInstrumentFile);
    QStringList offered;
    // The helper records in offered the filters the dialog shows and, as the field checked below
    // confirms, leaves job.txt chosen from the list of all files.
    test::TakeFromAllFilesWhenOpen(QStringLiteral("altro.gsi"), QStringLiteral("job.txt"), offered);
    Control<QToolButton>(*wizard, "btnFileNameFileStrum")->click();

    EXPECT_EQ(offered.join(QStringLiteral(" | ")).toStdString(), "Kalvix GSI 8 (*.gsi) | Tutti i file (*)");
    ASSERT_EQ(Control<QLineEdit>(*wizard, "edtFileNameFileStrum")->text(), mJobs.FilePath(QStringLiteral("job.txt")));
    Next(*wizard);
    EXPECT_EQ(wizard->Result().Kind, TExportResultKind::InstrumentFile);
    EXPECT_EQ(mJobs.Read(QStringLiteral("job.txt")).toStdString(), WrittenByTheWriter("job.txt"));
}

// A point that does not fit the data format (Zeiss R4 holds codes of 2 characters): the user is
// told which, nothing is written, no "done" box, and the wizard stays on its page.
TEST_F(ExportInstrumentRoadTest, AFailedWriteShowsWhyAndNoDoneBox)
{
    // Zeiss R4 holds codes of two characters, and P1 carries "MURO".
    UseFormat(kZeissR4FormatId, "Kalvix Zeiss R4");
    mJobs.Write(QStringLiteral("rilievo.dat"), "earlier\r\n");
    // Yes lets the overwrite go ahead, so the failure can only come from the point that does not
    // fit.
    const test::TScriptedQuestion question(true);
    const auto wizard = OpenWizard(kExportInstrumentFile);
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFormato")->text(), QStringLiteral("Kalvix Zeiss R4"));
    TypeFileName(*wizard, mJobs.FilePath(QStringLiteral("rilievo.dat")));
    Next(*wizard);

    EXPECT_TRUE(wizard->isVisible()) << "the page stays, with the name typed";
    EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabFileStrumento"));
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFileNameFileStrum")->text(),
              mJobs.FilePath(QStringLiteral("rilievo.dat")));
    EXPECT_TRUE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());
    EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Nothing);
    EXPECT_TRUE(wizard->Result().FileName.isEmpty());
    // Nothing was written, so the counter shows 0.
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtNCoord")->text(), QStringLiteral("0"));
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Error);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("il punto \"P1\""))) << mNotices.Notices()[0].text.toStdString();
    // The earlier content is untouched, so the failed write did not replace the file.
    EXPECT_EQ(mJobs.Read(QStringLiteral("rilievo.dat")), "earlier\r\n");
}

// Nothing written once points were counted (a point does not fit the data format, the folder went
// away before the file was saved): while the error is on screen the counter says 0, not the points
// that were counted.
TEST_F(ExportInstrumentRoadTest, TheCounterSaysNothingWrittenWhileTheErrorIsShown)
{
    const struct
    {
        const char* Name;
        int FormatId;
        const char* FormatName;
        bool FolderGoes;  // the folder is removed once the last point is counted
        const char* Said;  // what the error says
    } cases[] = {
        // Zeiss R4 holds codes of two characters: P1 and P2 fit, P3 ("MURO") does not.
        {"the third point does not fit", kZeissR4FormatId, "Kalvix Zeiss R4", false, "il punto \"P3\""},
        {"the folder went away", kGsiFormatId, "Kalvix GSI 8", true, "Errore durante la scrittura"},
    };
    // With P1's code cleared, P1 and P2 fit Zeiss R4 and P3 is the first point that does not.
    mTables.Coord().Row(0).Code = "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        UseFormat(c.FormatId, c.FormatName);
        // A fresh folder on each pass, so the file does not exist and no overwrite question is
        // asked.
        test::TTempFolder folder;
        const auto wizard = OpenWizard(kExportInstrumentFile);
        TypeFileName(*wizard, folder.FilePath(QStringLiteral("rilievo.dat")));
        QLineEdit* counter = Control<QLineEdit>(*wizard, "edtNCoord");
        // The wizard is the connection's context, so the handler, which holds c and folder by
        // reference, is disconnected when the wizard is destroyed at the end of the pass.
        QObject::connect(counter, &QLineEdit::textChanged, wizard.get(), [&](const QString& text) {
            // Removes the folder when the counter reaches 10, after the last point is counted and
            // before the file is saved.
            if (c.FolderGoes && text == QStringLiteral("10")) {
                ASSERT_TRUE(QDir(folder.Path()).removeRecursively());  // a stick pulled out
            }
        });
        // Records what the counter shows each time a notice is raised, which is the counter the
        // user sees while the error is on screen.
        const test::TCounterAtNotice seen(counter);

        Next(*wizard);

        EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Nothing);
        ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
        EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Error);
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Said))) << mNotices.AllTexts();
        EXPECT_EQ(seen.Counts, QStringList{QStringLiteral("0")}) << "the counter while the error is shown";
        EXPECT_EQ(counter->text(), QStringLiteral("0"));
        // Neither failure leaves a file behind.
        EXPECT_FALSE(QFile::exists(folder.FilePath(QStringLiteral("rilievo.dat"))));
    }
}

}  // namespace
}  // namespace pelmora
