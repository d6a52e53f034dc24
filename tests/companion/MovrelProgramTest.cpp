#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>
#include <vector>

namespace movrel {
namespace {

using namespace std::chrono_literals;

// Whether the process has its own handler for the signal (bit signal-1 of SigCgt in its status).
bool CatchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1u;
    return false;
}

// The built program, started without a display and with a settings folder of its own, once it is up
// (it handles SIGTERM then). Extra variables go into its environment.
class TStartedMovrel
{
public:
    explicit TStartedMovrel(const std::vector<std::pair<QString, QString>>& variables = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mConfig.Path());
        for (const auto& [name, value] : variables)
            environment.insert(name, value);
        mProcess.setProcessEnvironment(environment);
        mProcess.start(QStringLiteral(MOVREL_EXECUTABLE), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    }

    ::testing::AssertionResult WaitUntilUp()
    {
        if (!mProcess.waitForStarted())
            return ::testing::AssertionFailure() << mProcess.errorString().toStdString();
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!CatchesSignal(mProcess.processId(), SIGTERM) && mProcess.state() == QProcess::Running
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        if (mProcess.state() != QProcess::Running)
            return ::testing::AssertionFailure() << mProcess.readAllStandardError().toStdString();
        if (!CatchesSignal(mProcess.processId(), SIGTERM))
            return ::testing::AssertionFailure() << "the program did not come up in time";
        return ::testing::AssertionSuccess();
    }

    QProcess& Process() { return mProcess; }

private:
    const pelmora::test::TTempFolder mConfig;
    QProcess mProcess;
};

// The built program starts without a display and ends cleanly on SIGTERM, as at a logout.
TEST(MovrelProgramTest, StartsOffscreenAndEndsOnTermination)
{
    TStartedMovrel movrel;
    ASSERT_TRUE(movrel.WaitUntilUp());
    QProcess& process = movrel.Process();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// For an Italian user the program loads Qt's Italian texts for its file dialogs and message boxes:
// the catalogue is mapped into the running program.
TEST(MovrelProgramTest, LoadsQtsTextsInTheUsersLanguage)
{
    TStartedMovrel movrel({{QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8")},
                           {QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8")},
                           {QStringLiteral("LANGUAGE"), QStringLiteral("it")}});
    ASSERT_TRUE(movrel.WaitUntilUp());
    QFile maps(QStringLiteral("/proc/%1/maps").arg(movrel.Process().processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("qtbase_it.qm"));
    movrel.Process().terminate();
    EXPECT_TRUE(movrel.Process().waitForFinished(30000));
}

}  // namespace
}  // namespace movrel
