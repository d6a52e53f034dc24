/*
 * Shows every notice as a plain-text modal box titled with the program's name, its icon chosen by
 * the notice's kind.
 */
#include "platform/MessageBoxNotifier.h"

#include "platform/PlainMessageBox.h"

namespace pelmora {

void TMessageBoxNotifier::Notify(TNoticeKind kind, const QString& text)
{
    ShowPlainMessageBox(NoticeIcon(kind), QStringLiteral("Pelmora"), text);
}

}  // namespace pelmora
