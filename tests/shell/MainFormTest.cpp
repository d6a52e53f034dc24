/*
 * Drives TfrmMiravo, the main window, through its actions and controls, with every dialog replaced
 * by a lambda from FakeDialogs that records what it was given and answers from TDialogScript. The
 * fixture builds the globals the window reads (settings area on the default recorder, the real
 * message file, the code page) and frees them after the form. Yes/no questions go to
 * TScriptedQuestion and notices to a recording notifier, so tests check texts and counts.
 * Subtitles and question texts are compared with message file entries read through Entry.
 */
#include "shell/MainForm.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "platform/CodePage.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxQuestion.h"
#include "platform/QtTranslations.h"
#include "platform/Question.h"
#include "shell/CommandPanel.h"
#include "shell/FieldBookFrame.h"
#include "shell/HomePage.h"
#include "shell/LinkLabel.h"
#include "shell/MemoPage.h"
#include "shell/NavigationBar.h"
#include "shell/CoordFrame.h"
#include "shell/drawing/CoordCad.h"
#include "shell/drawing/ZRCaddy.h"
#include "shell/grid/ZRGrid.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "transfer/RecorderDefaults.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pelmora {
namespace {

using C = TMainCommand;
using P = TMainPage;

// Gives Answer to every yes/no question and keeps each text asked, in order.
class TScriptedQuestion final : public TQuestion
{
public:
    bool AskYesNo(const QString&, const QString& text) override
    {
        Asked.push_back(text);
        return Answer;
    }
    bool Answer = false;
    QStringList Asked;
};

// Records each help page asked for and reports it shown, so F1 opens nothing.
class TRecordingHelpViewer final : public THelpViewer
{
public:
    bool ShowPage(QWidget*, const QUrl& page) override
    {
        Pages.push_back(page);
        return true;
    }
    std::vector<QUrl> Pages;
};

// What the fake dialogs were asked and what they answer.
struct TDialogScript
{
    int RecorderConfigs = 0;
    // Copied into the active recorder's TransferEnabled by the fake recorder configuration; 0
    // turns the transfer commands off.
    quint8 TransferAfterConfig = 1;
    int Downloads = 0;
    QString DownloadFile;  // the file the download "wrote"
    // Number of rows named P1 the fake download adds to the coordinates before it returns.
    int CoordRowsDownloaded = 0;
    int AskedToCompute = 0;
    std::vector<int> ImportKinds;
    QString ImportFileSeen;
    bool ImportSucceeds = false;
    QString ImportResultFile;
    // Result kind the fake import reports; an instrument file and a points file are shown
    // differently by the downloaded-file page.
    int ImportResultKind = kImportedAsciiPoints;
    std::vector<int> ExportKinds;
    TExportResult ExportResult;
    std::vector<std::pair<int, bool>> Printed;
    std::function<void()> WhilePrinting;  // runs inside the print call
    bool ReportRunning = false;
    std::vector<QUrl> WebAddresses;
    std::vector<TPregeoLaunch> PregeoStarts;
    // Returned by the fake StartPregeo; false makes the window report that the start failed.
    bool PregeoStarts_ = true;
    std::vector<TClosingChoice> ClosingAnswers;  // in turn; Stay when none is left
    QStringList ClosingAsked;
    std::function<void()> WhileAskingToClose;  // runs inside the question
};

// Appends one record initialised by InitCoordRec, so the tables hold data and New or closing has
// something to ask about.
void AddCoordRow(const char* name)
{
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = name;
    App().Coord->Add(rec);
}

// The real message file, a settings area on the default recorder and a data folder of its own; the
// window's dialogs replaced by fakes that follow the script.
class MainFormTest : public ::testing::Test
{
protected:
    // The settings area and the message file must exist before any form is built. The code page
    // comes from GetLanguageCharset, and Entry decodes with that same active code page.
    MainFormTest()
    {
        test::EnsureTestApplication();
        App().CaddArea = new TCaddArea(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
        SetDefaultRecorder(*App().CaddArea);
        App().OvxFiles = new TOvxFiles;
        EXPECT_EQ(App().OvxFiles->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
    }

    // The form goes first because it reads the globals; each global is then deleted and set to
    // null so no later form can reach a freed object.
    ~MainFormTest() override
    {
        mForm.reset();
        delete App().OvxFiles;
        App().OvxFiles = nullptr;
        delete App().CaddArea;
        App().CaddArea = nullptr;
    }

    // Every lambda keeps a reference to mScript, so the fixture must outlive the form holding
    // them. With withPending false, Upload, Import, PrintTable and ReportRunning are left unset,
    // and the window shows the commands that depend on them as disabled.
    TMainFormDialogs FakeDialogs(bool withPending = true)
    {
        TMainFormDialogs d;
        TDialogScript& s = mScript;
        d.RecorderConfig = [&s](QWidget*) {
            ++s.RecorderConfigs;
            // Written where the window reads it, so the window's own refresh after the dialog sets
            // the transfer commands.
            App().CaddArea->RecorderArray[kActiveRecorder].TransferEnabled = s.TransferAfterConfig;
            return true;
        };
        d.Download = [&s](QWidget*, const TConfirmReplace&) {
            ++s.Downloads;
            // Rows are added before the name is returned, so the window finds them when it handles
            // the result.
            for (int i = 0; i < s.CoordRowsDownloaded; ++i)
                AddCoordRow("P1");
            // An empty name stands for a download that wrote no file.
            return s.DownloadFile;
        };
        d.Calculation = [](QWidget*) {};
        d.AskComputeSurvey = [&s] { ++s.AskedToCompute; };
        d.Export = [&s](QWidget*, int kind, TExportMemory&) {
            s.ExportKinds.push_back(kind);
            return s.ExportResult;
        };
        d.OpenWebAddress = [&s](const QUrl& url) {
            s.WebAddresses.push_back(url);
            return true;
        };
        d.StartPregeo = [&s](const TPregeoLaunch& launch) {
            s.PregeoStarts.push_back(launch);
            return s.PregeoStarts_;
        };
        // Answers are used front first; once the list is empty the answer is Stay, so any extra
        // question keeps the window open.
        d.AskBeforeLosingChanges = [&s](QWidget*, const TClosingQuestion& question) {
            s.ClosingAsked << question.Text;
            // Runs during the question, so a test can start a second close while the first is
            // still waiting for its answer.
            if (s.WhileAskingToClose)
                s.WhileAskingToClose();
            if (s.ClosingAnswers.empty())
                return TClosingChoice::Stay;
            const TClosingChoice answer = s.ClosingAnswers.front();
            s.ClosingAnswers.erase(s.ClosingAnswers.begin());
            return answer;
        };
        if (withPending) {
            d.Upload = [](QWidget*) {};
            // fileName is in and out: it arrives as the file the window shows and is replaced only
            // when the scripted import succeeds.
            d.Import = [&s](QWidget*, int kind, int& resultKind, QString& fileName, const TConfirmReplace&) {
                s.ImportKinds.push_back(kind);
                s.ImportFileSeen = fileName;
                resultKind = s.ImportResultKind;
                if (s.ImportSucceeds)
                    fileName = s.ImportResultFile;
                return s.ImportSucceeds;
            };
            d.PrintTable = [&s](int kind, bool preview) {
                s.Printed.emplace_back(kind, preview);
                if (s.WhilePrinting)
                    s.WhilePrinting();
            };
            d.ReportRunning = [&s] { return s.ReportRunning; };
        }
        return d;
    }

    // Builds and shows the form on first use only, so the withPending choice of the first call
    // holds for the whole test.
    TfrmMiravo& Form(bool withPending = true)
    {
        if (!mForm) {
            mForm = std::make_unique<TfrmMiravo>(nullptr, FakeDialogs(withPending));
            mForm->show();
        }
        return *mForm;
    }

    // Reads entry + 1 of the window's text group, so Entry(1) reads entry 2, decoded with the
    // active code page.
    QString Entry(int entry) const { return FromCodePage(App().OvxFiles->ReadText(TfrmMiravo::kTextGroup, entry + 1)); }

    QString WriteFile(const QString& name, const QByteArray& contents)
    {
        const QString path = mDataFolder.FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    test::TTempFolder mProgramFolder;
    test::TTempFolder mDataFolder;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
    test::TRecordingNotifier mNotices;
    TScriptedQuestion mQuestion;
    // Installs mQuestion as the question handler for the test's lifetime; declared after it, so it
    // is destroyed first.
    TScopedQuestion mQuestionGuard{mQuestion};
    TDialogScript mScript;
    // Last member, so the default destruction order would also drop the form before the notifier,
    // question and script its callbacks use.
    std::unique_ptr<TfrmMiravo> mForm;
};

TEST_F(MainFormTest, StartsOnTheHomePageTranslatedWithTheMenuGroupOnly)
{
    TfrmMiravo& form = Form();
    EXPECT_EQ(form.ActivePage(), P::Home);
    EXPECT_EQ(form.SubTitle(), Entry(1));
    EXPECT_EQ(form.Action(C::Download)->text(), QStringLiteral("Download"));
    EXPECT_EQ(form.Action(C::Download)->statusTip(), QStringLiteral("Scarica i dati dallo strumento"));
    EXPECT_EQ(form.menuBar()->actions().first()->text(), QStringLiteral("&File"));
    // Only the Menu group is visible at the start; the loop below starts at 1, skipping the group
    // just checked.
    EXPECT_TRUE(form.NavigationBar()->IsGroupVisible(static_cast<int>(TNavGroup::Menu)));
    for (int group = 1; group < form.NavigationBar()->GroupCount(); ++group)
        EXPECT_FALSE(form.NavigationBar()->IsGroupVisible(group)) << "group " << group;
    EXPECT_FALSE(form.HomeFrame()->ShowsProject());
    // The home page describes the recorder that SetDefaultRecorder set up.
    EXPECT_EQ(form.HomeFrame()->ToolText(), QStringLiteral("Kalvix Tarnex Series"));
    EXPECT_EQ(form.HomeFrame()->BrandPicture(), 6);
    EXPECT_FALSE(form.Action(C::MakerNationalSite)->isVisible());
}

// Each navigation command shows its page, with its subtitle, its navigation groups and its help topic.
TEST_F(MainFormTest, NavigationCommandsShowTheirPages)
{
    struct Row
    {
        TMainCommand Command;
        TMainPage Page;
        int Subtitle;
        std::vector<TNavGroup> Groups;
        const char* Topic;
    };
    // Each row gives the command, the page it must show, its subtitle entry, the navigation groups
    // other than Menu that must be visible, and the help file F1 must open.
    const Row rows[] = {
        {C::Steps, P::Steps, 10, {}, "Pannello_di_comando.htm"},
        {C::ImportedFile, P::ImportedFile, 3, {}, "Reg/File_scaricato.htm"},
        {C::FieldBook, P::Libretto, 4, {TNavGroup::Libretto, TNavGroup::Reports}, "mis/Gestione_delle_misure.htm"},
        {C::Coordinates, P::Coordinate, 5, {TNavGroup::Coord, TNavGroup::Reports}, "Coord/Coordinate_topografiche.htm"},
        {C::Drawing, P::CAD, 6, {}, "Coord/Grafica.htm"},
        {C::PregeoFile, P::Pregeo, 8, {TNavGroup::Pregeo}, "Imp-Exp/File_DAT_di_Pregeo.htm"},
        {C::Codes, P::Cod, 9, {}, "Coord/Codici_di_rilievo.htm"},
        {C::Home, P::Home, 1, {}, "Pelmora_5.0_.htm"},
    };
    test::TTempFolder help;
    // Topics resolve in an empty temporary folder; SetHelpFolder(QString()) at the end clears it
    // for later tests.
    SetHelpFolder(help.Path());
    TRecordingHelpViewer viewer;
    TScopedHelpViewer viewerGuard(viewer);
    TfrmMiravo& form = Form();
    form.activateWindow();
    // The window must be active for the F1 key clicks to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const Row& row : rows) {
        QDir().mkpath(QFileInfo(help.FilePath(QLatin1String(row.Topic))).absolutePath());
        // Opening for writing creates an empty topic file, so F1 finds a page for this command.
        QFile(help.FilePath(QLatin1String(row.Topic))).open(QIODevice::WriteOnly);
        form.Action(row.Command)->trigger();
        const QString name = form.Action(row.Command)->objectName();
        EXPECT_EQ(form.ActivePage(), row.Page) << name.toStdString();
        EXPECT_EQ(form.SubTitle(), Entry(row.Subtitle)) << name.toStdString();
        for (int group = 1; group < form.NavigationBar()->GroupCount(); ++group) {
            // A group must be visible exactly when the row lists it; TNavGroup(group) turns the
            // index back into the enum for the search.
            const bool expected = std::find(row.Groups.begin(), row.Groups.end(), TNavGroup(group)) != row.Groups.end();
            EXPECT_EQ(form.NavigationBar()->IsGroupVisible(group), expected) << name.toStdString() << " group " << group;
        }
        const bool tablePage = row.Page == P::Libretto || row.Page == P::Coordinate;
        // Preview is enabled only on the two table pages, field book and coordinates.
        EXPECT_EQ(form.Action(C::Preview)->isEnabled(), tablePage) << name.toStdString();
        QTest::keyClick(&form, Qt::Key_F1);
        ASSERT_FALSE(viewer.Pages.empty()) << name.toStdString();
        // Only the end of the path is compared, because the viewer gets a URL under the help
        // folder.
        EXPECT_TRUE(viewer.Pages.back().path().endsWith(QLatin1String(row.Topic))) << name.toStdString();
    }
    SetHelpFolder(QString());
}

// Commands whose dialog is not part of the program yet are disabled; the others are not.
TEST_F(MainFormTest, CommandsWithoutTheirDialogAreDisabled)
{
    // Form(false) leaves the pending dialogs unset: each command listed first must be disabled,
    // the others enabled, and a command panel tile follows its action's state.
    TfrmMiravo& form = Form(false);
    for (TMainCommand disabled : {C::Upload, C::Import, C::ImportDownloaded, C::Preferences, C::PrinterSetup,
                                  C::Preview, C::Print, C::About})
        EXPECT_FALSE(form.Action(disabled)->isEnabled()) << form.Action(disabled)->objectName().toStdString();
    for (TMainCommand enabled : {C::Download, C::RecorderConfig, C::Calculation, C::Export, C::StartPregeo, C::New})
        EXPECT_TRUE(form.Action(enabled)->isEnabled()) << form.Action(enabled)->objectName().toStdString();
    EXPECT_FALSE(form.CommandPanel()->TileFor(form.Action(C::Upload))->isEnabled());
}

// Tool bar, menu, navigation bar, command panel and home page run the one action of a command.
TEST_F(MainFormTest, EveryControlOfACommandRunsItsAction)
{
    TfrmMiravo& form = Form();
    QAction* download = form.Action(C::Download);
    // The tool bar and the recorder menu hold the very same QAction, so text and enabled state
    // stay in step.
    EXPECT_TRUE(form.findChild<QToolBar*>()->actions().contains(download));
    EXPECT_TRUE(form.menuBar()->findChild<QMenu*>(QStringLiteral("mnuReg"))->actions().contains(download));
    TLinkLabel* tile = form.CommandPanel()->TileFor(download);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->text(), QStringLiteral("Download"));
    // Three controls each run the one action, so the count goes 1, 2, 3.
    tile->Click();
    EXPECT_EQ(mScript.Downloads, 1);
    download->trigger();
    EXPECT_EQ(mScript.Downloads, 2);
    form.HomeFrame()->DownloadLink()->Click();
    EXPECT_EQ(mScript.Downloads, 3);

    // Looks up the Menu group's button bound to the FieldBook action.
    QToolButton* fieldBook = form.NavigationBar()->ItemButton(static_cast<int>(TNavGroup::Menu), form.Action(C::FieldBook));
    ASSERT_NE(fieldBook, nullptr);
    fieldBook->click();
    EXPECT_EQ(form.ActivePage(), P::Libretto);
    form.CommandPanel()->TileFor(form.Action(C::Drawing))->Click();
    EXPECT_EQ(form.ActivePage(), P::CAD);
}

// Download and upload follow the active recorder, on the tool bar, the command panel and the home page.
TEST_F(MainFormTest, TransferCommandsFollowTheRecorderSetUp)
{
    TfrmMiravo& form = Form();
    EXPECT_TRUE(form.Action(C::Download)->isEnabled());
    mScript.TransferAfterConfig = 0;
    // Configuring with TransferAfterConfig 0 turns transfer off, so every download and upload
    // control must be disabled.
    form.HomeFrame()->ConfigLink()->Click();
    EXPECT_EQ(mScript.RecorderConfigs, 1);
    for (TMainCommand command : {C::Download, C::Upload, C::DownloadHome})
        EXPECT_FALSE(form.Action(command)->isEnabled()) << form.Action(command)->objectName().toStdString();
    EXPECT_FALSE(form.CommandPanel()->TileFor(form.Action(C::Download))->isEnabled());
    EXPECT_FALSE(form.HomeFrame()->DownloadLink()->isEnabled());
    form.HomeFrame()->DownloadLink()->Click();
    // A click on the disabled link must not reach the dialog, so the count stays 0.
    EXPECT_EQ(mScript.Downloads, 0);
    mScript.TransferAfterConfig = 1;
    // Turning transfer back on through the menu action enables Upload again on the action and on
    // the home page link.
    form.Action(C::RecorderConfig)->trigger();
    EXPECT_TRUE(form.Action(C::Upload)->isEnabled());
    EXPECT_TRUE(form.HomeFrame()->UploadLink()->isEnabled());
}

TEST_F(MainFormTest, DownloadWithoutAFileChangesNoPage)
{
    TfrmMiravo& form = Form();
    // With DownloadFile empty the fake returns no name: the page stays Home, no file name is kept,
    // and the downloaded-file page shows entry 3, its subtitle for no file.
    form.Action(C::Download)->trigger();
    EXPECT_EQ(form.ActivePage(), P::Home);
    EXPECT_TRUE(form.ImportedFileName().isEmpty());
    form.Action(C::ImportedFile)->trigger();
    EXPECT_EQ(form.SubTitle(), Entry(3));
}

// A download of coordinates shows the file, ends on the drawing, and the edited memo saves back.
TEST_F(MainFormTest, DownloadShowsTheFileAndSaveWritesTheEdit)
{
    // The second line holds byte 0xe8 and the lines end in CRLF; the memo shows it as è with plain
    // newlines.
    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "riga 1\r\nriga \xe8\r\n");
    mScript.CoordRowsDownloaded = 2;
    TfrmMiravo& form = Form();
    form.Action(C::Download)->trigger();
    // Coordinates came with the download, so the window ends on the drawing without asking to
    // compute the survey.
    EXPECT_EQ(form.ActivePage(), P::CAD);
    EXPECT_EQ(mScript.AskedToCompute, 0);
    EXPECT_EQ(form.ImportedFileName(), mScript.DownloadFile);
    EXPECT_EQ(form.FileMemo()->toPlainText(), QStringLiteral("riga 1\nriga è\n"));
    EXPECT_TRUE(form.FileMemo()->isEnabled());
    // Nothing is edited yet, so Save stays disabled.
    EXPECT_FALSE(form.Action(C::SaveDownloaded)->isEnabled());
    EXPECT_TRUE(form.HomeFrame()->ShowsProject());
    EXPECT_EQ(form.HomeFrame()->CoordinatesText(), QStringLiteral("2"));

