#include "GridLongWork.h"

#include "ZRGrid.h"

namespace pelmora {

TGridLongWork::TGridLongWork(TZRGrid& grid, bool batchRows) : mGrid(grid)
{
    grid.setUpdatesEnabled(false);
    // The grid's model is the core's listener.
    if (batchRows && (mListener = dynamic_cast<TGridCoreListener*>(grid.model()))) {
        mListener->RowsAboutToReset();
        grid.Core().SetListener(nullptr);
    }
}

TGridLongWork::~TGridLongWork()
{
    // A repaint of every cell would also reload an open cell editor, so only batched rows get one.
    if (mListener) {
        mGrid.Core().SetListener(mListener);
        mListener->RowsReset();
        mGrid.Repaint();
    }
    mGrid.UpdateSelectionText();
    mGrid.UpdateMenuItems(mGrid.IsEditing());
    mGrid.setUpdatesEnabled(true);
}

}  // namespace pelmora
