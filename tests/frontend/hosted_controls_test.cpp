// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/hosted_controls.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using frontend::nextInFocusOrder;

TEST(HostedControls, TheFocusGoesTimeStartResetHpAndRound) {
    EXPECT_EQ(frontend::kHostedButtons[0], &board::Form::Start);
    EXPECT_EQ(frontend::kHostedButtons[1], &board::Form::Reset);
    EXPECT_EQ(frontend::kHostedButtons[2], &board::Form::Command1);
    const auto all = [](std::size_t) { return true; };
    // Place 0 is the time box and places 1 to 3 are the buttons, so place p is kHostedButtons[p -
    // 1]. Both ends wrap: from 3 forward with 0 closed, the search passes 0 and stops at 1. With
    // 1, 2 and 3 all closed it comes round to 0, where it began, instead of searching on for ever.
    const struct {
        std::size_t from;
        int step;
        std::set<std::size_t> closed;  // places that cannot take the focus
        std::size_t next;
    } cases[] = {
        {0, 1, {}, 1},   {1, 1, {}, 2},  {2, 1, {}, 3},        {3, 1, {}, 0},
        {0, -1, {}, 3},  {1, -1, {}, 0}, {0, 1, {1}, 2},  // Start, once pressed, is passed by
        {2, -1, {1}, 0}, {3, 1, {0}, 1}, {0, 1, {1, 2, 3}, 0},
    };
    for (const auto& c : cases) {
        const std::size_t next = nextInFocusOrder(
            c.from, c.step, [&](std::size_t place) { return !c.closed.contains(place); });
        EXPECT_EQ(next, c.next) << c.from << " by " << c.step;
    }
    EXPECT_EQ(nextInFocusOrder(0, 1, all), 1U);
}

}  // namespace
