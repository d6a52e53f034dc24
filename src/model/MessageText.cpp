/*
 * Looks message texts up in the open message file, falling back to built-in UTF-8 wordings by
 * index, and picks the singular form of counted texts.
 */
#include "model/MessageText.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

namespace pelmora {

QString MessageText(int group, int index, std::span<const TFallbackText> fallbacks)
{
    // An empty text from the file counts as missing, so the fallback is used.
    const std::string text = App().OvxFiles ? App().OvxFiles->ReadText(group, index) : std::string();
    if (!text.empty())
        return FromCodePage(text);
    for (const TFallbackText& fallback : fallbacks)
        if (fallback.Index == index)
            return QString::fromUtf8(fallback.Text);
    return {};
}

QString CountedMessageText(int group, int index, std::int64_t count, std::span<const TSingularText> singulars,
                           std::span<const TFallbackText> fallbacks)
{
    // The One index goes through MessageText in turn, so `fallbacks` needs an entry for it as
    // well.
    if (count == 1)
        for (const TSingularText& singular : singulars)
            if (singular.Many == index)
                return MessageText(group, singular.One, fallbacks);
    return MessageText(group, index, fallbacks);
}

QString CountedNoun(std::int64_t count, const char* one, const char* many)
{
    // CountedNoun(2, "punto", "punti") gives "2 punti".
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(ForCount(count, one, many));
}

}  // namespace pelmora
