#include "shell/MainBlock.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "platform/ApplicationEventPump.h"
#include "platform/DesktopHelpViewer.h"
#include "platform/MessageBoxNotifier.h"
#include "platform/MessageBoxQuestion.h"
#include "platform/QtTranslations.h"
#include "platform/TerminationSignals.h"
#include "shell/Application.h"
#include "shell/DllManager.h"
#include "shell/MainForm.h"
#include "shell/Splash.h"
#include "shell/grid/GridDialogs.h"
#include "transfer/RecorderDefaults.h"

#include <QDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace pelmora {
namespace {

constexpr int kMessageFileAttempts = 5;

// A damaged file (told in a box by the reader) stays damaged: it is not tried again.
bool OpenMessageFile()
{
    for (int attempt = 1; attempt <= kMessageFileAttempts; ++attempt) {
        if (App().OvxFiles->Open(App().CaddArea->MessageFile) == kOvxReady)
            return true;
        if (App().OvxFiles->LastOpenFailureKind() == TOvxOpenFailure::Damaged)
            return false;
    }
    return false;
}

// The line on standard error when the program cannot start without its message file.
void PrintMessageFileFailure()
{
    const QByteArray file = QDir::toNativeSeparators(App().CaddArea->MessageFile).toLocal8Bit();
    const QByteArray reason = App().OvxFiles->LastOpenFailure().toLocal8Bit();
    if (App().OvxFiles->LastOpenFailureKind() == TOvxOpenFailure::Damaged)
        std::fprintf(stderr, "Pelmora: il file dei messaggi %s è danneggiato (%s): reinstallare il programma\n",
                     file.constData(), reason.constData());
    else
        std::fprintf(stderr, "Pelmora: impossibile aprire il file dei messaggi %s (cercato accanto al programma e "
                     "nella cartella d'installazione): %s\n", file.constData(), reason.constData());
}

// The three objects of the whole run, freed in the reverse order of their making.
void FreeRunObjects()
{
    delete App().DllManager;
    App().DllManager = nullptr;
    delete App().OvxFiles;
    App().OvxFiles = nullptr;
    delete App().CaddArea;
    App().CaddArea = nullptr;
}

}  // namespace

int RunMainBlock(int& argc, char** argv, const TMainBlockOptions& options)
{
    TApplication application(argc, argv);
    std::optional<TQtTranslations> qtTranslations;
    TMessageBoxNotifier messageBoxes;
    TScopedNotifier notifierGuard(options.Notifier ? *options.Notifier : messageBoxes);
    TMessageBoxQuestion questionBoxes;
    TScopedQuestion questionGuard(questionBoxes);
    TDesktopHelpViewer desktopHelp(ReportHelpOpenFailure);
    TScopedHelpViewer helpViewerGuard(desktopHelp);
    TApplicationEventPump eventPump;
    TScopedEventPump eventPumpGuard(eventPump);

    App().CaddArea = new TCaddArea(options.ExecutableFile);
    SetHelpFolder(QDir(App().CaddArea->ProgramFolder).filePath(QLatin1String(kHelpFolderName)));
    App().OvxFiles = new TOvxFiles;
    App().DllManager = new TDllManager;

    if (!OpenMessageFile()) {
        PrintMessageFileFailure();
        FreeRunObjects();
        return kExitNoMessageFile;
    }
    SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
    // Qt's own dialogs and buttons speak the language of the program's texts, not the system's.
    qtTranslations.emplace(GetLanguageLocale());

    App().CaddArea->LoadCfg();
    SetDefaultRecorder(*App().CaddArea);
    InstallGridDialogs();

    // The splash makes the main form while it is shown; the main form, not the splash, ends the run.
    std::unique_ptr<TfrmMiravo> mainForm;
    auto splash = std::make_unique<TfrmPresentation>([&mainForm, &application] {
        mainForm = std::make_unique<TfrmMiravo>();
        QObject::connect(mainForm.get(), &TfrmMiravo::Closed, &application, &QApplication::quit);
    });
    mainForm->show();
    if (splash->isVisible())
        splash->raise();
    // A logout or a shutdown closes the main window as the user would, so the settings are saved.
    TTerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TTerminationSignals::TerminationRequested, mainForm.get(), &QWidget::close);
    if (options.OnMainWindowShown)
        QTimer::singleShot(0, mainForm.get(), [&] { options.OnMainWindowShown(*mainForm); });

    application.exec();

    App().CaddArea->SaveCfg();
    FreeRunObjects();

    // Last, the forms still alive are destroyed; nothing in them may use the objects freed above.
    splash.reset();
    mainForm->SaveDocuments();
    mainForm.reset();
    return kExitNormal;
}

}  // namespace pelmora
