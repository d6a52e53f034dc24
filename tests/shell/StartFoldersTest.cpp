// Where the user's files land: the download target and the file fields of the import and export
// wizards, opened from the main window's commands, start in the user's documents folder (or the folder
// used last), never in the program's folder.

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "shell/MainForm.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "transfer/RecorderDefaults.h"
#include "transfer/dialogs/DownloadDialog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class StartFoldersTest : public ::testing::Test
{
protected:
    // Runs before the body of each test; the temporary folders and environment members already
    // exist, because members are built before the constructor body.
    StartFoldersTest()
    {
        test::EnsureTestApplication();
        // The settings area is rooted in the temporary program folder, so a field that started
        // there would differ from Documents.
        App().CaddArea = new TCaddArea(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
        SetDefaultRecorder(*App().CaddArea);
        // Transfer is turned on for the active recorder that SetDefaultRecorder filled in.
        App().CaddArea->RecorderArray[kActiveRecorder].TransferEnabled = 1;
        App().OvxFiles = new TOvxFiles;
        // EXPECT rather than ASSERT: a failure to open is reported, but the constructor still
        // finishes.
        EXPECT_EQ(App().OvxFiles->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
        // The documents folder is made inside the temporary home, which HOME and XDG_CONFIG_HOME
        // point at.
        EXPECT_TRUE(QDir().mkpath(Documents()));
    }

    ~StartFoldersTest() override
    {
        // The globals are freed and set to null, so the next test finds none left over.
        delete App().OvxFiles;
        App().OvxFiles = nullptr;
        delete App().CaddArea;
        App().CaddArea = nullptr;
    }

    QString Documents() const { return mHome.FilePath(QStringLiteral("Documents")); }

    // The folder of the file field that the command's dialog shows first; the dialog is then left.
    QString FolderShownBy(TfrmMiravo& form, TMainCommand command, const char* field)
    {
        QString shown;
        // Queued before trigger so that it runs inside the event loop of the dialog the command
        // opens; reject then lets trigger return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no dialog opened";
            const auto* download = qobject_cast<TfrmDownload*>(dialog);
            // The download dialog gives its target field directly, so its row's Field is only a
            // label; other dialogs are searched by object name.
            const QLineEdit* edit = download ? download->TargetEdit() : dialog->findChild<QLineEdit*>(QLatin1String(field));
            ASSERT_NE(edit, nullptr) << field;
            shown = edit->text();
            dialog->reject();
        });
        form.Action(command)->trigger();
        // Native separators become '/' and the file name is dropped, so a field showing
        // <Documents>/job.dxf yields the Documents folder.
        return QFileInfo(QDir::fromNativeSeparators(shown)).absolutePath();
    }

    // Declared before the environment members that are built from their paths, since members are
    // built in declaration order.
    test::TTempFolder mProgramFolder;
    test::TTempFolder mDataFolder;
    test::TTempFolder mHome;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
    // HOME and XDG_CONFIG_HOME point at the temporary home for the fixture's lifetime.
    test::TScopedEnv mHomeEnv{"HOME", mHome.Path().toLocal8Bit()};
    test::TScopedEnv mConfigEnv{"XDG_CONFIG_HOME", mHome.FilePath(QStringLiteral(".config")).toLocal8Bit()};
    test::TRecordingNotifier mNotices;
};

TEST_F(StartFoldersTest, DownloadImportAndExportStartInTheUsersDocuments)
{
    TfrmMiravo form;
    form.show();
    TCoordRec point;
    InitCoordRec(point);
    point.PointName = "P1";
    App().Coord->Add(point);  // something to export

    struct TRow
    {
        const char* Name;
        TMainCommand Command;
        const char* Field;
    };
    const TRow rows[] = {
        {"download target", TMainCommand::Download, "the target"},
        {"import wizard", TMainCommand::Import, "edtFileName"},
        {"DXF export", TMainCommand::ExportDxf, "edtFileNameDXF"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FolderShownBy(form, row.Command, row.Field).toStdString(), Documents().toStdString());
    }
    // A folder the user went to stays the start.
    const QString jobs = mHome.FilePath(QStringLiteral("rilievi"));
    ASSERT_TRUE(QDir().mkpath(jobs));
    // Once a last folder is stored, every row must start there instead of in Documents.
    App().CaddArea->SetLastFolderPath(jobs);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FolderShownBy(form, row.Command, row.Field).toStdString(), jobs.toStdString());
    }
    // None of the six dialog openings may raise a notice.
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
}

}  // namespace
}  // namespace pelmora
