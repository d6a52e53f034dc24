#pragma once

#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace movrel::test {

// The first shown top-level widget of the type, or nullptr.
template <class TWidget>
TWidget* FindShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TWidget*>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// A connected pair of pseudo-terminals made by socat: a serial port that opens.
class TPseudoTerminal
{
public:
    TPseudoTerminal()
    {
        using namespace std::chrono_literals;
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return;
        mSocat.start(socat, {"pty,raw,echo=0,link=" + Path(), "pty,raw,echo=0,link=" + mFolder.FilePath("b")});
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!QFileInfo::exists(Path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
    }
    ~TPseudoTerminal()
    {
        mSocat.kill();
        mSocat.waitForFinished();
    }

    QString Path() const { return mFolder.FilePath(QStringLiteral("a")); }
    bool Ready() const { return QFileInfo::exists(Path()); }

private:
    pelmora::test::TTempFolder mFolder;
    QProcess mSocat;
};

}  // namespace movrel::test
