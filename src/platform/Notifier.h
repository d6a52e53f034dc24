#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace pelmora {

// How a notice is presented: the icon and buttons of the box in the program.
enum class TNoticeKind { Information, Warning, Error };

// Code below the widgets reports to the user through this interface and never opens a box itself.
// The program installs one that shows message boxes; tests install one that records.
class TNotifier
{
public:
    virtual ~TNotifier() = default;
    virtual void Notify(TNoticeKind kind, const QString& text) = 0;
};

// The notifier in force for the whole program; by default notices go to standard error.
TNotifier& CurrentNotifier();
void SetCurrentNotifier(TNotifier* notifier);  // nullptr restores the default

void NotifyWarning(const QString& text);
void NotifyError(const QString& text);
void NotifyInformation(const QString& text);

// Installs a notifier for the lifetime of the guard and restores the previous one afterwards.
using TScopedNotifier = TScopedService<TNotifier>;

}  // namespace pelmora
