#pragma once

// A table from protocol code to dialogue, filled once by the registration functions of the protocol
// families (one per family source file), so that the frames that look codes up know no family by name.

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace pelmora {

template <typename TEntry>
class TProtocolTable
{
public:
    using TRegistration = void (*)(std::vector<TEntry>& table);

    explicit TProtocolTable(std::initializer_list<TRegistration> families)
    {
        for (const TRegistration family : families)
            family(mEntries);
        std::sort(mEntries.begin(), mEntries.end(),
                  [](const TEntry& a, const TEntry& b) { return a.Protocol < b.Protocol; });
    }

    // The entry of a protocol code, or nullptr when no dialogue has it.
    const TEntry* Find(int protocol) const
    {
        const auto position = std::lower_bound(mEntries.begin(), mEntries.end(), protocol,
                                               [](const TEntry& entry, int code) { return entry.Protocol < code; });
        return position != mEntries.end() && position->Protocol == protocol ? &*position : nullptr;
    }

private:
    std::vector<TEntry> mEntries;
};

}  // namespace pelmora
