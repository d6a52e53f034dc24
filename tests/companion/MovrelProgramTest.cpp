#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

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

// The built program starts without a display and ends cleanly on SIGTERM, as at a logout.
TEST(MovrelProgramTest, StartsOffscreenAndEndsOnTermination)
{
    const pelmora::test::TTempFolder config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.Path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MOVREL_EXECUTABLE), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();

    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!CatchesSignal(process.processId(), SIGTERM) && process.state() == QProcess::Running
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(CatchesSignal(process.processId(), SIGTERM)) << "the program did not come up in time";

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace movrel
