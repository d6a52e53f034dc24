/*
 * Holds the help viewer in one file-local pointer. A scoped guard saves the pointer when it starts
 * and restores it when it ends, so guards must end in reverse order of their start.
 */
#include "platform/HelpViewer.h"

namespace pelmora {
namespace {

THelpViewer* gCurrentHelpViewer = nullptr;

}  // namespace

THelpViewer* CurrentHelpViewer()
{
    return gCurrentHelpViewer;
}

void SetCurrentHelpViewer(THelpViewer* viewer)
{
    gCurrentHelpViewer = viewer;
}

TScopedHelpViewer::TScopedHelpViewer(THelpViewer& viewer)
    : mPrevious(gCurrentHelpViewer)
{
    gCurrentHelpViewer = &viewer;
}

TScopedHelpViewer::~TScopedHelpViewer()
{
    gCurrentHelpViewer = mPrevious;
}

}  // namespace pelmora
