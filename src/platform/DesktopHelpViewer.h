#pragma once

#include "platform/HelpViewer.h"

namespace pelmora {

// Opens help pages with the desktop's handler for HTML files (usually the web browser).
class TDesktopHelpViewer final : public THelpViewer
{
public:
    bool ShowPage(QWidget* window, const QUrl& page) override;
};

}  // namespace pelmora
