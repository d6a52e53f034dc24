#include "shell/CodesFrame.h"

#include "model/Codes.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"  // ZRGrid.h needs it complete

namespace pelmora {

namespace
{

// Every button but the filter; help stays hidden, since nothing here answers it.
TTableFrameSetup Setup()
{
    TTableFrameSetup setup;
    setup.Tag = 8518;
    setup.FitColumn = 3;  // the description takes up the width
    setup.NavigatorButtons = kDefaultVisibleButtons & ~NavButtonBit(nbFilter) & ~NavButtonBit(nbHelp);
    setup.AutoSort = false;
    return setup;
}

}  // namespace

TfraTbCodici::TfraTbCodici(QWidget* parent)
    : TTableFrame(parent, std::make_unique<TCodesGridOwner>(), Setup())
{
    setObjectName(QStringLiteral("fraTbCodici"));
}

void TfraTbCodici::RefreshCodes()
{
    ShowRows(App().Codes ? App().Codes->Count() : 0);
}

}  // namespace pelmora
