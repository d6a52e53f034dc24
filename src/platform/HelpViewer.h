#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace pelmora {

// Shows pages of the program's help. The program installs one that opens the desktop's viewer;
// without one, help does nothing. Tests install one that records.
class THelpViewer
{
public:
    virtual ~THelpViewer() = default;
    // `page` is a local file URL, with a fragment when the topic names a place in the page.
    // Returns false when the page was not handed to a viewer and the user has not been told why (the
    // caller then tells it); a viewer that tells its own failures returns true.
    virtual bool ShowPage(QWidget* window, const QUrl& page) = 0;
};

// Why the desktop could not show a page of the help.
struct THelpOpenFailure
{
    enum class TKind {
        NoOpener,      // no program that hands pages to the web browser is installed
        NotStarted,    // the opener is installed but could not be started
        OpenerFailed,  // the opener ended with an error: as a rule no web browser is installed
    };
    TKind Kind = TKind::NoOpener;
    QString Opener;   // the program ("xdg-open"); for NoOpener the one to install
    QString Package;  // the Debian package that brings it
    QString Reason;   // NotStarted: the system's reason
    int ExitCode = 0; // OpenerFailed: its exit code, -1 when a signal ended it
    QUrl Page;
};

// The viewer in force for the whole program, or nullptr for none (the default).
inline THelpViewer* CurrentHelpViewer() { return TServiceSlot<THelpViewer>::Current(); }
inline void SetCurrentHelpViewer(THelpViewer* viewer) { TServiceSlot<THelpViewer>::Set(viewer); }

// Installs a viewer for the lifetime of the guard and restores the previous one afterwards.
using TScopedHelpViewer = TScopedService<THelpViewer>;

}  // namespace pelmora
