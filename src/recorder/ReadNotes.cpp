#include "recorder/ReadNotes.h"

namespace pelmora {

void TReadNotes::Add(TLineTrouble trouble, std::int64_t line, std::string_view reason)
{
    if (trouble == TLineTrouble::None)
        return;
    std::int64_t& last = trouble == TLineTrouble::OddValue ? mLastOddValueLine : mLastUnreadLine;
    if (line == last && line != 0)
        return;
    last = line;
    TTroubleSummary& summary = SummaryOf(trouble);
    if (summary.Lines++ == 0 || (line != 0 && line < summary.FirstLine)) {
        summary.FirstLine = line;
        summary.FirstReason.assign(reason);
    }
}

const TTroubleSummary& TReadNotes::Of(TLineTrouble trouble) const
{
    switch (trouble) {
    case TLineTrouble::OddValue: return mOddValues;
    case TLineTrouble::Unread: return mUnread;
    case TLineTrouble::None: break;
    }
    return mNone;
}

TTroubleSummary& TReadNotes::SummaryOf(TLineTrouble trouble)
{
    return trouble == TLineTrouble::OddValue ? mOddValues : mUnread;
}

}  // namespace pelmora