    form.Action(C::ImportedFile)->trigger();
    EXPECT_TRUE(form.SubTitle().startsWith(Entry(2)));
    EXPECT_TRUE(form.SubTitle().endsWith(QStringLiteral("job.txt")));
    form.FileMemo()->appendPlainText(QStringLiteral("aggiunta"));
    ASSERT_TRUE(form.Action(C::SaveDownloaded)->isEnabled());
    EXPECT_TRUE(form.Action(C::ImportDownloaded)->isEnabled());
    form.findChild<QPushButton*>(QStringLiteral("btnSaveFile"))->click();
    EXPECT_FALSE(form.Action(C::SaveDownloaded)->isEnabled());
    QFile saved(mScript.DownloadFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // appendPlainText starts a new paragraph after the trailing newline, so the saved file gains
    // an empty line: riga 1, riga with byte 0xe8, an empty line, then aggiunta, each ending in
    // CRLF.
    EXPECT_EQ(saved.readAll(), QByteArray("riga 1\r\nriga \xe8\r\n\r\naggiunta\r\n"));
}

TEST_F(MainFormTest, SaveFailureIsToldAndTheMemoKeepsItsText)
{
    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "a\r\n");
    TfrmMiravo& form = Form();
    form.Action(C::Download)->trigger();
    QFile::remove(mScript.DownloadFile);
    // A folder in place of the file makes the save fail.
    QDir().mkpath(mScript.DownloadFile);  // a folder where the file was: it cannot be written
    form.FileMemo()->appendPlainText(QStringLiteral("b"));
    form.Action(C::SaveDownloaded)->trigger();
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1);
    EXPECT_FALSE(form.Action(C::SaveDownloaded)->isEnabled());
    // The failure gives one information notice and disables Save, while the memo keeps the user's
    // text.
    EXPECT_TRUE(form.FileMemo()->toPlainText().endsWith(QStringLiteral("b")));
}

