#pragma once

#include "platform/Notifier.h"

namespace pelmora {

// Shows each notice in a modal message box with the program's title.
class TMessageBoxNotifier final : public TNotifier
{
public:
    void Notify(TNoticeKind kind, const QString& text) override;
};

}  // namespace pelmora
