/*
 * Builds the coordinates page on a TCoordGridOwner, with data column 7 fitted to the width. On
 * request it shows the current row count and heads the axis columns again.
 */
#include "shell/CoordFrame.h"

#include "model/Coord.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"  // ZRGrid.h needs it complete

namespace pelmora {

namespace
{

TTableFrameSetup Setup()
{
    TTableFrameSetup setup;
    setup.Tag = 9999;
    setup.FitColumn = 7;  // the description takes up the width
    return setup;
}

}  // namespace

TfraTbCoord::TfraTbCoord(QWidget* parent)
    : TTableFrame(parent, std::make_unique<TCoordGridOwner>(), Setup())
{
    setObjectName(QStringLiteral("fraTbCoord"));
}

void TfraTbCoord::RefreshCoordinates()
{
    ShowRows(App().Coord ? App().Coord->Count() : 0);
    // The axis letters and their order come from the preferences, which may have changed since the
    // last refresh.
    for (int col : {4, 5})
        Grid()->SetColumnHeading(col, Owner().Heading(col));
}

}  // namespace pelmora