// A downloaded file that cannot be shown must not leave the previous file's text under its name, for
// Save would then write that text over it: the memo is emptied and made read-only, and the user told.
TEST_F(MainFormTest, AFileThatCannotBeShownEmptiesTheMemo)
{
    const QString large = WriteFile(QStringLiteral("large.txt"), "x");
    // One byte past TMemoPage::kMaxFileSize, made by resize with no content written.
    ASSERT_TRUE(QFile::resize(large, TMemoPage::kMaxFileSize + 1));
    const QString folder = mDataFolder.FilePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        const char* Name;
        QString File;
        const char* Message;
    } cases[] = {
        {"too large", large, "è troppo grande per essere mostrato (più di 32 MB)"},
        {"unreadable", folder, "Impossibile mostrare il file"},
    };
    TfrmMiravo& form = Form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case first loads a readable file and edits it, so Save is live when the file that
        // cannot be shown arrives.
        mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "old text\r\n");
        form.Action(C::Download)->trigger();
        ASSERT_EQ(form.FileMemo()->toPlainText(), QStringLiteral("old text\n"));
        form.FileMemo()->appendPlainText(QStringLiteral("edited"));
        ASSERT_TRUE(form.Action(C::SaveDownloaded)->isEnabled());
        // Cleared so only the notices from the second download are counted.
        mNotices.Clear();

        mScript.DownloadFile = c.File;
        form.Action(C::Download)->trigger();

        EXPECT_EQ(form.ImportedFileName(), c.File);
        EXPECT_TRUE(form.FileMemo()->toPlainText().isEmpty());
        // Emptied and read-only, with Save and Import disabled, so none of the earlier text can be
        // written under the new name.
        EXPECT_TRUE(form.FileMemo()->isReadOnly());
        EXPECT_FALSE(form.Action(C::SaveDownloaded)->isEnabled());
        EXPECT_FALSE(form.Action(C::ImportDownloaded)->isEnabled());
        ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Message))) << mNotices.Notices().front().text.toStdString();
        EXPECT_TRUE(mNotices.AnyContains(c.File));

        form.Action(C::ImportedFile)->trigger();
        form.FileMemo()->setFocus();
        QTest::keyClicks(form.FileMemo(), QStringLiteral("typed"));
        EXPECT_TRUE(form.FileMemo()->toPlainText().isEmpty()) << "the memo takes no text";
        // The typing and this Save must leave the memo empty and every file on disk as it was, as
        // the checks after the loop confirm.
        form.Action(C::SaveDownloaded)->trigger();
    }
    EXPECT_EQ(QFileInfo(large).size(), TMemoPage::kMaxFileSize + 1) << "the large file is left alone";
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QFile job(mDataFolder.FilePath(QStringLiteral("job.txt")));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), QByteArray("old text\r\n")) << "the earlier file is not saved either";
}

