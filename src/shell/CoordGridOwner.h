#pragma once

// The coordinate table (App().Coord) as its grid shows it: point, code, the two plane coordinates in
// the axis order of the preferences, height and description.

#include "shell/TableGridOwner.h"

namespace pelmora {

inline constexpr int kCoordHeadingGroup = 8516;
inline constexpr int kCoordColumnCount = 7;  // the row bar included
inline constexpr int kCoordDescriptionColumn = 7;

class TCoordGridOwner : public TTableGridOwner<TCoordRec>
{
public:
    TCoordGridOwner();

    // Columns 4 and 5 are headed with the axis letters: easting first when the preferences say so.
    QString Heading(int dataCol) const override;
};

}  // namespace pelmora
