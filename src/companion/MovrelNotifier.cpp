#include "companion/MovrelNotifier.h"

#include "companion/MovrelTexts.h"

#include <QApplication>
#include <QMessageBox>

namespace movrel {

void CMovrelNotifier::Notify(pelmora::TNoticeKind kind, const QString& text)
{
    QWidget* parent = QApplication::activeWindow();
    const QString caption = texts::Text(texts::kBoxCaption);
    switch (kind) {
    case pelmora::TNoticeKind::Information: QMessageBox::information(parent, caption, text); break;
    case pelmora::TNoticeKind::Warning: QMessageBox::warning(parent, caption, text); break;
    case pelmora::TNoticeKind::Error: QMessageBox::critical(parent, caption, text); break;
    }
}

}  // namespace movrel