// New empties both memos; an emptied memo takes no text, so Save cannot write it over the last file.
TEST_F(MainFormTest, NewLeavesTheMemosReadOnly)
{
    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "a\r\n");
    mScript.CoordRowsDownloaded = 1;
    TfrmMiravo& form = Form();
    form.Action(C::Download)->trigger();
    // After a download the memo is editable.
    EXPECT_FALSE(form.FileMemo()->isReadOnly());
    // Yes to New's question, since the coordinates hold a row.
    mQuestion.Answer = true;
    form.Action(C::New)->trigger();
    EXPECT_TRUE(form.FileMemo()->toPlainText().isEmpty());
    EXPECT_TRUE(form.FileMemo()->isReadOnly());
    // New also makes the PregeoMemo read-only.
    EXPECT_TRUE(form.PregeoMemo()->isReadOnly());
    EXPECT_FALSE(form.Action(C::SaveDownloaded)->isEnabled());
}

// Only a Pregeo measurement file becomes the window's Pregeo file; the page buttons pass their kinds.
TEST_F(MainFormTest, OnlyAPregeoExportChangesThePregeoFile)
{
    TfrmMiravo& form = Form();
    mScript.ExportResult = {TExportResultKind::Dxf, mDataFolder.FilePath(QStringLiteral("punti.dxf"))};
    // A DXF result leaves the Pregeo file unset and the page unchanged.
    form.CommandPanel()->TileFor(form.Action(C::ExportDxf))->Click();
    EXPECT_TRUE(form.PregeoFileName().isEmpty());
    EXPECT_EQ(form.ActivePage(), P::Home);

    const QString pregeo = WriteFile(QStringLiteral("rilievo.dat"), "0|PF01|\r\n");
    mScript.ExportResult = {TExportResultKind::Pregeo, pregeo};
    form.Action(C::Export)->trigger();
    EXPECT_EQ(form.PregeoFileName(), pregeo);
    // A Pregeo result becomes the window's Pregeo file: the page switches, the memo shows it with
    // CRLF turned into newlines, and the subtitle begins with entry 7.
    EXPECT_EQ(form.ActivePage(), P::Pregeo);
    EXPECT_EQ(form.PregeoMemo()->toPlainText(), QStringLiteral("0|PF01|\n"));
    EXPECT_TRUE(form.SubTitle().startsWith(Entry(7)));

    mScript.ExportResult = {TExportResultKind::AsciiCoordinates, mDataFolder.FilePath(QStringLiteral("punti.txt"))};
    form.Action(C::ExportPregeo)->trigger();
    // An ASCII coordinates result from ExportPregeo keeps the earlier Pregeo file.
    EXPECT_EQ(form.PregeoFileName(), pregeo);
    // One kind per export in call order: 2 from the DXF tile, 31 from Export, 8 from ExportPregeo.
    EXPECT_EQ(mScript.ExportKinds, (std::vector<int>{2, 31, 8}));

    form.PregeoMemo()->appendPlainText(QStringLiteral("9|"));
    form.Action(C::SavePregeo)->trigger();
    QFile saved(pregeo);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Saved with CRLF endings: the original line, the empty line appendPlainText leaves, and the
    // added text.
    EXPECT_EQ(saved.readAll(), QByteArray("0|PF01|\r\n\r\n9|\r\n"));
}

// The file name is kept until an import succeeds; import from the page saves the edit first.
TEST_F(MainFormTest, ImportKeepsTheFileNameUntilItSucceeds)
{
    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "a\r\n");
    TfrmMiravo& form = Form();
    form.Action(C::Download)->trigger();
    form.Action(C::Import)->trigger();
    // The import gets the downloaded file as its starting name and, because it fails, leaves the
    // window's file name alone.
    EXPECT_EQ(mScript.ImportFileSeen, mScript.DownloadFile);
    EXPECT_EQ(form.ImportedFileName(), mScript.DownloadFile);

    form.FileMemo()->appendPlainText(QStringLiteral("b"));
    mScript.ImportSucceeds = true;
    mScript.ImportResultFile = mScript.DownloadFile;
    // With a row in the coordinates, the successful import ends on the drawing.
    AddCoordRow("P9");
    form.findChild<QPushButton*>(QStringLiteral("btnImpImportedFile"))->click();
    // Kind 7 came from the Import action and kind 1 from the page's button.
    EXPECT_EQ(mScript.ImportKinds, (std::vector<int>{7, 1}));
    QFile saved(mScript.DownloadFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The page's button saved the edit before importing.
    EXPECT_EQ(saved.readAll(), QByteArray("a\r\n\r\nb\r\n"));
    EXPECT_EQ(form.ActivePage(), P::CAD);

    mScript.ImportResultFile = mDataFolder.FilePath(QStringLiteral("punti.txt"));
    form.Action(C::Import)->trigger();
    // A successful import of another file replaces the window's file name.
    EXPECT_EQ(form.ImportedFileName(), mScript.ImportResultFile);
}

// After an instrument file and then a file of points, the page still shows the instrument file: its
// Importa saves the edit there and imports that file, not the points last imported.
TEST_F(MainFormTest, ImportOfTheDownloadedFilePageImportsTheFileItShows)
{
    const QString instrumentFile = WriteFile(QStringLiteral("job.gsi"), "a\r\n");
    const QString pointsFile = WriteFile(QStringLiteral("punti.csv"), "P1,10,20\r\n");
    TfrmMiravo& form = Form();
    mScript.ImportSucceeds = true;
    mScript.ImportResultKind = kImportedInstrumentFile;
    mScript.ImportResultFile = instrumentFile;
    form.Action(C::Import)->trigger();
    mScript.ImportResultKind = kImportedAsciiPoints;
    mScript.ImportResultFile = pointsFile;
    AddCoordRow("P1");
    // Instrument file, then points: the file name follows the last import, but the memo still
    // shows the instrument file.
    form.Action(C::Import)->trigger();
    ASSERT_EQ(form.ImportedFileName(), pointsFile);
    ASSERT_EQ(form.FileMemo()->toPlainText(), QStringLiteral("a\n"));

    form.FileMemo()->appendPlainText(QStringLiteral("b"));
    mScript.ImportResultKind = kImportedInstrumentFile;
    mScript.ImportResultFile = instrumentFile;
    // The page's button must import the file it shows, whatever ImportedFileName holds now.
    form.findChild<QPushButton*>(QStringLiteral("btnImpImportedFile"))->click();

    // Two imports by action (7, 7), then one by the page's button (1).
    EXPECT_EQ(mScript.ImportKinds, (std::vector<int>{7, 7, 1}));
    EXPECT_EQ(mScript.ImportFileSeen.toStdString(), instrumentFile.toStdString()) << "the file the page shows";
    QFile saved(instrumentFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("a\r\n\r\nb\r\n"));
    QFile points(pointsFile);
    ASSERT_TRUE(points.open(QIODevice::ReadOnly));
    EXPECT_EQ(points.readAll(), QByteArray("P1,10,20\r\n")) << "the points file is left alone";
    EXPECT_EQ(form.ImportedFileName(), instrumentFile);
}

