#pragma once

// The field-book page: the field book in a grid, and below it the two tabs that switch the grid
// between the zenith angle with the slope distance (view 0) and the height difference with the
// horizontal distance (view 1).

#include "shell/FieldBookGridOwner.h"
#include "shell/TableFrame.h"

class QTabBar;

namespace pelmora {

class TfraTbLibretto : public TTableFrame
{
    Q_OBJECT

public:
    explicit TfraTbLibretto(QWidget* parent = nullptr);

    // Shows the field book as it is now; the view follows its first row.
    void RefreshFieldBook();
    // Shows the columns of view 0 or 1.
    void SetFieldBookView(int view);

    QTabBar* ViewTabs() const { return mTabSetView; }
    TFieldBookGridOwner& Owner() const { return static_cast<TFieldBookGridOwner&>(TableOwner()); }

private:
    void tabSetViewChange(int index);

    QTabBar* mTabSetView = nullptr;
};

}  // namespace pelmora
