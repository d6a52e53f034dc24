/*
 * Counts distinct names longer than kCapacity, keeping the first with its line, and notes the
 * first pair of distinct names that share their first kCapacity characters.
 */
#include "recorder/ShortenedNames.h"

namespace pelmora {

void TShortenedNames::NoteLong(std::string_view name, std::int64_t line)
{
    if (!mSeen.emplace(name).second)
        return;
    if (name.size() > static_cast<std::size_t>(kCapacity) && mCount++ == 0) {
        mFirst.assign(name);
        mFirstLine = line;
    }
    const auto [entry, added] = mByKeptPart.try_emplace(std::string(name.substr(0, kCapacity)), name);
    // Only the first clash is recorded; later clashes only raise mMergedCount.
    if (added || mMergedCount++ > 0)
        return;
    mMergedFirst = entry->second;
    mMergedSecond.assign(name);
    mMergedLine = line;
}

}  // namespace pelmora
