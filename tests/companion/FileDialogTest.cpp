// Where the file dialogs of Send, Receive and Convert open: in the folder a file was chosen in last,
// else in the user's documents folder, never in the folder the program was started from.

#include "companion/MovrelDoc.h"
#include "companion/MovrelView.h"
#include "companion/TabAsciiWriter.h"
#include "companion/WriterRegistry.h"
#include "support/RecordingNotifier.h"
#include "CompanionFixtures.h"
#include "MovrelGuiFixtures.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace movrel {
namespace {

using pelmora::test::TScopedEnv;
using pelmora::test::TTempFolder;

constexpr int kTabAsciiType = 3;

// Notes the folder each file dialog opens in; picks the next file of `Picks` in it, or cancels it
// when none is left.
class TFileDialogUser
{
public:
    TFileDialogUser()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Act(); });
        mTimer.start(10);
    }

    std::deque<QString> Picks;
    std::vector<std::string> Folders;

private:
    void Act()
    {
        QFileDialog* dialog = test::FindShown<QFileDialog>();
        if (!dialog)
            return;
        if (mSeen != dialog) {
            mSeen = dialog;
            Folders.push_back(QDir::cleanPath(dialog->directory().absolutePath()).toStdString());
        }
        if (Picks.empty()) {
            dialog->reject();
            return;
        }
        if (test::ChooseFile(*dialog, Picks.front()))
            Picks.pop_front();
    }

    QTimer mTimer;
    QFileDialog* mSeen = nullptr;
};

class FileDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }

    FileDialogTest()
    {
        mWriters.Register(kTabAsciiType, [](const QString& path, const CSurveyData& data) {
            return std::make_unique<CTabAsciiWriter>(path, data);
        });
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(Documents())));
        mStartedIn = QDir::currentPath();
        EXPECT_TRUE(QDir::setCurrent(mProgramFolder.Path()));
    }
    ~FileDialogTest() override { QDir::setCurrent(mStartedIn); }

    std::string Documents() const { return QDir::cleanPath(mHome.FilePath(QStringLiteral("Documents"))).toStdString(); }
    QString SettingsPath() const { return mHome.FilePath(QStringLiteral("Movrel.ini")); }

    // The folders the dialogs of each command open in, the user cancelling each.
    std::vector<std::string> FoldersOfEachCommand(CMovrelView& view)
    {
        view.SetWriters(mWriters);
        std::vector<std::string> folders;
        for (QAction* command : {view.SendAction(), view.ReceiveAction(), view.ConvertAction()}) {
            TFileDialogUser user;
            command->trigger();
            EXPECT_EQ(user.Folders.size(), 1u) << command->text().toStdString();
            folders.insert(folders.end(), user.Folders.begin(), user.Folders.end());
        }
        return folders;
    }

    TTempFolder mHome;
    TTempFolder mProgramFolder;  // where the program was started
    TScopedEnv mHomeEnv{"HOME", mHome.Path().toLocal8Bit()};
    TScopedEnv mConfigEnv{"XDG_CONFIG_HOME", mHome.FilePath(QStringLiteral(".config")).toLocal8Bit()};
    QString mStartedIn;
    CWriterRegistry mWriters;
    pelmora::test::TRecordingNotifier mNotices;
};

TEST_F(FileDialogTest, DialogsStartInTheLastFolderUsedElseInTheUsersDocuments)
{
    const std::vector<std::string> documents(3, Documents());
    {
        CMovrelDoc doc(SettingsPath(), {QStringLiteral("/dev/ttyS0")});
        CMovrelView view(doc);
        EXPECT_EQ(FoldersOfEachCommand(view), documents) << "with no folder used yet";

        // A file chosen to convert: the save dialog opens where it lies.
        TTempFolder jobs;
        const QString input = jobs.Write(QStringLiteral("job.dc1"), "ENQ:DC1\r\nPPT:1\r\nRTX:1.5\r\n");
        const std::string jobsFolder = QDir::cleanPath(jobs.Path()).toStdString();
        {
            TFileDialogUser user;
            user.Picks = {input};
            view.SetWriters(mWriters);
            view.ConvertAction()->trigger();
            EXPECT_EQ(user.Folders, (std::vector<std::string>{Documents(), jobsFolder}));
        }

        // It stays the start of every dialog, also after a restart.
        EXPECT_EQ(FoldersOfEachCommand(view), std::vector<std::string>(3, jobsFolder));
        const QSettings stored(SettingsPath(), QSettings::IniFormat);
        EXPECT_EQ(QDir::cleanPath(stored.value("General/LastFolder").toString()).toStdString(), jobsFolder);
        CMovrelDoc restarted(SettingsPath(), {QStringLiteral("/dev/ttyS0")});
        CMovrelView again(restarted);
        EXPECT_EQ(FoldersOfEachCommand(again), std::vector<std::string>(3, jobsFolder)) << "after a restart";
    }
    // A last folder that has gone since counts as none.
    CMovrelDoc doc(SettingsPath(), {QStringLiteral("/dev/ttyS0")});
    CMovrelView view(doc);
    EXPECT_EQ(FoldersOfEachCommand(view), documents) << "once the last folder has gone";
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
}

}  // namespace
}  // namespace movrel