// The page's title names the file the page shows, saves and imports: after an instrument file and then
// a file of points (which the page does not show) it is still the instrument file; with no file shown,
// the title says so without naming the file last imported.
TEST_F(MainFormTest, TheDownloadedFilePageTitleNamesTheFileItShows)
{
    const QString instrumentFile = WriteFile(QStringLiteral("job.gsi"), "a\r\n");
    const QString pointsFile = WriteFile(QStringLiteral("punti.csv"), "P1,10,20\r\n");
    TfrmMiravo& form = Form();
    mScript.ImportSucceeds = true;
    // The steps run in order on one form, each building on the one before. Title entry 16 means no
    // file is shown; entry 2 is followed by the name of the file shown.
    const struct
    {
        const char* Name;
        int ResultKind;     // of the import; -1: New instead of an import
        QString File;       // the file imported
        int Title;          // the entry the title begins with
        QString TitleFile;  // the file the title names; empty: none
    } steps[] = {
        {"points only", kImportedAsciiPoints, pointsFile, 16, {}},
        {"instrument file", kImportedInstrumentFile, instrumentFile, 2, instrumentFile},
        {"then points", kImportedAsciiPoints, pointsFile, 2, instrumentFile},
        {"then DXF points", kImportedDxfPoints, pointsFile, 2, instrumentFile},
        {"new job", -1, {}, 16, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        // A negative kind stands for New, answered yes, in place of an import.
        if (step.ResultKind < 0) {
            mQuestion.Answer = true;
            form.Action(C::New)->trigger();
        } else {
            mScript.ImportResultKind = step.ResultKind;
            mScript.ImportResultFile = step.File;
            // A row for each import, so every import has data.
            AddCoordRow("P1");
            form.Action(C::Import)->trigger();
        }
        form.Action(C::ImportedFile)->trigger();
        const QString title = form.SubTitle();
        if (step.TitleFile.isEmpty()) {
            EXPECT_EQ(title.toStdString(), Entry(step.Title).toStdString());
            EXPECT_TRUE(form.FileMemo()->toPlainText().isEmpty());
            continue;
        }
        EXPECT_TRUE(title.startsWith(Entry(step.Title))) << title.toStdString();
        EXPECT_TRUE(title.endsWith(QFileInfo(step.TitleFile).fileName())) << title.toStdString();
        // The points file is never named, even right after it was imported.
        EXPECT_FALSE(title.contains(QStringLiteral("punti.csv"))) << title.toStdString();
        EXPECT_EQ(form.FileMemo()->toPlainText(), QStringLiteral("a\n"));
    }
}

// An edit that cannot be saved is not imported: the file would not be what the page shows.
TEST_F(MainFormTest, ImportOfAnEditThatCannotBeSavedImportsNothing)
{
    test::TTempFolder jobFolder;
    const QString job = jobFolder.FilePath(QStringLiteral("job.gsi"));
    {
        QFile file(job);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a\r\n");
    }
    mScript.DownloadFile = job;
    TfrmMiravo& form = Form();
    form.Action(C::Download)->trigger();
    ASSERT_EQ(form.FileMemo()->toPlainText(), QStringLiteral("a\n"));
    // The job sits in a folder of its own, so removing the folder makes the save fail.
    ASSERT_TRUE(QDir(jobFolder.Path()).removeRecursively());  // the folder is gone: the save must fail
    form.FileMemo()->appendPlainText(QStringLiteral("b"));
    mScript.ImportSucceeds = true;
    mScript.ImportResultFile = job;

    form.findChild<QPushButton*>(QStringLiteral("btnImpImportedFile"))->click();

    // The save failed, so the button stops before importing: no kind is recorded, one information
    // notice is given, and the memo keeps a, an empty line and b.
    EXPECT_TRUE(mScript.ImportKinds.empty()) << "nothing imported";
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1) << "the reason the save failed";
    EXPECT_EQ(form.FileMemo()->toPlainText(), QStringLiteral("a\n\nb")) << "the memo keeps the edit";
}

// New asks before it empties the tables; the code table and the file names stay.
TEST_F(MainFormTest, NewAsksWhenTheTablesHoldData)
{
    TfrmMiravo& form = Form();
    form.Action(C::New)->trigger();
    // With empty tables New clears without a question.
    EXPECT_TRUE(mQuestion.Asked.isEmpty());

    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "a\r\n");
    mScript.CoordRowsDownloaded = 1;
    form.Action(C::Download)->trigger();
    mQuestion.Answer = false;
    form.Action(C::New)->trigger();
    ASSERT_EQ(mQuestion.Asked.size(), 1);
    // Answering no keeps the row and the drawing; the question's text is entry 13.
    EXPECT_EQ(mQuestion.Asked.first(), Entry(13));
    EXPECT_EQ(App().Coord->Count(), 1);
    EXPECT_EQ(form.ActivePage(), P::CAD);

    mQuestion.Answer = true;
    form.Action(C::New)->trigger();
    EXPECT_EQ(App().Coord->Count(), 0);
    EXPECT_EQ(form.ActivePage(), P::Home);
    EXPECT_FALSE(form.HomeFrame()->ShowsProject());
    EXPECT_TRUE(form.FileMemo()->toPlainText().isEmpty());
    // New empties the memo but keeps the downloaded file's name.
    EXPECT_EQ(form.ImportedFileName(), mScript.DownloadFile);
}

// Types into a cell of a table frame as the user does: F2, the text, Enter.
void TypeIntoCell(TTableFrame& frame, int dataCol, int dataRow, const QString& text)
{
    TZRGrid* grid = frame.Grid();
    grid->SetCurrentCell(dataCol, dataRow);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The editor is whichever widget has the focus after F2; finding the grid itself means no
    // editor opened.
    ASSERT_TRUE(editor && editor != grid) << "no cell editor opened";
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the grid store the value before the caller reads the table.
    QCoreApplication::processEvents();
}

// Closing on changes that are in no file asks first: Stay keeps the window, Export opens the export
// wizard and the closing waits for it (and asks again while the changes are still in no file), Close
// anyway closes. Tables just read, or written by an export, close without a question.
TEST_F(MainFormTest, ClosingAsksBeforeChangesInNoFileAreLost)
{
    TfrmMiravo& form = Form();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int closed = 0;
    // Counts Closed signals; the five successful closes below bring it to 5.
    QObject::connect(&form, &TfrmMiravo::Closed, [&closed] { ++closed; });
    // Tries one close and records whether the window went, then shows and activates it again so
    // the next step starts from an open, active window.
    const auto closes = [&form] {
        form.close();
        const bool gone = !form.isVisible();
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return gone;
    };
    EXPECT_TRUE(closes()) << "nothing to lose";

    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "a\r\n");
    mScript.CoordRowsDownloaded = 1;
    form.Action(C::Download)->trigger();
    // The download only read a file, so no question is asked.
    EXPECT_TRUE(closes()) << "just read";
    EXPECT_TRUE(mScript.ClosingAsked.isEmpty());

    form.Action(C::Coordinates)->trigger();
    // Column 2 of row 1 is read back as the first record's point name: typing there is a change
    // held in no file.
    TypeIntoCell(*form.CoordinatesFrame(), 2, 1, QStringLiteral("P9"));
    ASSERT_EQ(App().Coord->Row(0).PointName.Str().substr(0, 2), "P9");
    mScript.ClosingAnswers = {TClosingChoice::Stay};
    EXPECT_FALSE(closes());
    ASSERT_EQ(mScript.ClosingAsked.size(), 1);
    // Stay keeps the window; the question is entry 42.
    EXPECT_EQ(mScript.ClosingAsked.first(), Entry(42)) << "the coordinates changed";

    mScript.ClosingAnswers = {TClosingChoice::Export, TClosingChoice::Stay};
    EXPECT_FALSE(closes()) << "the export wizard was left without writing";
    EXPECT_EQ(mScript.ExportKinds, std::vector<int>{31});
    // Export opened the wizard with kind 31 and the fake wrote nothing, so the question came a
    // second time and Stay ended it: two more questions, three in all.
    EXPECT_EQ(mScript.ClosingAsked.size(), 3);

    mScript.ExportResult = {TExportResultKind::Dxf, mDataFolder.FilePath(QStringLiteral("punti.dxf"))};
    mScript.ClosingAnswers = {TClosingChoice::Export};
    // A DXF result puts the coordinates in a file, so this close goes through and the next one
    // asks nothing, leaving four questions.
    EXPECT_TRUE(closes()) << "the coordinates are in the DXF file";
    EXPECT_EQ(mScript.ExportKinds, (std::vector<int>{31, 31}));
    EXPECT_TRUE(closes()) << "nothing changed since the export";
    EXPECT_EQ(mScript.ClosingAsked.size(), 4);

    form.Action(C::Coordinates)->trigger();
    TypeIntoCell(*form.CoordinatesFrame(), 2, 1, QStringLiteral("P7"));
    mScript.ClosingAnswers = {TClosingChoice::Close};
    mScript.WhileAskingToClose = [&form] { form.close(); };  // a logout's signal meanwhile
    EXPECT_TRUE(closes()) << "closed anyway";
    // Close anyway is answered once; the nested close made during the question adds no question
    // and no extra Closed signal.
    EXPECT_EQ(mScript.ClosingAsked.size(), 5) << "asked once, the second close waited for the answer";
    EXPECT_EQ(closed, 5);
}

