/*
 * Tests how help topics become pages, using a recording viewer that TScopedHelpViewer installs in
 * place of the real one. Each fixture test builds a temporary program folder whose help folder
 * holds two pages, with one page left outside it. SetUp names that help folder for ShowHelpTopic
 * and TearDown clears it. CallHtmlHelp is checked for which topic strings reach a page and which
 * are refused. ShowHelpTopic is checked for the window it hands on and the warnings it gives. The
 * last test needs no temporary folder and looks at the help folder in the runtime build folder.
 */
#include "model/HelpTopics.h"

#include "platform/HelpViewer.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

using test::TTempFolder;

// Records every window and page it is asked to show instead of opening anything, and answers with
// CanShow.
class TRecordingHelpViewer final : public THelpViewer
{
public:
    bool ShowPage(QWidget* window, const QUrl& page) override
    {
        Windows.push_back(window);
        Pages.push_back(page);
        // The page is recorded before the answer, so a test that sets CanShow to false still sees
        // which page was tried.
        return CanShow;
    }

    bool CanShow = true;  // false: like a desktop without a browser
    std::vector<QWidget*> Windows;
    std::vector<QUrl> Pages;
};

// A program folder with its help pages, and a page beside the help folder that no topic may reach.
class HelpTopicsTest : public ::testing::Test
{
protected:
    // The folders are made before the pages are written into them. segreto.htm sits in the program
    // folder, outside help, as the target of the refused ".." cases. The help folder is set last,
    // when its pages exist.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(mProgram.Path()).mkpath(QStringLiteral("help/Reg")));
        mProgram.Write(QStringLiteral("help/index.htm"), "<html>Indice</html>");
        mProgram.Write(QStringLiteral("help/Reg/Configurazione_del_registratore.htm"), "<html>Registratore</html>");
        mProgram.Write(QStringLiteral("segreto.htm"), "<html>fuori</html>");
        SetHelpFolder(HelpFolderPath());
    }

    // Clears the folder, so no later test starts with this fixture's temporary help folder still
    // set.
    void TearDown() override { SetHelpFolder(QString()); }

    QString HelpFolderPath() const { return mProgram.FilePath(QStringLiteral("help")); }
    QUrl PageUrl(const QString& page) const { return QUrl::fromLocalFile(HelpFolderPath() + QLatin1Char('/') + page); }

    TTempFolder mProgram;
    TRecordingHelpViewer mViewer;
    // Declared after mViewer, so it is built after the viewer and destroyed before it.
    TScopedHelpViewer mViewerGuard{mViewer};
    test::TRecordingNotifier mNotices;
};

TEST_F(HelpTopicsTest, ShowsTopicsInsideTheHelpFolderAndRefusesTheRest)
{
    struct TCase
    {
        const char* Topic;
        const char* Page;  // relative to the help folder; null: nothing is shown
        // The fragment expected on the shown URL; null means none.
        const char* Place = nullptr;
    };
    // Backslashes count as separators and a "#" fragment is split off. Any "..", even
    // "Reg/../index.htm" that stays inside, is refused, and so are absolute paths, drive letters,
    // URLs, control characters, empty topics, a fragment alone, missing files and folders.
    const TCase cases[] = {
        {"index.htm", "index.htm"},
        {"Reg/Configurazione_del_registratore.htm", "Reg/Configurazione_del_registratore.htm"},
        {"Reg\\Configurazione_del_registratore.htm", "Reg/Configurazione_del_registratore.htm"},
        {"index.htm#uso", "index.htm", "uso"},
        {"./index.htm", "index.htm"},
        {"../segreto.htm", nullptr},
        {"Reg/../../segreto.htm", nullptr},
        {"..\\segreto.htm", nullptr},
        {"Reg/../index.htm", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"C:/segreto.htm", nullptr},
        {"file:///etc/passwd", nullptr},
        {"index.htm\n", nullptr},
        {"ind\x01" "ex.htm", nullptr},
        {"", nullptr},
        {"#uso", nullptr},
        {"manca.htm", nullptr},
        {"Reg", nullptr},
    };
    for (const TCase& c : cases) {
        // Cleared on each round, so the size check counts only this case's page.
        mViewer.Pages.clear();
        const QString topic = QString::fromUtf8(c.Topic);
        const bool shown = CallHtmlHelp(nullptr, HelpFolderPath(), kHelpDisplayTopic, topic);
        EXPECT_EQ(shown, c.Page != nullptr) << c.Topic;
        if (!c.Page) {
            EXPECT_TRUE(mViewer.Pages.empty()) << c.Topic;
            continue;
        }
        QUrl expected = PageUrl(QString::fromUtf8(c.Page));
        if (c.Place)
            expected.setFragment(QString::fromUtf8(c.Place));
        ASSERT_EQ(mViewer.Pages.size(), 1u) << c.Topic;
        // Both sides are cleaned, so a shown path such as help/./index.htm still equals the
        // expected help/index.htm.
        EXPECT_EQ(QDir::cleanPath(mViewer.Pages[0].toLocalFile()), QDir::cleanPath(expected.toLocalFile())) << c.Topic;
        EXPECT_EQ(mViewer.Pages[0].fragment(), expected.fragment()) << c.Topic;
    }
}

