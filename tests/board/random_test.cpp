// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "board/system_random.h"
#include "support/fakes.h"

namespace {

TEST(RandomChoice, StaysBelowNEvenForTheHighestDraw) {
    testing_support::ScriptedRandom random;
    // The largest float below 1, since floats just under 1 lie 2^-24 apart. Times 40000 it is
    // about 39999.998, which must not round up to 40000, or the choice would be n itself.
    const float highest = 1.0f - 0x1p-24f;
    for (int n : {2, 5, 10, 40000}) {
        random.script({0.0f, highest});
        EXPECT_EQ(board::randomChoice(random, 0, n), 0);
        EXPECT_EQ(board::randomChoice(random, 0, n), n - 1);
    }
    // Four values of n with two choices each: one reseed per choice.
    EXPECT_EQ(random.reseeds, 8);
}

TEST(SystemRandom, DrawsLieInTheHalfOpenUnitRangeAndCoverTheChoices) {
    board::SystemRandom random;
    int counts[10] = {};
    for (int i = 0; i < 20000; ++i) {
        random.reseed(i / 7);  // many re-seeds within one millisecond, as in a busy tick
        const float r = random.draw();
        // These stop the test rather than note a failure, because r picks the counter below: 1.0
        // would give index 10, past the end.
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++counts[static_cast<int>(10 * r)];
    }
    for (int c : counts) {
        EXPECT_GT(c, 1500);  // 2000 expected in each tenth
    }
}

}  // namespace