// The program's own question box: its text names what changed, its buttons read Export, Close anyway and
// Cancel; Export opens the export wizard and, left without writing, the question comes again.
TEST_F(MainFormTest, TheClosingQuestionOffersExportCloseAnywayAndStay)
{
    // Built without FakeDialogs, so the real question box and export wizard appear; the added row
    // is a change held in no file.
    TfrmMiravo form;  // with the program's dialogs
    form.show();
    AddCoordRow("P1");
    struct TStep
    {
        const char* Press;       // a button's caption, or "Esc"
        bool ExportWizardFirst;  // the export wizard opens and is left; the question comes again
        bool Closed;
    };
    // Annulla and Esc keep the window; Esporta... opens the wizard, which is rejected before the
    // question that follows is answered with Esc; Chiudi senza esportare closes.
    const TStep steps[] = {{"Annulla", false, false}, {"Esc", false, false}, {"Esporta...", true, false},
                           {"Chiudi senza esportare", false, true}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Press);
        QStringList texts;
        QStringList buttons;
        bool wizardShown = false;
        // A std::function, so the nested timer can call it again with again set for the question
        // that comes back after the wizard.
        std::function<void(bool)> answer = [&](bool again) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no question";
            texts << box->text();
            buttons.clear();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                box->grab().save(folder + QStringLiteral("/mainform-closing-question.png"));
            // Esc is pressed for an Esc step and for the question repeated after the wizard.
            if (again || !step.ExportWizardFirst) {
                if (QLatin1String(step.Press) == QLatin1String("Esc") || again) {
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QLatin1String(step.Press)) {
                    // The wizard runs its own modal loop from the click, so this check is queued
                    // before the click: it runs inside that loop, rejects the wizard, then queues
                    // the answer to the next question.
                    if (step.ExportWizardFirst)
                        QTimer::singleShot(0, [&] {
                            auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                            wizardShown = wizard && !qobject_cast<QMessageBox*>(wizard);
                            if (wizard)
                                wizard->reject();
                            QTimer::singleShot(0, [&] { answer(true); });
                        });
                    button->click();
                    return;
                }
            ADD_FAILURE() << "no button " << step.Press;
        };
        QTimer::singleShot(0, [&] { answer(false); });
        form.close();
        EXPECT_EQ(!form.isVisible(), step.Closed);
        EXPECT_EQ(wizardShown, step.ExportWizardFirst);
        // Two texts when the wizard came between questions; the captions are sorted and compared
        // as a set with entries 44, 45 and 46.
        ASSERT_EQ(texts.size(), step.ExportWizardFirst ? 2 : 1);
        EXPECT_EQ(texts.first(), Entry(42));
        buttons.sort();
        QStringList expected{Entry(44), Entry(45), Entry(46)};
        expected.sort();
        EXPECT_EQ(buttons.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
        form.show();
    }
}

TEST_F(MainFormTest, PrintPassesTheTableOfThePage)
{
    TfrmMiravo& form = Form();
    form.Action(C::Coordinates)->trigger();
    form.Action(C::Preview)->trigger();
    form.Action(C::FieldBook)->trigger();
    form.Action(C::Print)->trigger();
    // The field book's second view tab selects a different table to print.
    form.FieldBookFrame()->ViewTabs()->setCurrentIndex(1);
    form.Action(C::Print)->trigger();
    // Coordinates previewed gives (1, true), field book printed (2, false), its second tab printed
    // (3, false).
    EXPECT_EQ(mScript.Printed, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
}

// Upload follows the rules of Download.
TEST_F(MainFormTest, TableCommandsWaitWhileAReportRuns)
{
    TfrmMiravo& form = Form();
    const C tableCommands[] = {C::New,         C::Download, C::DownloadHome, C::Upload,
                               C::Calculation, C::Import,   C::Preview,      C::Print};
    const auto enabledOnes = [&] {
        QStringList enabled;
        for (C command : tableCommands)
            if (form.Action(command)->isEnabled())
                enabled << form.Action(command)->objectName();
        return enabled.join(QLatin1Char(' ')).toStdString();
    };
    AddCoordRow("P1");
    std::string enabledWhilePrinting = "not called";
    // Runs inside the preview call: it records which table commands are enabled and tries New,
    // which must be held back.
    mScript.WhilePrinting = [&] {
        enabledWhilePrinting = enabledOnes();
        mQuestion.Answer = true;
        form.Action(C::New)->trigger();
    };
    form.Action(C::Coordinates)->trigger();
    form.Action(C::Preview)->trigger();
    EXPECT_EQ(enabledWhilePrinting, "") << "while the preview is open";
    EXPECT_EQ(App().Coord->Count(), 1) << "New was held back";
    // After the preview each listed command is enabled again, named in the order of tableCommands.
    EXPECT_EQ(enabledOnes(), "nbiNew lbtDownload lblDownload lbtUpload lbtCalculations lbtImport bbtPreview bbtPrint")
        << "after the preview";

    mScript.ReportRunning = true;  // a report that the window did not start
    form.Action(C::Coordinates)->trigger();
    // A report the window did not start disables all of them once the window refreshes on showing
    // the coordinates page.
    EXPECT_EQ(enabledOnes(), "");
}

TEST_F(MainFormTest, WebCommandsOpenTheirAddresses)
{
    TfrmMiravo& form = Form();
    form.Action(C::MakerSite)->trigger();
    form.Action(C::MakerSecondSite)->trigger();
    // Two site commands, two addresses, in the order they were triggered.
    ASSERT_EQ(mScript.WebAddresses.size(), 2u);
    EXPECT_EQ(mScript.WebAddresses[0].host(), QStringLiteral("www.korvain.com"));
    EXPECT_EQ(mScript.WebAddresses[1].host(), QStringLiteral("www.korvain.net"));
}

// Pregeo: nothing when it is not found, the checked program file started when it is, the message
// when it cannot be started.
// Pregeo not found: nothing is started and the user is told where it was looked for.
TEST_F(MainFormTest, StartPregeoStartsTheCheckedProgram)
{
    TfrmMiravo& form = Form();
    test::TTempFolder pregeoFolder;
    // PregeoPath points at an empty folder, so nothing starts and one notice names the Pregeo.exe
    // path looked for.
    App().ProgPref->PregeoPath = (pregeoFolder.Path() + QStringLiteral("/")).toStdString();
    form.Action(C::StartPregeo)->trigger();
    EXPECT_TRUE(mScript.PregeoStarts.empty());
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Pregeo non trovato: cercato %1.")
                                         .arg(pregeoFolder.FilePath(QStringLiteral("Pregeo.exe")))))
        << mNotices.AllTexts();
    mNotices.Clear();

    // The file is created in upper case and is still found, so the lookup does not depend on the
    // name's case.
    QFile(pregeoFolder.FilePath(QStringLiteral("PREGEO.EXE"))).open(QIODevice::WriteOnly);
    QFile ini(App().ProgPref->FileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The launcher section gives the program and its arguments; {pregeo} becomes the file found,
    // and the working folder is that file's folder.
    ini.write("[PregeoLauncher]\r\nProgram=/opt/emu/run\r\nArguments=--quiet {pregeo}\r\n");
    ini.close();
    form.Action(C::StartPregeo)->trigger();
    ASSERT_EQ(mScript.PregeoStarts.size(), 1u);
    EXPECT_EQ(mScript.PregeoStarts[0].Program, QStringLiteral("/opt/emu/run"));
    EXPECT_EQ(mScript.PregeoStarts[0].Arguments,
              (QStringList{QStringLiteral("--quiet"), pregeoFolder.FilePath(QStringLiteral("PREGEO.EXE"))}));
    EXPECT_EQ(QDir(mScript.PregeoStarts[0].WorkingFolder), QDir(pregeoFolder.Path()));

    mScript.PregeoStarts_ = false;
    form.Action(C::StartPregeo)->trigger();
    // A start that fails is reported with entry 11.
    EXPECT_TRUE(mNotices.AnyContains(Entry(11)));
}