TEST_F(HelpTopicsTest, ShowHelpTopicOpensTheApplicationsHelpForItsWindow)
{
    QWidget* window = reinterpret_cast<QWidget*>(0x1000);  // handed through, never used
    ShowHelpTopic(window, QStringLiteral("index.htm"));
    ASSERT_EQ(mViewer.Pages.size(), 1u);
    EXPECT_EQ(mViewer.Windows[0], window);
    EXPECT_EQ(mViewer.Pages[0], PageUrl(QStringLiteral("index.htm")));

    // A page that is shown gives no notice.
    EXPECT_TRUE(mNotices.Notices().empty());

    // With no help folder, nothing more is shown, and the size stays 1 from the first call.
    SetHelpFolder(QString());
    ShowHelpTopic(window, QStringLiteral("index.htm"));
    EXPECT_EQ(mViewer.Pages.size(), 1u) << "no help folder";
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Help that cannot be shown says why, instead of doing nothing.
TEST_F(HelpTopicsTest, ShowHelpTopicSaysWhenAPageIsMissingOrNoProgramCanShowIt)
{
    ShowHelpTopic(nullptr, QStringLiteral("Reg/manca.htm"));
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Reg/manca.htm")));
    EXPECT_TRUE(mViewer.Pages.empty());

    mNotices.Clear();
    mViewer.CanShow = false;
    ShowHelpTopic(nullptr, QStringLiteral("index.htm"));
    EXPECT_EQ(mViewer.Pages.size(), 1u);
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("browser")));
    // The warning carries the page's full path in native separators.
    EXPECT_TRUE(mNotices.AnyContains(QDir::toNativeSeparators(HelpFolderPath() + QStringLiteral("/index.htm"))));
}

TEST_F(HelpTopicsTest, DoesNothingWithoutViewerOrForAnotherCommand)
{
    // kHelpDisplayTopic + 1 stands for any command other than showing a topic.
    EXPECT_FALSE(CallHtmlHelp(nullptr, HelpFolderPath(), kHelpDisplayTopic + 1, QStringLiteral("index.htm")));
    SetCurrentHelpViewer(nullptr);  // the fixture's guard restores the default afterwards
    EXPECT_FALSE(CallHtmlHelp(nullptr, HelpFolderPath(), kHelpDisplayTopic, QStringLiteral("index.htm")));
    ShowHelpTopic(nullptr, QStringLiteral("index.htm"));
    EXPECT_TRUE(mViewer.Pages.empty());
    EXPECT_TRUE(mNotices.Notices().empty()) << "tests and runs without help say nothing";
}

// Checks only that index.htm exists in the built program's help folder and reaches the viewer.
TEST(HelpTopicsShipped, TheProgramFolderHasTheIndexPage)
{
    const QString helpFolder = QStringLiteral(PELMORA_RUNTIME_DIR "/") + QLatin1String(kHelpFolderName);
    TRecordingHelpViewer viewer;
    TScopedHelpViewer guard(viewer);
    EXPECT_TRUE(CallHtmlHelp(nullptr, helpFolder, kHelpDisplayTopic, QStringLiteral("index.htm")));
}

}  // namespace
}  // namespace pelmora
