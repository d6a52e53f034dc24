/*
 * Builds every modal message box the same way: parented to the active window, with its text forced
 * to plain, returning the button pressed. NoticeIcon maps notice kinds to box icons.
 */
#include "platform/PlainMessageBox.h"

#include <QApplication>

namespace pelmora {

QMessageBox::StandardButton ShowPlainMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    // Without this, Qt may guess that the text is rich and render markup that an instrument or a
    // file put into the message.
    box.setTextFormat(Qt::PlainText);
    // NoButton leaves Qt's own default button in place.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::Icon NoticeIcon(TNoticeKind kind)
{
    switch (kind) {
    case TNoticeKind::Information: return QMessageBox::Information;
    case TNoticeKind::Warning: return QMessageBox::Warning;
    case TNoticeKind::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumeration; it also gives the function a return on
    // every path.
    return QMessageBox::NoIcon;
}

}  // namespace pelmora
