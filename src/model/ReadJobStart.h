#pragma once

// Where the calculation of a job just read (a download or an import) starts: from its first station,
// where the file puts it and oriented on a point the file gives, as far as the file tells.

#include "model/Calculation.h"

namespace pelmora {

class TCoord;
class TFieldBook;

// Where the start station of a calculation came from.
enum class TStartSource {
    Typed,     // the user typed it in the calculation dialog
    FromFile,  // the coordinates the file gave it
    Local,     // the file gave none: 0, 0, height 0
};

// The start of the first station of the field book (null when no row names a station): where the
// coordinate table puts it (its last row of that name), with heights when it has a height; oriented on
// the first point of known coordinates (not at E 0, N 0) that its first set-up reads, else not oriented. A station the
// table does not hold starts at 0, 0, height 0, with heights when its first row holds what they need.
// The calculation keeps the points of the table that it does not reach.
TSurveyStart StartOfReadJob(const TFieldBook& book, const TCoord& coord, TStartSource& source);

}  // namespace pelmora
