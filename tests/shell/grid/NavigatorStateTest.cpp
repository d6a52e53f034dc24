/*
 * Table-driven checks of two navigator functions that need no widget. NavButtonsEnabled turns a
 * TNavInputs snapshot into one enabled flag per button. NavFocusStep moves a focus index over a
 * bitmask of visible buttons. Each table row is one input with its expected answer, tagged by name
 * on failure.
 */
#include "shell/grid/NavigatorState.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

TEST(NavigatorStateTest, ButtonsFollowPositionSelectionAndMode)
{
    struct Row
    {
        const char* Name;
        TNavInputs In;
        // Character i is button i, and '1' means enabled. The row names show that the third input
        // counts the current row from zero, so with ten rows 9 is the last row and 10 the append
        // row.
        const char* Enabled;  // buttons 0..11
    };
    const Row rows[] = {
        {"first of ten", {true, true, 0, 10, true, true, 0}, "000111101111"},
        {"last of ten, insert mode: on to the append row, but not Last", {true, true, 9, 10, true, true, 0}, "111110101111"},
        {"next to last of ten", {true, true, 8, 10, true, true, 0}, "111111101111"},
        {"append row", {true, true, 10, 10, true, true, 0}, "111000101111"},
        {"last of ten, edit mode", {true, true, 9, 10, false, true, 0}, "111000001111"},
        {"rows selected", {true, true, 4, 10, true, true, 2}, "111111111111"},
        {"selected, edit mode, no deleting", {true, true, 4, 10, false, false, 2}, "111111001111"},
        {"empty grid, insert mode", {true, true, 0, 0, true, true, 0}, "000000101111"},
        {"navigator disabled", {false, true, 4, 10, true, true, 2}, "000000000000"},
        {"no grid", {true, false, 0, 0, true, true, 0}, "111111111111"},
    };
    for (const Row& row : rows) {
        const TNavEnabled enabled = NavButtonsEnabled(row.In);
        std::string got;
        // TNavEnabled iterates its flags in button order, so the built string lines up character
        // by character with the expected one.
        for (bool on : enabled)
            got += on ? '1' : '0';
        EXPECT_EQ(got, row.Enabled) << row.Name;
    }
}

TEST(NavigatorStateTest, ArrowKeysMoveTheFocusMarkOverTheVisibleButtons)
{
    // One bit per button, all set. The page buttons are then cleared to check stepping over hidden
    // ones.
    constexpr TButtonSet kAll = (1u << kNavButtonCount) - 1;
    constexpr TButtonSet kNoPageButtons = kAll & ~NavButtonBit(nbPagePrior) & ~NavButtonBit(nbPageNext);
    struct Row
    {
        const char* Name;
        TButtonSet Visible;
        int From;
        int Step;
        int To;
    };
    const Row rows[] = {
        {"right to the next", kAll, 0, +1, 1},
        {"left to the previous", kAll, 5, -1, 4},
        {"stops at the first", kAll, 0, -1, 0},
        {"stops at the last", kAll, 11, +1, 11},
        {"right over a hidden button", kNoPageButtons, 0, +1, 2},
        {"left over a hidden button", kNoPageButtons, 5, -1, 3},
        {"the default set stops at the menu button", kDefaultVisibleButtons, 10, +1, 10},
        {"nothing to the left but hidden ones", NavButtonBit(nbNext), 3, -1, 3},
    };
    // NavFocusStep skips buttons whose bit is clear. It returns From unchanged when no visible
    // button lies in the step's direction, as in the last row with only nbNext visible.
    for (const Row& row : rows)
        EXPECT_EQ(NavFocusStep(row.Visible, row.From, row.Step), row.To) << row.Name;
}

}  // namespace
}  // namespace pelmora
