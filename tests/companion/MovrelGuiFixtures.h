#pragma once

#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QFileDialog>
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

// Chooses `file` in a shown file dialog and closes it with OK as its button would; false when the
// dialog has not taken the name yet (try again at the next tick). The dialog leaves its file name box
// alone while the box has the keyboard focus, which it may or may not have yet: the focus is taken
// away first, and the choice is read back before the dialog is closed.
inline bool ChooseFile(QFileDialog& dialog, const QString& file)
{
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    dialog.selectFile(file);
    if (dialog.selectedFiles() != QStringList{file})
        return false;
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    return true;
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