// A Windows folder is looked for in the Wine prefix; what was looked for, or the missing folder, is
// told when Pregeo is not found.
TEST_F(MainFormTest, StartPregeoTellsWhereItLookedWhenPregeoIsNotFound)
{
    test::TTempFolder wine;
    const test::TScopedEnv prefix("WINEPREFIX", wine.Path().toUtf8());
    QDir(wine.Path()).mkpath(QStringLiteral("dosdevices/c:/Pregeo10"));
    TfrmMiravo& form = Form();
    // A folder preference gets Pregeo.exe appended; a preference naming the file is tried with
    // Pregeo.exe appended and then as it stands; blank text is reported as no folder given.
    const struct
    {
        const char* Preference;
        QString Told;
    } cases[] = {
        {"C:\\PREGEO10\\",
         QStringLiteral("cercato %1.").arg(wine.FilePath(QStringLiteral("dosdevices/c:/Pregeo10/Pregeo.exe")))},
        {"C:\\PREGEO10\\PREGEO.EXE",
         QStringLiteral("cercato %1, %2.")
             .arg(wine.FilePath(QStringLiteral("dosdevices/c:/Pregeo10/PREGEO.EXEPregeo.exe")),
                  wine.FilePath(QStringLiteral("dosdevices/c:/Pregeo10/PREGEO.EXE")))},
        {"  ", QStringLiteral("La cartella di Pregeo non è indicata")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Preference);
        mNotices.Clear();
        App().ProgPref->PregeoPath = c.Preference;
        form.Action(C::StartPregeo)->trigger();
        EXPECT_TRUE(mScript.PregeoStarts.empty());
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Error);
        EXPECT_TRUE(mNotices.AnyContains(c.Told)) << mNotices.AllTexts();
    }
}

// The status bar shows `hint` while the mouse is over `control`, and nothing once it moves onto `away`.
// On a real display the pointer's events come a moment later.
void ExpectHintUnderTheMouse(QStatusBar& status, QWidget* control, QWidget* away, const QString& hint)
{
    QTest::mouseMove(control);
    // Each wait is bounded at 2000 ms; moving to (2, 2) on the page takes the pointer off the
    // control.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.currentMessage() == hint; }, 2000))
        << status.currentMessage().toStdString();
    QTest::mouseMove(away, QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.currentMessage().isEmpty(); }, 2000))
        << "the hint goes with the mouse";
}

// Every page drawn as the user sees it; with PELMORA_SCREENSHOT_DIR set the pictures are kept there.
// Under the mouse, each control of a command shows the command's long hint in the status bar: the tool
// bar, the navigation bar, the command panel's tiles, the home page's links and the menus.
TEST_F(MainFormTest, TheLongHintOfTheControlUnderTheMouseShowsInTheStatusBar)
{
    TfrmMiravo& form = Form();
    QStatusBar* status = form.statusBar();
    ASSERT_TRUE(status->isVisible());
    QToolBar* tools = form.findChild<QToolBar*>();
    struct TRow
    {
        const char* Name;
        TMainCommand Command;
        TMainPage Page;  // the page on which the control shows
        std::function<QWidget*()> Control;
    };
    // Each row names the page to show first, since each control sits on one page only.
    const TRow rows[] = {
        {"tool bar", C::Download, P::Home, [&] { return tools->widgetForAction(form.Action(C::Download)); }},
        {"navigation bar", C::FieldBook, P::Home,
         [&] { return form.NavigationBar()->ItemButton(static_cast<int>(TNavGroup::Menu), form.Action(C::FieldBook)); }},
        {"command panel tile", C::Calculation, P::Steps,
         [&] { return form.CommandPanel()->TileFor(form.Action(C::Calculation)); }},
        {"home page link", C::DownloadHome, P::Home, [&] { return form.HomeFrame()->DownloadLink(); }},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Steps for the command panel row, Home for every other row.
        form.Action(row.Page == P::Steps ? C::Steps : C::Home)->trigger();
        QApplication::processEvents();
        QWidget* control = row.Control();
        ASSERT_NE(control, nullptr);
        const QString hint = form.Action(row.Command)->statusTip();
        ASSERT_FALSE(hint.isEmpty());
        // The status tip is the long part of the hint and must differ from the tool tip.
        EXPECT_NE(hint, form.Action(row.Command)->toolTip()) << "the long part, not the tool tip";
        ExpectHintUnderTheMouse(*status, control, form.PageWidget(row.Page), hint);
    }

    QMenu* recorder = form.menuBar()->findChild<QMenu*>(QStringLiteral("mnuReg"));
    recorder->popup(form.mapToGlobal(QPoint(10, 10)));
    // Highlighting a menu item shows its status tip with no mouse move.
    recorder->setActiveAction(form.Action(C::Upload));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Invia dati allo strumento"));
    recorder->close();

    // DisplayHint shows the part after the bar, or the whole text when it has no bar.
    form.DisplayHint(QStringLiteral("Breve|Lungo"));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Lungo"));
    form.DisplayHint(QStringLiteral("Senza barra"));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Senza barra"));
}

