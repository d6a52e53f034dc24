#pragma once

#include "GridMenuItems.h"

#include <QString>

#include <functional>

namespace pelmora {

// The grid's own events. None needs a handler; an empty one is not fired.
struct TZRGridEvents
{
    std::function<void(bool& okDelete)> OnStartDeleteRows;
    std::function<void()> OnEndDeleteRows;
    std::function<void(int dataRow, bool& okDelete)> OnConfirmDelete;
    std::function<void()> OnStartPasteClipboard;
    std::function<void()> OnEndPasteClipboard;
    // The block change's addition on an angle column: calcValue comes in as the cell's text.
    std::function<void(int dataCol, int dataRow, const QString& value, QString& calcValue)> OnCalcCell;
    std::function<void(int dataCol)> OnStartSort;
    std::function<void(int dataCol)> OnEndSort;
    std::function<void(const TGridMenuState& enabled)> OnSetPopupMenuItems;
    std::function<void(const QString& caption)> OnUpdateNavigator;
    std::function<void(const QString& caption)> OnUpdateStatusBar;
    std::function<void()> OnHelp;
    // After the grid's own column fit on a resize; without a handler the fit runs once more.
    std::function<void()> OnResize;
};

}  // namespace pelmora
