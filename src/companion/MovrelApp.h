#pragma once

#include <QApplication>

#include <functional>
#include <memory>

namespace movrel {

class CMainFrame;
class CMovrelDoc;

struct TMovrelOptions
{
    // The settings file; empty means the user's own (MovrelSettingsPath).
    QString SettingsPath;
    // Called once the message loop runs with the main window shown (tests close it from here).
    std::function<void(CMainFrame& frame)> OnMainWindowShown;
};

// Movrel's application object: it makes the document and the main window for the whole run.
class CMovrelApp final : public QApplication
{
    Q_OBJECT

public:
    CMovrelApp(int& argc, char** argv);
    ~CMovrelApp() override;

    // Finds the ports, reads the settings and shows the main window.
    bool InitInstance(const TMovrelOptions& options);

    CMainFrame* Frame() const { return mFrame.get(); }

private:
    std::unique_ptr<CMovrelDoc> mDoc;
    std::unique_ptr<CMainFrame> mFrame;
};

// The program from start to end. SIGTERM, SIGINT and SIGHUP close the main window as the user would.
int RunMovrel(int& argc, char** argv, const TMovrelOptions& options = {});

}  // namespace movrel
