#pragma once

#include <array>

namespace pelmora {

// The fifteen positions of the grid's popup menu: captions, item names, shortcuts, and which of
// them the grid's state enables. Positions 5, 8, 10 and 13 are separators.
enum TGridMenuPos : int {
    kMenuCut = 0,
    kMenuCopy = 1,
    kMenuPaste = 2,
    kMenuSelectAll = 3,
    kMenuDeselectAll = 4,
    kMenuFind = 6,
    kMenuBlockChange = 7,
    kMenuFilter = 9,
    kMenuInsert = 11,
    kMenuDelete = 12,
    kMenuExportHtml = 14,
};

inline constexpr int kGridMenuCount = 15;

struct TGridMenuItem
{
    const char* Caption;   // the default caption, "-" for a separator
    const char* Name;      // the item's object name, empty for a separator
    const char* Shortcut;  // a QKeySequence text, empty for none
};

// The positions in order.
const std::array<TGridMenuItem, kGridMenuCount>& GridMenuItems();

bool IsGridMenuSeparator(int position);

// What the enabling depends on.
struct TGridMenuInputs
{
    int SelectedRows = 0;
    bool AllowDeleteRows = true;
    bool InsertMode = true;  // the grid shows the append row
    bool Editing = false;    // a cell editor is open
};

using TGridMenuState = std::array<bool, kGridMenuCount>;  // enabled, by position; separators false

TGridMenuState GridMenuEnabling(const TGridMenuInputs& in);

}  // namespace pelmora
