/*
 * Gathers, for each kind of line trouble, how many lines it struck and the earliest line with its
 * reason. It also keeps the count and first line of heights that went nowhere. Add drops a repeat
 * of the line just noted for the same kind, so one call per word still counts a line once.
 */
#include "recorder/ReadNotes.h"

#include <algorithm>

namespace pelmora {

void TReadNotes::Add(TLineTrouble trouble, std::int64_t line, std::string_view reason)
{
    if (trouble == TLineTrouble::None)
        return;
    const auto kind = static_cast<std::size_t>(trouble);
    std::int64_t& last = mLastLines[kind];
    if (line == last && line != 0)
        return;
    last = line;
    TTroubleSummary& summary = mSummaries[kind];
    if (summary.Lines++ == 0 || (line != 0 && line < summary.FirstLine)) {
        summary.FirstLine = line;
        summary.FirstReason.assign(reason);
    }
}

const TTroubleSummary& TReadNotes::Of(TLineTrouble trouble) const
{
    return mSummaries[static_cast<std::size_t>(trouble)];
}

void TReadNotes::SetFirstReason(TLineTrouble trouble, std::string_view reason)
{
    mSummaries[static_cast<std::size_t>(trouble)].FirstReason.assign(reason);
}

std::int64_t TReadNotes::Troubles() const
{
    std::int64_t troubles = 0;
    for (const TTroubleSummary& summary : mSummaries)
        troubles += summary.Lines;
    return troubles;
}

std::int64_t TReadNotes::NamelessRows() const
{
    return Of(TLineTrouble::Nameless).Lines + Of(TLineTrouble::NumberedZero).Lines;
}

void TReadNotes::HeightLost(std::int64_t line)
{
    if (mHeights.Lost++ == 0 || (line != 0 && line < mHeights.FirstLostLine))
        mHeights.FirstLostLine = line;
}

bool TReadNotes::Empty() const
{
    return std::all_of(mSummaries.begin(), mSummaries.end(), [](const TTroubleSummary& s) { return s.Lines == 0; });
}

}  // namespace pelmora
