#pragma once

// The coordinates page: the coordinate table in a grid.

#include "shell/CoordGridOwner.h"
#include "shell/TableFrame.h"

namespace pelmora {

class TfraTbCoord : public TTableFrame
{
    Q_OBJECT

public:
    explicit TfraTbCoord(QWidget* parent = nullptr);

    // Shows the coordinate table as it is now, with the axis letters of the preferences.
    void RefreshCoordinates();

    TCoordGridOwner& Owner() const { return static_cast<TCoordGridOwner&>(TableOwner()); }
};

}  // namespace pelmora
