#pragma once

#include "platform/ServiceSlot.h"

class QUrl;
class QWidget;

namespace pelmora {

// Shows pages of the program's help. The program installs one that opens the desktop's viewer;
// without one, help does nothing. Tests install one that records.
class THelpViewer
{
public:
    virtual ~THelpViewer() = default;
    // `page` is a local file URL, with a fragment when the topic names a place in the page.
    // Returns whether the page was handed to a viewer.
    virtual bool ShowPage(QWidget* window, const QUrl& page) = 0;
};

// The viewer in force for the whole program, or nullptr for none (the default).
inline THelpViewer* CurrentHelpViewer() { return TServiceSlot<THelpViewer>::Current(); }
inline void SetCurrentHelpViewer(THelpViewer* viewer) { TServiceSlot<THelpViewer>::Set(viewer); }

// Installs a viewer for the lifetime of the guard and restores the previous one afterwards.
using TScopedHelpViewer = TScopedService<THelpViewer>;

}  // namespace pelmora
