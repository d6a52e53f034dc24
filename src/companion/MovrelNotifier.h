#pragma once

#include "platform/Notifier.h"

namespace movrel {

// Shows each notice of Movrel in a modal message box with the program's caption.
class CMovrelNotifier final : public pelmora::TNotifier
{
public:
    void Notify(pelmora::TNoticeKind kind, const QString& text) override;
};

}  // namespace movrel
