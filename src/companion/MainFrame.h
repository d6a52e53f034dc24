#pragma once

#include <QMainWindow>

class QLabel;

namespace movrel {

class CMovrelDoc;
class CMovrelView;

// Movrel's main window: the menus, the tool bar, the view and the status line that shows the serial
// settings in force. It sizes itself so the view gets its picture's own size.
class CMainFrame final : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(CMovrelDoc& doc, QWidget* parent = nullptr);

    CMovrelView* View() const { return mView; }
    QAction* SettingsAction() const { return mSettings; }
    QAction* HelpAction() const { return mHelp; }
    QAction* AboutAction() const { return mAbout; }
    QAction* ExitAction() const { return mExit; }
    QString StatusText() const;

    // The help page beside the program.
    static QString HelpPagePath();

public slots:
    void OnSettings();
    void OnHelp();
    void OnAbout();

protected:
    // The first time the window shows, it tells a settings file that was not read whole.
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(const char* text, const char* prompt);
    void BuildMenus();
    void BuildToolBar();
    void ShowStatus();

    CMovrelDoc& mDoc;
    CMovrelView* mView = nullptr;
    QLabel* mStatus = nullptr;
    QAction* mSettings = nullptr;
    QAction* mHelp = nullptr;
    QAction* mAbout = nullptr;
    QAction* mExit = nullptr;
    bool mShownOnce = false;
};

}  // namespace movrel
