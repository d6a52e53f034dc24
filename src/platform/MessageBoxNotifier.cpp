#include "platform/MessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>

namespace pelmora {

void TMessageBoxNotifier::Notify(TNoticeKind kind, const QString& text)
{
    QWidget* parent = QApplication::activeWindow();
    const QString title = QStringLiteral("Pelmora");
    switch (kind) {
    case TNoticeKind::Information: QMessageBox::information(parent, title, text); break;
    case TNoticeKind::Warning: QMessageBox::warning(parent, title, text); break;
    case TNoticeKind::Error: QMessageBox::critical(parent, title, text); break;
    }
}

}  // namespace pelmora
