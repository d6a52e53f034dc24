#pragma once

// What a read could not take in whole, gathered line by line: for each kind of trouble the number of
// lines it struck and the first of them with its reason, for the message the user gets at the end.

#include "recorder/DataWord.h"
#include "recorder/ShortenedNames.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

struct TTroubleSummary
{
    std::int64_t Lines = 0;      // lines (or records) struck
    std::int64_t FirstLine = 0;  // from 1
    std::string FirstReason;
};

// What became of the heights of point records that gave no position.
struct THeightSummary
{
    std::int64_t Given = 0;          // went to the point of the same name
    std::int64_t Lost = 0;           // found no point to go to
    std::int64_t FirstLostLine = 0;  // from 1
};

class TReadNotes
{
public:
    // A trouble of line `line`; a line counts once for each kind of trouble.
    void Add(TLineTrouble trouble, std::int64_t line, std::string_view reason);

    const TTroubleSummary& Of(TLineTrouble trouble) const;
    bool Empty() const;
    // Puts `reason` in place of the reason of the first line struck by `trouble`.
    void SetFirstReason(TLineTrouble trouble, std::string_view reason);
    // The lines and records struck by any trouble: a line counts once for each kind.
    std::int64_t Troubles() const;
    // The rows stored without a name, numbered 0 or not.
    std::int64_t NamelessRows() const;

    // The height of a record without a position went to its point, or went nowhere (line `line`).
    void HeightGiven() { ++mHeights.Given; }
    void HeightLost(std::int64_t line);
    const THeightSummary& Heights() const { return mHeights; }

    // What the read changed in texts it otherwise read whole, for the user's notice, apart from the
    // troubles: names cut to the width of the tables, and characters of a UTF-8 file that the code page
    // of the message file lacks (each became "?").
    TShortenedNames& ShortenedNames() { return mShortenedNames; }
    const TShortenedNames& ShortenedNames() const { return mShortenedNames; }
    void SetReplacedCharacters(std::int64_t count, std::int64_t firstLine)
    {
        mReplacedCharacters = count;
        mFirstReplacedLine = firstLine;
    }
    std::int64_t ReplacedCharacters() const { return mReplacedCharacters; }
    std::int64_t FirstReplacedLine() const { return mFirstReplacedLine; }

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(TLineTrouble::NumberedZero) + 1;

    std::array<TTroubleSummary, kKinds> mSummaries{};
    std::array<std::int64_t, kKinds> mLastLines{};
    THeightSummary mHeights;
    TShortenedNames mShortenedNames;
    std::int64_t mReplacedCharacters = 0;
    std::int64_t mFirstReplacedLine = 0;
};

}  // namespace pelmora
