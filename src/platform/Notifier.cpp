/*
 * Keeps the program's notifier in a service slot. When the slot is empty, a file-local notifier
 * writes each notice to standard error with a prefix chosen by its kind. The three Notify helpers
 * all go through whichever notifier is current.
 */
#include "platform/Notifier.h"

#include <cstdio>

namespace pelmora {
namespace {

class TStandardErrorNotifier final : public TNotifier
{
public:
    void Notify(TNoticeKind kind, const QString& text) override
    {
        // Information notices get only the program's name as their prefix.
        const char* prefix = kind == TNoticeKind::Error     ? "Pelmora: errore: "
                             : kind == TNoticeKind::Warning ? "Pelmora: attenzione: "
                                                            : "Pelmora: ";
        // The text is converted to the locale's 8-bit encoding for the terminal.
        std::fprintf(stderr, "%s%s\n", prefix, text.toLocal8Bit().constData());
    }
};

TStandardErrorNotifier gStandardErrorNotifier;

}  // namespace

TNotifier& CurrentNotifier()
{
    TNotifier* installed = TServiceSlot<TNotifier>::Current();
    // An empty slot, as after SetCurrentNotifier(nullptr), selects the standard-error notifier, so
    // callers always get a notifier to use.
    return installed ? *installed : gStandardErrorNotifier;
}

void SetCurrentNotifier(TNotifier* notifier)
{
    TServiceSlot<TNotifier>::Set(notifier);
}

void NotifyWarning(const QString& text) { CurrentNotifier().Notify(TNoticeKind::Warning, text); }
void NotifyError(const QString& text) { CurrentNotifier().Notify(TNoticeKind::Error, text); }
void NotifyInformation(const QString& text) { CurrentNotifier().Notify(TNoticeKind::Information, text); }

}  // namespace pelmora
