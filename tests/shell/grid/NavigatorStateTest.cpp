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
        const char* Enabled;  // buttons 0..11
    };
    const Row rows[] = {
        {"first of ten", {true, true, 0, 10, true, true, 0}, "000111101111"},
        {"last of ten, insert mode", {true, true, 9, 10, true, true, 0}, "111111101111"},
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
        for (bool on : enabled)
            got += on ? '1' : '0';
        EXPECT_EQ(got, row.Enabled) << row.Name;
    }
}

}  // namespace
}  // namespace pelmora
