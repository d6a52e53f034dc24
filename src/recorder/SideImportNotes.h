#pragma once

// What a side importer (pen-map, point groups, GPS files) left out and why, and how its read ends:
// a read that stored no row fails with what it read and why nothing was kept, so the tables the user
// had are given back; a read that left lines out tells which. A file the tables keep nothing of by
// their nature is told as such, not as a failure.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

class TSideImportNotes
{
public:
    // A line of the file (from 1) that gave nothing, and why.
    void Add(std::int64_t line, const std::string& why);
    int Count() const { return mCount; }

    // Throws TRecorderFileError when `storedRows` is 0: `summary` says what was read, `reason` why
    // nothing could be kept. Otherwise, when lines were left out, warns with `summary` and the list.
    void Finish(const QString& summary, int storedRows, const QString& reason) const;
    // For a file whose contents the tables never keep: throws TNothingToKeep with `summary`, `reason`
    // and the lines left out.
    [[noreturn]] void FinishKeepingNothing(const QString& summary, const QString& reason) const;

private:
    QString Listed() const;

    static constexpr std::size_t kMaxListed = 12;
    std::vector<std::string> mListed;
    int mCount = 0;
};

}  // namespace pelmora
