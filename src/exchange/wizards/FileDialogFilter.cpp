#include "exchange/wizards/FileDialogFilter.h"

#include "model/MessageText.h"

namespace pelmora {
namespace {

constexpr int kGroupCommon = 2160;
constexpr int kTextAllFiles = 4;

// Used only when the message file lacks the text; the same wording as resources/messages/2160-common.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {kTextAllFiles, "Tutti i file (*)"},
};

}  // namespace

QString WithAllFiles(const QString& filter)
{
    const QString allFiles = MessageText(kGroupCommon, kTextAllFiles, kFallbackTexts);
    return filter.isEmpty() ? allFiles : filter + QStringLiteral(";;") + allFiles;
}

}  // namespace pelmora
