#pragma once

// Names a file gives that are longer than the tables hold (15 characters): the tables keep their first
// 15 characters. The names so shortened are counted, the first is kept with its line, and different
// names that became one (so that their rows now mean the same point) are caught and counted, for the
// user's notice. The readers note the names of the rows they store, not every name a line holds.

#include "model/SurveyRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace pelmora {

class TShortenedNames
{
public:
    static constexpr int kCapacity = TName::capacity();

    // A name as the file gives it, without the blanks around it, from line `line` (from 1).
    void Note(std::string_view name, std::int64_t line)
    {
        if (name.size() >= static_cast<std::size_t>(kCapacity))  // shorter names meet no shortened one
            NoteLong(name, line);
    }

    // The different names shortened.
    std::int64_t Count() const { return mCount; }
    // The first of them, whole, and its line.
    const std::string& First() const { return mFirst; }
    std::int64_t FirstLine() const { return mFirstLine; }

    // Whether two different names became one; the first such pair, and the line of the second name.
    bool Merged() const { return mMergedCount > 0; }
    // The names that became one with a different name noted before them: one for each pair.
    std::int64_t MergedCount() const { return mMergedCount; }
    const std::string& MergedFirst() const { return mMergedFirst; }
    const std::string& MergedSecond() const { return mMergedSecond; }
    std::int64_t MergedLine() const { return mMergedLine; }

private:
    void NoteLong(std::string_view name, std::int64_t line);

    std::int64_t mCount = 0;
    std::string mFirst;
    std::int64_t mFirstLine = 0;
    std::string mMergedFirst;
    std::string mMergedSecond;
    std::int64_t mMergedLine = 0;
    std::int64_t mMergedCount = 0;
    std::unordered_set<std::string> mSeen;  // every name of at least kCapacity characters, whole
    // The first name of at least kCapacity characters with each first kCapacity characters.
    std::unordered_map<std::string, std::string> mByKeptPart;
};

}  // namespace pelmora
