// Help in the dialogs, as the user asks for it: F1 in every dialog with a "?" button opens the same page
// as "?", and neither closes the dialog or loses what was typed; when the desktop cannot show the page,
// the user is told what is missing.

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "platform/DesktopHelpViewer.h"
#include "platform/HelpViewer.h"
#include "shell/MainForm.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "transfer/RecorderDefaults.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

// Checks that F1 and the "?" button in each dialog open the same help page and leave the dialog
// open with its typed text, and that a failing desktop opener reaches the user as a warning.
// TRecordingHelpViewer keeps the path of every page it is asked to show instead of opening it, and
// is installed for one scope through TScopedHelpViewer. The fixture sets the application globals
// (area, message file, code page, help folder) before any form exists and builds the main form
// only on demand. Dialogs are driven from a zero-delay timer, because triggering a command blocks
// until its modal dialog closes.
class TRecordingHelpViewer final : public THelpViewer
{
public:
    bool ShowPage(QWidget*, const QUrl& page) override
    {
        // Only the path is kept, so the test can match the topic with endsWith whatever scheme or
        // help folder precedes it; returning true reports the page as shown, and the test expects
        // no notice.
        Pages.push_back(page.path());
        return true;
    }
    std::vector<QString> Pages;
};

// The shipped message file and help pages, the default recorder, a job of one measure and one point.
class DialogHelpTest : public ::testing::Test
{
protected:
    // The area must exist before SetDefaultRecorder fills its recorder array, and the help folder
    // points at the shipped pages so topics resolve to real files.
    DialogHelpTest()
    {
        test::EnsureTestApplication();
        App().CaddArea = new TCaddArea(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
        SetDefaultRecorder(*App().CaddArea);
        App().CaddArea->RecorderArray[kActiveRecorder].TransferEnabled = 1;
        App().CaddArea->SetLastFolderPath(mJobs.Path());
        App().OvxFiles = new TOvxFiles;
        EXPECT_EQ(App().OvxFiles->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
        SetHelpFolder(QStringLiteral(PELMORA_RUNTIME_DIR "/") + QLatin1String(kHelpFolderName));
    }

    // The form is destroyed before the message file and area it was built with are deleted, and
    // each global is nulled so a later test never sees a dangling pointer.
    ~DialogHelpTest() override
    {
        SetHelpFolder(QString());
        mForm.reset();
        delete App().OvxFiles;
        App().OvxFiles = nullptr;
        delete App().CaddArea;
        App().CaddArea = nullptr;
    }

    // Built once per test and shown, then given one measure S1→P1 and one point P1 through App(),
    // so dialogs that need a job open on one.
    TfrmMiravo& Form()
    {
        if (!mForm) {
            mForm = std::make_unique<TfrmMiravo>();
            mForm->show();
            TFieldBookRec measure;
            InitFieldBookRec(measure);
            measure.StationName = "S1";
            measure.PointName = "P1";
            App().FieldBook->Add(measure);
            TCoordRec point;
            InitCoordRec(point);
            point.PointName = "P1";
            App().Coord->Add(point);
        }
        return *mForm;
    }

    // Declaration order matters: mDataFolder is constructed before mDataEnv reads its path.
    test::TTempFolder mProgramFolder;
    test::TTempFolder mDataFolder;
    test::TTempFolder mJobs;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
    test::TRecordingNotifier mNotices;
    std::unique_ptr<TfrmMiravo> mForm;
};

// Hidden "?" buttons are skipped; nullptr when the dialog has no visible one.
QPushButton* HelpButton(const QWidget& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("?") && button->isVisible())
            return button;
    return nullptr;
}

TEST_F(DialogHelpTest, F1AndTheQuestionMarkOpenTheDialogsPageAndKeepTheDialogAsItWas)
{
    struct TRow
    {
        const char* Name;
        TMainCommand Command;
        const char* Topic;
        const char* TypedInto;  // a text box whose typed text must survive the help, or null
    };
    const TRow rows[] = {
        {"preferences", TMainCommand::Preferences, "/Preferenze.htm", "edtPathPregeo"},
        {"calculation", TMainCommand::Calculation, "/mis/Calcolo_del_rilievo.htm", "edtXStaz"},
        {"recorder set-up", TMainCommand::RecorderConfig, "/Reg/Configurazione_del_registratore.htm", nullptr},
        {"download", TMainCommand::Download, "/Reg/Download_(Scaricamento)_dati_dal_registratore.htm", nullptr},
        {"upload", TMainCommand::Upload, "/Reg/Upload_(Caricamento)_dati_nel_registratore.htm", nullptr},
        {"import wizard", TMainCommand::Import, "/Imp-Exp/Importazione.htm", nullptr},
        {"export wizard", TMainCommand::Export, "/Imp-Exp/Esportazione.htm", nullptr},
    };
    TfrmMiravo& form = Form();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TRecordingHelpViewer viewer;
        TScopedHelpViewer viewerGuard(viewer);
        bool keptOpen = false;
        QString typedAfterHelp;
        // trigger() below runs the dialog modally and returns only when it closes, so this lambda
        // runs inside the dialog's loop and must end with reject(); a failed ASSERT only leaves
        // the lambda, which the expectations after trigger() then catch.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no dialog opened";
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QLineEdit* typed = row.TypedInto ? dialog->findChild<QLineEdit*>(QLatin1String(row.TypedInto)) : nullptr;
            if (typed) {
                typed->setFocus();
                QTest::keyClicks(typed, QStringLiteral("1234"));
            }
            // F1 goes to the focused widget, the edit when one was typed into, as a user's key
            // press would.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_F1);
            QPushButton* help = HelpButton(*dialog);
            ASSERT_NE(help, nullptr);
            QTest::mouseClick(help, Qt::LeftButton);
            // Events are processed before reading visibility, so any close caused by the help has
            // already happened.
            QCoreApplication::processEvents();
            keptOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            if (typed)
                typedAfterHelp = typed->text();
            dialog->reject();
        });
        form.Action(row.Command)->trigger();
        EXPECT_TRUE(keptOpen);
        ASSERT_EQ(viewer.Pages.size(), 2u) << "F1 and ? each open the page";
        for (const QString& page : viewer.Pages) {
            EXPECT_TRUE(page.endsWith(QLatin1String(row.Topic))) << page.toStdString();
        }
        if (row.TypedInto) {
            EXPECT_TRUE(typedAfterHelp.endsWith(QLatin1String("1234"))) << typedAfterHelp.toStdString();
        }
    }
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
}

