#pragma once

// A frame that shows one survey table in an editable grid: the grid fills the frame, a 25-pixel panel
// below it holds the navigator with its caption. The grid keeps no data: it asks the frame's owner
// (a TTableGridOwnerBase) for every cell and hands it every edit. The frames of the field book, the
// coordinates and the codes derive from it and add their refresh routine.

#include "shell/grid/NavigatorState.h"

#include <QFrame>

#include <memory>

class QVBoxLayout;

namespace pelmora {

class TTableGridOwnerBase;
class TZRGrid;
class TZRNavigator;

// What tells the three frames apart when they are built.
struct TTableFrameSetup
{
    int Tag = 0;                                   // the frame's translation tag
    TButtonSet NavigatorButtons = kDefaultVisibleButtons;
    bool AutoSort = true;                          // a heading click sorts the column
    int FitColumn = 0;                             // the column that takes up the width; 0: no fit
};

class TTableFrame : public QFrame
{
    Q_OBJECT

public:
    ~TTableFrame() override;

    TZRGrid* Grid() const { return mGrid; }
    TZRNavigator* Navigator() const { return mNavigator; }

protected:
    // The frame keeps the owner; the grid goes before it.
    TTableFrame(QWidget* parent, std::unique_ptr<TTableGridOwnerBase> owner, const TTableFrameSetup& setup);

    TTableGridOwnerBase& TableOwner() const { return *mOwner; }

    // Puts a widget between the grid and the navigator panel.
    void InsertAboveNavigator(QWidget* widget);

    // The grid's row count := the table's, no row selected, the current cell on the first data cell.
    void ShowRows(int rows);

    // Heading, alignment, mask and the rest of a data column from the owner.
    void ApplyColumn(int dataCol);

private:
    void SetUpGrid(const TTableFrameSetup& setup);
    void SetUpNavigator(const TTableFrameSetup& setup);

    std::unique_ptr<TTableGridOwnerBase> mOwner;
    QVBoxLayout* mLayout = nullptr;
    TZRGrid* mGrid = nullptr;
    TZRNavigator* mNavigator = nullptr;
};

}  // namespace pelmora
