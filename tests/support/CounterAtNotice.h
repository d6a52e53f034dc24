#pragma once

#include "platform/Notifier.h"

#include <QLineEdit>
#include <QStringList>

namespace pelmora::test {

// Records what a dialog's counter showed when each notice came, and passes the notice on to the
// notifier that was in force: an error must not be shown beside a count of what was not written.
class TCounterAtNotice final : public TNotifier
{
public:
    explicit TCounterAtNotice(const QLineEdit* counter) : mCounter(counter) {}
    void Notify(TNoticeKind kind, const QString& text) override
    {
        Counts << mCounter->text();
        mPassOn->Notify(kind, text);
    }
    QStringList Counts;

private:
    const QLineEdit* mCounter;
    TNotifier* mPassOn = &CurrentNotifier();
    TScopedNotifier mInstalled{*this};
};

}  // namespace pelmora::test