// With xdg-open installed but no web browser, F1 tells the user so instead of doing nothing.
TEST_F(DialogHelpTest, WithoutABrowserTheUserIsToldWhatIsMissing)
{
    // The script prints the opener's usual complaint to stderr and exits with status 3, the case
    // where no browser is available.
    test::TTempFolder path;
    const QString opener = path.Write(QStringLiteral("xdg-open"),
                                      "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH holds only this folder, so the script is the only xdg-open found; the scoped variable
    // restores PATH afterwards.
    test::TScopedEnv pathEnv("PATH", path.Path().toLocal8Bit());
    TDesktopHelpViewer desktop(ReportHelpOpenFailure);
    TScopedHelpViewer viewerGuard(desktop);

    TfrmMiravo& form = Form();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    // The failure is known only after the opener process ends, so the test polls for up to 10000
    // ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mNotices.Notices().empty(); }, 10000));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("browser web")) && mNotices.AnyContains(QStringLiteral("xdg-open")) &&
                mNotices.AnyContains(QStringLiteral("Pelmora_5.0_.htm")))
        << mNotices.AllTexts();

    // Without xdg-open the missing program and its package are named.
    QFile::remove(opener);
    mNotices.Clear();
    // Checked without waiting: with no program on PATH the notice is expected before keyClick
    // returns.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("xdg-open")) && mNotices.AnyContains(QStringLiteral("xdg-utils")))
        << mNotices.AllTexts();
}

}  // namespace
}  // namespace pelmora
