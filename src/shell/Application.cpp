/*
 * The application object: its event dispatch turns an exception thrown in any handler into an
 * error notice.
 */
#include "shell/Application.h"

#include "platform/Notifier.h"

#include <exception>

namespace pelmora {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pelmora"));
    setQuitOnLastWindowClosed(false);  // the main form alone ends the run
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        NotifyError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        NotifyError(QStringLiteral("Errore imprevisto."));
    }
    // After an exception the event is reported as not handled.
    return false;
}

}  // namespace pelmora
