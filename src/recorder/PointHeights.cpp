/*
 * Holds heights that found no stored point in a map keyed by trimmed name, until a point of that
 * name is stored or the read ends. Each height is in the end either given to a point or reported
 * lost with its line.
 */
#include "recorder/PointHeights.h"

#include "model/RecordSinks.h"
#include "recorder/ReadNotes.h"

namespace pelmora {

TPointHeights::TPointHeights(TReadNotes* notes)
    : mNotes(notes)
{
}

void TPointHeights::WithoutPosition(std::string_view name, double height, int pointsOfThisRead, std::int64_t line)
{
    // A point this read has already stored takes the height at once, and nothing waits.
    if (StorePointHeight(name, height, pointsOfThisRead)) {
        if (mNotes)
            mNotes->HeightGiven();
        return;
    }
    const auto [waiting, added] = mWaiting.try_emplace(std::string(TrimBlanks(name)));
    if (!added)
        Lost(waiting->second.Line);  // a later height of the same point takes its place
    waiting->second = {height, line};
}

void TPointHeights::Complete(TCoordRec& point)
{
    if (mWaiting.empty())
        return;
    const auto waiting = mWaiting.find(std::string(TrimBlanks(point.PointName.View())));
    if (waiting == mWaiting.end())
        return;
    // Here the point's own height came later in the file than the waiting one, so the point's
    // height holds. The entry is erased either way.
    if (point.Point.HasZ) {
        Lost(waiting->second.Line);
    } else {
        point.Point.HasZ = true;
        point.Point.Z = waiting->second.Height;
        if (mNotes)
            mNotes->HeightGiven();
    }
    mWaiting.erase(waiting);
}

void TPointHeights::Finish()
{
    for (const auto& [name, waiting] : mWaiting)
        Lost(waiting.Line);
    mWaiting.clear();
}

void TPointHeights::Lost(std::int64_t line)
{
    if (mNotes)
        mNotes->HeightLost(line);
}

}  // namespace pelmora
