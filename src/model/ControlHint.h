#pragma once

// The hint of a control, as forms and the message file give it: "short|long" or one text for both.
// The short part shows as the tool tip under the mouse; the long part goes to the main window's
// status bar while the mouse is on the control.

#include <QString>

class QAction;
class QWidget;

namespace pelmora {

QString ShortHint(const QString& hint);  // the part before "|", or the whole hint
QString LongHint(const QString& hint);   // the part after "|", or the whole hint

// The tool tip and the status-bar text of the control (or of the buttons that show the action).
void SetControlHint(QWidget& control, const QString& hint);
void SetControlHint(QAction& action, const QString& hint);

}  // namespace pelmora
