#pragma once

// The heights of point records that gave no position (a height-only record of a levelling, a point
// whose easting or northing the file leaves blank). No point is made for such a record; its height
// goes to the point of the same name that the same read stores, before the record or after it, and
// of two heights of one point the later in the file holds. A height that finds no point by the end of
// the read is not kept, and the user is told.

#include "model/SurveyRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pelmora {

class TReadNotes;

class TPointHeights
{
public:
    // What became of each height is counted in `notes` when it is given.
    explicit TPointHeights(TReadNotes* notes);

    // A record of line `line` named `name` gave `height` and no position. `pointsOfThisRead`: the points
    // this read has stored so far, the last rows of the coordinate table.
    void WithoutPosition(std::string_view name, double height, int pointsOfThisRead, std::int64_t line);

    // A point about to be stored: a height that waited for its name goes to it, unless the point has a
    // height of its own, which came later.
    void Complete(TCoordRec& point);

    // The end of the read: the heights still waiting found no point.
    void Finish();

    // The heights waiting for their point.
    int Waiting() const { return static_cast<int>(mWaiting.size()); }

private:
    struct TWaitingHeight
    {
        double Height = 0.0;
        std::int64_t Line = 0;
    };

    void Lost(std::int64_t line);

    TReadNotes* mNotes;
    std::unordered_map<std::string, TWaitingHeight> mWaiting;  // by the trimmed name
};

}  // namespace pelmora
