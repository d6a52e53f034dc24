#pragma once

// The codes page: the survey code table in a grid.

#include "shell/CodesGridOwner.h"
#include "shell/TableFrame.h"

namespace pelmora {

class TfraTbCodici : public TTableFrame
{
    Q_OBJECT

public:
    explicit TfraTbCodici(QWidget* parent = nullptr);

    // Shows the code table as it is now.
    void RefreshCodes();

    TCodesGridOwner& Owner() const { return static_cast<TCodesGridOwner&>(TableOwner()); }
};

}  // namespace pelmora
