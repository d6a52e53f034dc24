#pragma once

#include "platform/WaitCursor.h"

namespace pelmora {

class TGridCoreListener;
class TZRGrid;

// A long operation of the grid dialogs: the hourglass and no repainting of the grid until it ends, also
// when it throws. With `batchRows`, the core's changes to many rows (visibility, selection, the current
// cell) reach the view as one model reset at the end instead of one each.
class TGridLongWork
{
public:
    explicit TGridLongWork(TZRGrid& grid, bool batchRows = false);
    ~TGridLongWork();
    TGridLongWork(const TGridLongWork&) = delete;
    TGridLongWork& operator=(const TGridLongWork&) = delete;

private:
    TWaitCursor mWait;
    TZRGrid& mGrid;
    TGridCoreListener* mListener = nullptr;  // set while the rows are batched
};

}  // namespace pelmora
