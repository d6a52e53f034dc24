#include "platform/DesktopHelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace pelmora {

bool TDesktopHelpViewer::ShowPage(QWidget*, const QUrl& page)
{
    return QDesktopServices::openUrl(page);
}

}  // namespace pelmora
