#pragma once

#include "platform/Notifier.h"

#include <QString>

#include <utility>
#include <vector>

namespace pelmora {

// Keeps the notices given while it is installed (TScopedNotifier), to pass them on later in their
// order: a dialog that counts what it writes says what went wrong only once its counter says what
// was written.
class THeldNotices final : public TNotifier
{
public:
    void Notify(TNoticeKind kind, const QString& text) override;

    // Gives the kept notices to the notifier in force now.
    void Release();

private:
    std::vector<std::pair<TNoticeKind, QString>> mNotices;
};

}  // namespace pelmora
