// The desktop's help viewer with page openers of the test's own on the PATH: how it hands a page to the
// first opener it finds, and what it tells when none is installed or the opener finds no browser.

#include "platform/DesktopHelpViewer.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <signal.h>

namespace pelmora {
namespace {

using TKind = THelpOpenFailure::TKind;

// Running, not a zombie: the state letter of /proc/<pid>/stat, after the name in parentheses.
bool Alive(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    const qsizetype close = fields.lastIndexOf(')');
    return close > 0 && close + 2 < fields.size() && fields[close + 2] != 'Z' && fields[close + 2] != 'X';
}

// A folder that is the whole PATH while the test runs, with the openers the test puts there.
class DesktopHelpViewerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // An opener script: it writes its argument (and its process id) into a file of its own, then does
    // `then` (shell commands).
    void AddOpener(const QString& name, const QByteArray& then)
    {
        const QString path = mPath.Write(name, "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" +
                                                   mPath.FilePath(name + QStringLiteral(".opened")).toLocal8Bit() +
                                                   "\"\necho $$ > \"" +
                                                   mPath.FilePath(name + QStringLiteral(".pid")).toLocal8Bit() +
                                                   "\"\n" + then + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray Opened(const QString& name) const { return mPath.Read(name + QStringLiteral(".opened")).trimmed(); }

    // Waits until the opener has ended and the viewer has looked at it.
    void WaitForOpener(const QString& name)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return mPath.Exists(name + QStringLiteral(".opened")); }, 10000));
        QTest::qWait(500);
    }

    TDesktopHelpViewer::TReport Recorder()
    {
        return [this](const THelpOpenFailure& failure) { mFailures.push_back(failure); };
    }

    test::TTempFolder mPath;
    test::TScopedEnv mPathEnv{"PATH", mPath.Path().toLocal8Bit()};
    const QUrl mPage = QUrl::fromLocalFile(QStringLiteral("/opt/pelmora/help/Preferenze.htm"));
    std::vector<THelpOpenFailure> mFailures;
};

TEST_F(DesktopHelpViewerTest, HandsThePageToTheFirstOpenerFound)
{
    struct TRow
    {
        const char* Name;
        std::vector<const char*> Openers;
        const char* Used;
    };
    const TRow rows[] = {
        {"xdg-open", {"xdg-open", "sensible-browser"}, "xdg-open"},
        {"only sensible-browser", {"sensible-browser"}, "sensible-browser"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const char* opener : {"xdg-open", "sensible-browser"})
            QFile::remove(mPath.FilePath(QLatin1String(opener)));
        for (const char* opener : row.Openers)
            AddOpener(QLatin1String(opener), "exit 0");
        TDesktopHelpViewer viewer(Recorder());
        EXPECT_TRUE(viewer.ShowPage(nullptr, mPage));
        WaitForOpener(QLatin1String(row.Used));
        EXPECT_EQ(Opened(QLatin1String(row.Used)), mPage.toString(QUrl::FullyEncoded).toLocal8Bit());
        EXPECT_TRUE(mFailures.empty());
        QFile::remove(mPath.FilePath(QLatin1String(row.Used) + QStringLiteral(".opened")));
    }
}

// What is missing is named: the opener and its package when none is installed, the browser when the
// opener ends with an error.
TEST_F(DesktopHelpViewerTest, TellsWhatIsMissing)
{
    struct TRow
    {
        const char* Name;
        const char* Opener;  // installed, or null
        const char* Then;
        TKind Kind;
        const char* Named;
        const char* Package;
        int ExitCode;
    };
    const TRow rows[] = {
        {"no opener installed", nullptr, "", TKind::NoOpener, "xdg-open", "xdg-utils", 0},
        {"xdg-open finds no browser", "xdg-open", "echo \"xdg-open: no method available\" >&2; exit 3",
         TKind::OpenerFailed, "xdg-open", "xdg-utils", 3},
        {"sensible-browser finds no browser", "sensible-browser", "exit 1", TKind::OpenerFailed, "sensible-browser",
         "sensible-utils", 1},
        {"the opener is ended by a signal", "xdg-open", "kill -9 $$", TKind::OpenerFailed, "xdg-open", "xdg-utils", -1},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const char* opener : {"xdg-open", "sensible-browser"})
            QFile::remove(mPath.FilePath(QLatin1String(opener)));
        if (row.Opener)
            AddOpener(QLatin1String(row.Opener), row.Then);
        mFailures.clear();
        TDesktopHelpViewer viewer(Recorder());
        EXPECT_TRUE(viewer.ShowPage(nullptr, mPage)) << "the failure is told by the viewer";
        if (row.Opener) {
            WaitForOpener(QLatin1String(row.Opener));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !mFailures.empty(); }, 5000));
        }
        ASSERT_EQ(mFailures.size(), 1u);
        const THelpOpenFailure& failure = mFailures.front();
        EXPECT_EQ(failure.Kind, row.Kind);
        EXPECT_EQ(failure.Opener.toStdString(), row.Named);
        EXPECT_EQ(failure.Package.toStdString(), row.Package);
        EXPECT_EQ(failure.ExitCode, row.ExitCode);
        EXPECT_EQ(failure.Page, mPage);
    }
}

TEST_F(DesktopHelpViewerTest, WithoutAReportTheCallerIsLeftToTell)
{
    TDesktopHelpViewer viewer;
    EXPECT_FALSE(viewer.ShowPage(nullptr, mPage));
}

// The browser an opener started stays open when the program (its viewer) ends.
TEST_F(DesktopHelpViewerTest, TheOpenerOutlivesTheViewer)
{
    AddOpener(QStringLiteral("xdg-open"), "exec /bin/sleep 30");
    std::optional<TDesktopHelpViewer> viewer(std::in_place, Recorder());
    EXPECT_TRUE(viewer->ShowPage(nullptr, mPage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mPath.Read(QStringLiteral("xdg-open.pid")).trimmed().isEmpty(); }, 10000));
    const pid_t pid = mPath.Read(QStringLiteral("xdg-open.pid")).trimmed().toInt();
    ASSERT_GT(pid, 0);
    QTest::qWait(300);
    viewer.reset();
    QTest::qWait(300);
    EXPECT_TRUE(Alive(pid)) << "the opener was ended with the viewer";
    EXPECT_TRUE(mFailures.empty());
    kill(pid, SIGKILL);  // the test's own
}

}  // namespace
}  // namespace pelmora
