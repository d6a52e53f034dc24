#include "recorder/ShortenedNames.h"

namespace pelmora {

void TShortenedNames::NoteLong(std::string_view name, std::int64_t line)
{
    if (name.size() > static_cast<std::size_t>(kCapacity) && mShortened.emplace(name).second) {
        if (mCount++ == 0) {
            mFirst.assign(name);
            mFirstLine = line;
        }
    }
    if (Merged())
        return;
    const auto [entry, added] = mByKeptPart.try_emplace(std::string(name.substr(0, kCapacity)), name);
    if (added || entry->second == name)
        return;
    mMergedFirst = entry->second;
    mMergedSecond.assign(name);
    mMergedLine = line;
    mMerged = true;
    mByKeptPart = {};
}

}  // namespace pelmora
