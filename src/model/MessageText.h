#pragma once

#include <QString>

#include <span>

namespace pelmora {

// A message text with the wording the program shows when the message file lacks it (a message file
// of another release, or none at all when the message is about the message file itself).
struct TFallbackText
{
    int Index;
    const char* Text;  // UTF-8
};

// Text `index` of `group` from the message file in use (App().OvxFiles), decoded with its code page;
// else the fallback of that index; else the empty text.
QString MessageText(int group, int index, std::span<const TFallbackText> fallbacks);

}  // namespace pelmora
