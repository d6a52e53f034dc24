/*
 * Builds Movrel's main window around the document's view. The constructor makes the frame's own
 * four actions, parented to the frame. The menus and tool bar then place them beside the view's
 * send, receive and convert actions. A status label shows the document's status text and is
 * refreshed after accepted settings. The first show warns once about a settings file that was not
 * read whole.
 */
#include "companion/MainFrame.h"

#include "companion/AboutDlg.h"
#include "companion/FieldNamesDlg.h"
#include "companion/MovrelArtwork.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/MovrelView.h"
#include "companion/SettingsDlg.h"
#include "platform/HelpViewer.h"
#include "platform/Notifier.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace movrel {
namespace {

constexpr int kToolBarIconEdge = 24;

}  // namespace

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show goes on, so restoring or reshowing the window does not repeat the
    // warning.
    if (mShownOnce)
        return;
    mShownOnce = true;
    if (!mDoc.LoadProblem().isEmpty())
        QTimer::singleShot(0, this, [this] { pelmora::NotifyWarning(mDoc.LoadProblem()); });
}

CMainFrame::CMainFrame(CMovrelDoc& doc, QWidget* parent) : QMainWindow(parent), mDoc(doc)
{
    setWindowTitle(texts::Text(texts::kAppTitle));
    setWindowIcon(ProgramIcon());
    mView = new CMovrelView(doc, this);
    setCentralWidget(mView);

    // The icons share the tool bar's edge length so they are drawn unscaled.
    mSettings = AddAction(texts::kSettingsCommand, texts::kSettingsPrompt);
    mSettings->setIcon(CommandIcon(TPicture::Settings, kToolBarIconEdge));
    mHelp = AddAction(texts::kHelpTopics, texts::kHelpPrompt);
    mHelp->setIcon(CommandIcon(TPicture::Help, kToolBarIconEdge));
    mHelp->setShortcut(QKeySequence::HelpContents);
    mAbout = AddAction(texts::kAboutCommand, texts::kAboutPrompt);
    mAbout->setIcon(CommandIcon(TPicture::About, kToolBarIconEdge));
    mExit = AddAction(texts::kExit, texts::kExitPrompt);
    mExit->setShortcut(QKeySequence::Quit);
    connect(mSettings, &QAction::triggered, this, &CMainFrame::OnSettings);
    connect(mHelp, &QAction::triggered, this, &CMainFrame::OnHelp);
    connect(mAbout, &QAction::triggered, this, &CMainFrame::OnAbout);
    // Exit closes the window like any other close; it does not quit the application directly.
    connect(mExit, &QAction::triggered, this, &QWidget::close);
    // The menus and tool bar read mView and all four actions, so they must be built after those
    // exist.
    BuildMenus();
    BuildToolBar();

    // This placeholder text is replaced at once by ShowStatus; the stretch of 1 lets the label
    // take the bar's free width.
    mStatus = new QLabel(texts::Text(texts::kComPortStatus));
    statusBar()->addWidget(mStatus, 1);
    ShowStatus();
    // Sized last, once the menu, tool bar and status bar are in, so the hint counts them around
    // the view.
    resize(sizeHint());
}

QAction* CMainFrame::AddAction(const char* text, const char* prompt)
{
    auto* action = new QAction(texts::Text(text), this);
    action->setStatusTip(texts::Text(prompt));
    return action;
}

void CMainFrame::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(texts::Text(texts::kFileMenu));
    file->addActions({mView->SendAction(), mView->ReceiveAction(), mView->ConvertAction()});
    file->addSeparator();
    file->addAction(mExit);
    QMenu* edit = menuBar()->addMenu(texts::Text(texts::kEditMenu));
    edit->addAction(mSettings);
    QMenu* help = menuBar()->addMenu(texts::Text(texts::kHelpMenu));
    help->addAction(mHelp);
    help->addSeparator();
    help->addAction(mAbout);
}

void CMainFrame::BuildToolBar()
{
    QToolBar* bar = addToolBar(texts::Text(texts::kToolBar));
    bar->setObjectName(QStringLiteral("commands"));
    bar->setMovable(false);
    bar->setIconSize(QSize(kToolBarIconEdge, kToolBarIconEdge));
    bar->addActions({mView->SendAction(), mView->ReceiveAction(), mView->ConvertAction()});
    bar->addSeparator();
    bar->addAction(mSettings);
    bar->addSeparator();
    bar->addActions({mHelp, mAbout});
}

QString CMainFrame::StatusText() const
{
    return mStatus->text();
}

void CMainFrame::ShowStatus()
{
    mStatus->setText(mDoc.StatusText());
}

void CMainFrame::OnSettings()
{
    CSettingsDlg dialog(mDoc.Settings().Comm, mDoc.Ports(), this);
    // The field names dialog opens modally over the settings dialog. Capturing the dialog by
    // reference holds because it is also the connection's context and outlives its own exec.
    connect(&dialog, &CSettingsDlg::FieldNamesRequested, &dialog, [this, &dialog] {
        CFieldNamesDlg names(mDoc, &dialog);
        names.exec();
    });
    // A cancelled dialog leaves the serial settings and the status line as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new settings take effect even when saving them fails; the failure is only warned about,
    // and the status shows them either way.
    mDoc.SetComm(dialog.Comm());
    QString error;
    if (!mDoc.SaveSettings(&error))
        pelmora::NotifyWarning(error);
    ShowStatus();
}

QString CMainFrame::HelpPagePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(texts::Text(texts::kHelpFileName));
}

void CMainFrame::OnHelp()
{
    const QString page = HelpPagePath();
    // A missing page is named by its native path, and no viewer is opened.
    if (!QFileInfo::exists(page)) {
        pelmora::NotifyWarning(texts::Text(texts::kHelpMissing).arg(QDir::toNativeSeparators(page)));
        return;
    }
    if (pelmora::THelpViewer* viewer = pelmora::CurrentHelpViewer())
        viewer->ShowPage(this, QUrl::fromLocalFile(page));
}

void CMainFrame::OnAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

}  // namespace movrel
