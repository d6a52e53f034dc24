#pragma once

// What a read could not take in whole, gathered line by line: for each kind of trouble the number of
// lines it struck and the first of them with its reason, for the message the user gets at the end.

#include "recorder/DataWord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

struct TTroubleSummary
{
    std::int64_t Lines = 0;      // lines struck
    std::int64_t FirstLine = 0;  // from 1
    std::string FirstReason;
};

class TReadNotes
{
public:
    // A trouble of line `line`; a line counts once for each kind of trouble.
    void Add(TLineTrouble trouble, std::int64_t line, std::string_view reason);

    const TTroubleSummary& Of(TLineTrouble trouble) const;
    bool Empty() const { return mOddValues.Lines == 0 && mUnread.Lines == 0; }

private:
    TTroubleSummary& SummaryOf(TLineTrouble trouble);

    TTroubleSummary mOddValues;
    TTroubleSummary mUnread;
    TTroubleSummary mNone;
    std::int64_t mLastOddValueLine = 0;
    std::int64_t mLastUnreadLine = 0;
};

}  // namespace pelmora
