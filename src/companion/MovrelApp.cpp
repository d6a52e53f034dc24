/*
 * Sets up the Qt application and runs Movrel. The application object builds the document from the
 * settings file and the openable ports, registers the writers and shows the main frame. RunMovrel
 * keeps translations, services and termination signals alive for as long as the event loop runs.
 */
#include "companion/MovrelApp.h"

#include "companion/MainFrame.h"
#include "companion/MovrelArtwork.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelServices.h"
#include "companion/MovrelTexts.h"
#include "companion/WriterDialogs.h"
#include "companion/WriterRegistry.h"
#include "platform/QtTranslations.h"
#include "platform/TerminationSignals.h"

#include <QTimer>

namespace movrel {

CMovrelApp::CMovrelApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // These two names are the ones MovrelSettingsPath passes to QSettings.
    setOrganizationName(QStringLiteral("VOSKARKALVIX"));
    setApplicationName(QStringLiteral("Movrel"));
    setApplicationDisplayName(texts::Text(texts::kAppTitle));
    setWindowIcon(ProgramIcon());
}

CMovrelApp::~CMovrelApp() = default;

bool CMovrelApp::InitInstance(const TMovrelOptions& options)
{
    const QString settingsPath = options.SettingsPath.isEmpty() ? MovrelSettingsPath() : options.SettingsPath;
    // The document is made first because the writers' questions and the main frame both take a
    // reference to it.
    mDoc = std::make_unique<CMovrelDoc>(settingsPath, OpenablePorts());
    RegisterWriters(Writers(), DialogQuestions(*mDoc));
    mFrame = std::make_unique<CMainFrame>(*mDoc);
    mFrame->show();
    return true;
}

int RunMovrel(int& argc, char** argv, const TMovrelOptions& options)
{
    // The application object must exist before the translations, services and windows below, and
    // as the first local it is destroyed after them.
    CMovrelApp application(argc, argv);
    const pelmora::TQtTranslations qtTranslations;
    const CMovrelServices services;
    if (!application.InitInstance(options))
        return 1;

    CMainFrame& frame = *application.Frame();
    pelmora::TTerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &pelmora::TTerminationSignals::TerminationRequested, &frame,
                     &QWidget::close);
    if (options.OnMainWindowShown)
        QTimer::singleShot(0, &frame, [&] { options.OnMainWindowShown(frame); });
    return application.exec();
}

}  // namespace movrel
