/*
 * Shows each notice in a message box, with an icon chosen by the notice kind and Movrel's caption.
 */
#include "companion/MovrelNotifier.h"

#include "companion/MovrelTexts.h"
#include "platform/PlainMessageBox.h"

namespace movrel {

void CMovrelNotifier::Notify(pelmora::TNoticeKind kind, const QString& text)
{
    pelmora::ShowPlainMessageBox(pelmora::NoticeIcon(kind), texts::Text(texts::kBoxCaption), text);
}

}  // namespace movrel
