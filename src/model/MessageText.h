#pragma once

#include <QString>

#include <cstdint>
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

// Of the two forms of a text that counts things, the one that agrees with `count`: `one` after exactly
// one ("1 riga"), `many` after any other number ("0 righe", "2 righe").
template <typename T>
constexpr T ForCount(std::int64_t count, T one, T many)
{
    return count == 1 ? one : many;
}

// A count and the noun that agrees with it: "1 punto", "2 punti".
QString CountedNoun(std::int64_t count, const char* one, const char* many);

// A text of a group that counts things (`Many`) and its form for a count of one (`One`).
struct TSingularText
{
    int Many;
    int One;
};

// As MessageText, in the form that agrees with `count`: the form for one that `singulars` gives for
// `index`, when `count` is one.
QString CountedMessageText(int group, int index, std::int64_t count, std::span<const TSingularText> singulars,
                           std::span<const TFallbackText> fallbacks);

}  // namespace pelmora
