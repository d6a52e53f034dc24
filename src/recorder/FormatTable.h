#pragma once

// A table of format types, kept in order of type: what the reader and the writer frames look a format
// type up in. Each entry has a `FormatType`; a type has at most one entry.

#include <algorithm>
#include <optional>
#include <vector>

namespace pelmora {

template <typename Entry>
class TFormatTable
{
public:
    explicit TFormatTable(std::vector<Entry> entries) : mEntries(std::move(entries))
    {
        std::sort(mEntries.begin(), mEntries.end(), ByFormatType);
    }

    const std::vector<Entry>& Entries() const { return mEntries; }

    // The entry of a format type, or nullptr.
    const Entry* Find(int formatType) const
    {
        const auto position = Position(formatType);
        return position == mEntries.end() ? nullptr : &*position;
    }

    // Puts `entry` in place of the entry of its type, if any, and returns the one it replaced.
    std::optional<Entry> Put(const Entry& entry)
    {
        if (const auto position = Position(entry.FormatType); position != mEntries.end())
            return std::exchange(*position, entry);
        mEntries.insert(std::upper_bound(mEntries.begin(), mEntries.end(), entry, ByFormatType), entry);
        return std::nullopt;
    }

    // Undoes a Put: the replaced entry back, or the type's entry removed when none was replaced.
    void Restore(int formatType, const std::optional<Entry>& replaced)
    {
        const auto position = Position(formatType);
        if (position == mEntries.end())
            return;
        if (replaced)
            *position = *replaced;
        else
            mEntries.erase(position);
    }

private:
    static bool ByFormatType(const Entry& a, const Entry& b) { return a.FormatType < b.FormatType; }

    typename std::vector<Entry>::iterator Position(int formatType)
    {
        return std::find_if(mEntries.begin(), mEntries.end(),
                            [formatType](const Entry& entry) { return entry.FormatType == formatType; });
    }
    typename std::vector<Entry>::const_iterator Position(int formatType) const
    {
        return std::find_if(mEntries.begin(), mEntries.end(),
                            [formatType](const Entry& entry) { return entry.FormatType == formatType; });
    }

    std::vector<Entry> mEntries;
};

}  // namespace pelmora
