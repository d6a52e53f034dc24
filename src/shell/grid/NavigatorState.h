#pragma once

#include <QString>

#include <array>

namespace pelmora {

// The navigator's twelve buttons, in their fixed order.
enum TNavigateBtn : int {
    nbFirst, nbPagePrior, nbPrior, nbNext, nbPageNext, nbLast,
    nbInsert, nbDelete, nbFind, nbFilter, nbLocalMenu, nbHelp,
};
inline constexpr int kNavButtonCount = 12;

// A set of buttons, one bit a button (bit i = TNavigateBtn i).
using TButtonSet = unsigned;
inline constexpr TButtonSet NavButtonBit(TNavigateBtn b) { return 1u << b; }
inline constexpr TButtonSet kDefaultVisibleButtons = 2047;  // all but help

// What the enabled state of the buttons depends on. Rows are counted as the user sees them: hidden
// (filtered) rows are left out, so the back buttons stop at the first shown row.
struct TNavInputs
{
    bool Enabled = true;       // the navigator's own state
    bool HasGrid = false;
    int CurrentViewRow = 0;    // from 0; the append row is the last view row in insert mode
    int ViewRows = 0;          // shown data rows, without the append row
    bool InsertMode = true;
    bool AllowDeleteRows = true;
    int SelectedRows = 0;
};

using TNavEnabled = std::array<bool, kNavButtonCount>;

// Back buttons: not on the first row. Next and page next: not on the last row, which in insert mode is
// the append row. Last: only before the last row shown, where it leads (never to the append row).
// Delete: rows selected and deleting allowed. Insert: insert mode. The rest: Enabled.
TNavEnabled NavButtonsEnabled(const TNavInputs& in);

// Where the keyboard's focus mark goes from button `from` on an arrow key: the nearest visible button
// to the left (step -1) or to the right (step +1); it stays when there is none that way.
int NavFocusStep(TButtonSet visible, int from, int step);

// The default hints, in button order.
const std::array<const char*, kNavButtonCount>& DefaultNavHints();

}  // namespace pelmora
