/*
 * Helpers shared by the keyword readers: they build words with blank-trimmed text, give those
 * words numeric values, and do small key and id chores. The functions are independent of one
 * another, but SetNumbers reads back the texts that AddWord stored.
 */
#include "recorder/KeywordWords.h"

#include "model/SurveyRecords.h"
#include "model/ZRUtils.h"

#include <cmath>
#include <string>

namespace pelmora::keyword {

namespace {

// Labels and record kinds are small numbers; anything beyond this is not one.
constexpr double kLargestWholeNumber = 1e9;

}  // namespace

TDataWord& AddWord(TDataWords& words, std::int16_t index, std::string_view text)
{
    TDataWord& word = words.Append();
    word.Index = index;
    word.Text.assign(TrimBlanks(text));
    return word;
}

void SetNumbers(TDataWords& words, int first)
{
    for (int i = first; i < words.Count(); ++i) {
        TDataWord& word = words[i];
        int error = 0;
        const double value = StrToFloatSafe(word.Text, error);
        // A text that converts but gives infinity or NaN counts as not valid. Every word that is
        // not valid holds 0, so no value from an earlier use is left behind.
        word.Number.Valid = error == 0 && std::isfinite(value);
        word.Number.Value = word.Number.Valid ? value : 0.0;
    }
}

std::string_view WithoutLeadingD(std::string_view id)
{
    if (id.size() > 1 && id.front() == 'D')
        id.remove_prefix(1);
    return id;
}

std::string_view LeftTrimmed(std::string_view text)
{
    // Blanks and all control characters (byte values up to 32) are dropped. The cast keeps bytes
    // above 127 from comparing as negative, so those bytes stay.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    return text;
}

std::string UpperKey(std::string_view text, std::size_t length)
{
    std::string key(text.substr(0, length));
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::optional<int> WholeNumber(std::string_view text, bool truncate)
{
    int error = 0;
    const double value = StrToFloatSafe(text, error);
    // The negated comparison also refuses NaN. The limit of 1e9 lies below the int range, so the
    // cast below cannot overflow.
    if (error != 0 || !(std::fabs(value) < kLargestWholeNumber))
        return std::nullopt;
    return static_cast<int>(truncate ? std::trunc(value) : std::nearbyint(value));
}

}  // namespace pelmora::keyword
