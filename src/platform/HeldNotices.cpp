/*
 * Keeps notices in their order and, on Release, hands them to whichever notifier is current at
 * that moment.
 */
#include "platform/HeldNotices.h"

namespace pelmora {

void THeldNotices::Notify(TNoticeKind kind, const QString& text)
{
    mNotices.emplace_back(kind, text);
}

void THeldNotices::Release()
{
    // The list is emptied before it is walked, so a notice given during the walk does not change
    // it.
    for (const auto& [kind, text] : std::exchange(mNotices, {}))
        CurrentNotifier().Notify(kind, text);
}

}  // namespace pelmora