// The buttons of the tables' navigators and the drawing's tool buttons show their hints in the status
// bar under the mouse, as every command's control does.
TEST_F(MainFormTest, TheHintsOfTheNavigatorsAndTheDrawingToolsShowInTheStatusBar)
{
    TfrmMiravo& form = Form();
    QStatusBar* status = form.statusBar();
    // Null when the page has no navigator, so ASSERT_NE stops the row rather than crashing.
    const auto navigatorButton = [&form](TMainPage page, TNavigateBtn button) -> QWidget* {
        auto* navigator = form.PageWidget(page)->findChild<TZRNavigator*>();
        return navigator ? navigator->Button(button) : nullptr;
    };
    const auto drawingTool = [&form](TToolButton button) -> QWidget* {
        TZRCaddy* view = form.DrawingFrame()->cadCad();
        auto* tools = view->findChild<QToolBar*>(QStringLiteral("tbCommands"));
        return tools ? tools->widgetForAction(view->ToolAction(button)) : nullptr;
    };
    struct TRow
    {
        const char* Name;
        TMainCommand Show;
        TMainPage Page;
        std::function<QWidget*()> Control;
        const char* Hint;
    };
    const TRow rows[] = {
        {"coordinates, next row", C::Coordinates, P::Coordinate, [&] { return navigatorButton(P::Coordinate, nbNext); },
         "Riga successiva"},
        {"field book, local menu", C::FieldBook, P::Libretto, [&] { return navigatorButton(P::Libretto, nbLocalMenu); },
         "Menu locale"},
        {"codes, find", C::Codes, P::Cod, [&] { return navigatorButton(P::Cod, nbFind); }, "Ricerca record"},
        {"drawing, fit", C::Drawing, P::CAD, [&] { return drawingTool(TToolButton::tbZoomAll); }, "Mostra tutto"},
        {"drawing, distance", C::Drawing, P::CAD, [&] { return drawingTool(TToolButton::tbDist); }, "Distanza"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        form.Action(row.Show)->trigger();
        QApplication::processEvents();
        ASSERT_EQ(form.ActivePage(), row.Page);
        QWidget* control = row.Control();
        ASSERT_NE(control, nullptr);
        // Looked up only once the page is active, and checked visible, because a hidden widget
        // gets no hover events.
        ASSERT_TRUE(control->isVisible());
        const QString hint = QString::fromUtf8(row.Hint);
        ExpectHintUnderTheMouse(*status, control, form.PageWidget(row.Page), hint);
    }
}

// The navigation bar's Home shows the job's panel even while both tables are empty; the tool bar's
// Home leaves that to the page's own rule.
TEST_F(MainFormTest, TheNavigationBarsHomeShowsTheJobPanelEvenWhenEmpty)
{
    TfrmMiravo& form = Form();
    form.Action(C::Steps)->trigger();
    form.Action(C::Home)->trigger();
    EXPECT_EQ(form.ActivePage(), P::Home);
    // The tool bar's Home with both tables empty shows no job panel.
    EXPECT_FALSE(form.HomeFrame()->ShowsProject());
    QToolButton* home = form.NavigationBar()->ItemButton(static_cast<int>(TNavGroup::Menu), form.Action(C::HomeProject));
    ASSERT_NE(home, nullptr);
    // The navigation bar carries HomeProject, not Home; it shows the panel with counts 0 and 0
    // under the same caption.
    EXPECT_EQ(form.NavigationBar()->ItemButton(static_cast<int>(TNavGroup::Menu), form.Action(C::Home)), nullptr);
    form.Action(C::Steps)->trigger();
    home->click();
    EXPECT_EQ(form.ActivePage(), P::Home);
    EXPECT_TRUE(form.HomeFrame()->ShowsProject());
    EXPECT_EQ(form.HomeFrame()->MeasuresText(), QStringLiteral("0"));
    EXPECT_EQ(form.HomeFrame()->CoordinatesText(), QStringLiteral("0"));
    EXPECT_EQ(form.Action(C::HomeProject)->text(), form.Action(C::Home)->text());
}

// What the instrument, the files and the settings name is shown on the home page and in the page's
// title bar as it stands: markup in a job's name or a recorder's name is never rendered.
TEST_F(MainFormTest, TheHomePageAndThePageTitleShowNamesAsPlainText)
{
    App().CaddArea->RecorderArray[kActiveRecorder].RecorderName = "<i>Kalvix</i> Tarnex";
    ASSERT_TRUE(QDir(mDataFolder.Path()).mkpath(QStringLiteral("<h1>RILIEVO<")));
    // The name contains slashes, so the path is <data>/<h1>RILIEVO</h1>: the folder <h1>RILIEVO<
    // must exist first, and the file inside it is h1>.
    mScript.DownloadFile = WriteFile(QStringLiteral("<h1>RILIEVO</h1>"), "riga 1\r\n");
    mScript.CoordRowsDownloaded = 1;
    TfrmMiravo& form = Form();
    form.Action(C::Download)->trigger();
    form.Action(C::Home)->trigger();
    ASSERT_TRUE(form.HomeFrame()->ShowsProject());

    const struct
    {
        const char* Label;
        C Page;        // the command that shows the page
        QString Text;  // what the label ends with
    } rows[] = {
        {"lblImportedFile", C::Home, mScript.DownloadFile},
        {"lblTool", C::Home, QStringLiteral("<i>Kalvix</i> Tarnex")},
        {"lblSubTitle", C::ImportedFile, QStringLiteral("<h1>RILIEVO</h1>")},
    };
    for (const auto& row : rows) {
        form.Action(row.Page)->trigger();
        const QLabel* label = form.findChild<QLabel*>(QLatin1String(row.Label));
        ASSERT_NE(label, nullptr) << row.Label;
        EXPECT_TRUE(label->text().endsWith(row.Text)) << row.Label << ": " << label->text().toStdString();
        // A label renders markup when its format is rich text, or when it is automatic and the
        // text looks like rich text; either one fails the row.
        const bool rendered = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        EXPECT_FALSE(rendered) << row.Label << " renders its markup";
    }
}

TEST_F(MainFormTest, TheWindowAndTheProgramCarryTheIcon)
{
    TfrmMiravo& form = Form();
    EXPECT_FALSE(form.windowIcon().isNull());
    // Sharing a cache key shows the application and the window carry the same icon; a 32x32 size
    // must be among those the icon holds.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), form.windowIcon().cacheKey());
    EXPECT_FALSE(form.windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(form.windowIcon().availableSizes().contains(QSize(32, 32)), true);
}

// With Qt's Italian translations, as the program loads them for an Italian user, a question's buttons
// read "Sì" and "No". The picture shows the window with a hint in its status bar and the question.
TEST_F(MainFormTest, AQuestionSpeaksTheUsersLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    {
        // The translations live only in this block; the check after the block expects &Yes
        // untranslated again.
        const TQtTranslations translations;
        ASSERT_TRUE(translations.Loaded());
        TfrmMiravo& form = Form();
        form.resize(1000, 680);
        form.activateWindow();
        QTest::mouseMove(form.findChild<QToolBar*>()->widgetForAction(form.Action(C::Download)));
        const QString hint = form.Action(C::Download)->statusTip();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.statusBar()->currentMessage() == hint; }, 2000))
            << form.statusBar()->currentMessage().toStdString();
        // The window is grabbed before the question, and the box is later painted into the
        // picture's centre.
        QImage picture = form.grab().toImage();

        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                buttons << button->text().remove(QLatin1Char('&'));
            QPainter painter(&picture);
            const QPixmap question = box->grab();
            // Centred: a 400-pixel-wide box lands at x = (1000 - 400) / 2 = 300 in the 1000-pixel
            // picture.
            painter.drawPixmap((picture.width() - question.width()) / 2, (picture.height() - question.height()) / 2,
                               question);
            // On a real display, the whole screen as the user sees it too.
            const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
            if (!folder.isEmpty() && QTest::qWaitForWindowExposed(box)) {
                QTest::qWait(200);
                const QPixmap screen = box->screen()->grabWindow(0);
                if (!screen.isNull())
                    screen.save(folder + QStringLiteral("/mainform-question-on-screen.png"));
            }
            // No makes AskYesNo return false.
            box->button(QMessageBox::No)->click();
        });
        TMessageBoxQuestion questions;
        EXPECT_FALSE(questions.AskYesNo(QStringLiteral("Nuovo"), QStringLiteral("Svuotare il lavoro?")));
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({QStringLiteral("No"), QStringLiteral("Sì")}));
        const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            picture.save(folder + QStringLiteral("/mainform-status-bar-and-question.png"));
    }
    QLocale::setDefault(before);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes")) << "removed again";
}

TEST_F(MainFormTest, EveryPageIsDrawn)
{
    // Two coordinate rows and a comma-separated job give every page something to draw.
    mScript.DownloadFile = WriteFile(QStringLiteral("job.txt"), "41,P1,100.000,200.000\r\n41,P2,110.000,205.000\r\n");
    mScript.CoordRowsDownloaded = 2;
    TfrmMiravo& form = Form();
    form.resize(1000, 680);
    form.Action(C::Download)->trigger();
    const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
    const std::pair<TMainCommand, const char*> pages[] = {
        {C::Home, "home"}, {C::ImportedFile, "downloaded-file"}, {C::FieldBook, "field-book"}, {C::Drawing, "drawing"},
        {C::Coordinates, "coordinates"}, {C::PregeoFile, "pregeo-file"}, {C::Codes, "codes"}, {C::Steps, "command-panel"}};
    for (const auto& [command, name] : pages) {
        form.Action(command)->trigger();
        // Lets the page lay itself out before it is grabbed; each picture must not be null, and it
        // is saved when PELMORA_SCREENSHOT_DIR is set.
        QCoreApplication::processEvents();
        const QPixmap picture = form.grab();
        EXPECT_FALSE(picture.isNull()) << name;
        if (!folder.isEmpty())
            picture.save(QStringLiteral("%1/mainform-%2.png").arg(folder, QLatin1String(name)));
    }
}

}  // namespace
}  // namespace pelmora
