#include "model/MessageText.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

namespace pelmora {

QString MessageText(int group, int index, std::span<const TFallbackText> fallbacks)
{
    const std::string text = App().OvxFiles ? App().OvxFiles->ReadText(group, index) : std::string();
    if (!text.empty())
        return FromCodePage(text);
    for (const TFallbackText& fallback : fallbacks)
        if (fallback.Index == index)
            return QString::fromUtf8(fallback.Text);
    return {};
}

}  // namespace pelmora
