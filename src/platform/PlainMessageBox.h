#pragma once

// The one way the program opens a message box. Its text is always plain text: what an instrument, a
// Kermit peer or a file puts into a message is shown as written, never read as rich text with
// markup or clickable links.

#include "platform/Notifier.h"

#include <QMessageBox>

namespace pelmora {

// Shows a modal box over the active window and returns the button pressed.
QMessageBox::StandardButton ShowPlainMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The icon of a notice's box.
QMessageBox::Icon NoticeIcon(TNoticeKind kind);

}  // namespace pelmora
