/*
 * Lets the application's event loop handle pending events, then returns.
 */
#include "platform/ApplicationEventPump.h"

#include <QCoreApplication>

namespace pelmora {

void TApplicationEventPump::ProcessEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace pelmora
