#pragma once

#include <QString>

#include <functional>

class QMainWindow;

namespace pelmora {

class TNotifier;

struct TMainBlockOptions
{
    // Where the run's notices go; message boxes when none is given (tests record them).
    TNotifier* Notifier = nullptr;
    // The program file: its folder is where the message file is looked for first.
    QString ExecutableFile;
    // Called once the message loop runs with the main window shown (tests close it from here).
    std::function<void(QMainWindow& mainWindow)> OnMainWindowShown;
};

// Exit codes of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitNoMessageFile = 1;

// The program from start to end: the settings area, the message file reader and the plug-in manager
// are made, the message file opened (five attempts), the settings loaded, the splash and the main
// window shown, the message loop run; then the settings are saved and everything freed in order.
int RunMainBlock(int& argc, char** argv, const TMainBlockOptions& options);

}  // namespace pelmora
