// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>

#include "board/conversions.h"
#include "board/layout.h"
#include "support/harness.h"

// Clicks on the actors' pieces in a whole game: the click scores and hides
// the piece, and the actor's timing goes on as if nothing had happened.
namespace {

using board::Form;
using testing_support::Harness;

double netScore(Harness& h) {
    return board::numberOf(h.form().Toku[board::layout::kTokuNetScore].caption());
}

// The draws of the first moments after "Start": the bonus's moment (1000 ms)
// and, at 100 ms, the four edge actors (each Co2 with a Wait5 full pop-out)
// and then Gas(4) as given.
void scriptFirstDraws(Harness& h, int centreKind, int centreRow) {
    h.random.pick(0, 40000);
    for (int actor = 0; actor < 4; ++actor) {
        h.random.pick(0, 2);
        h.random.pick(4, 5);
    }
    h.random.pick(centreKind, 2);
    h.random.pick(centreRow, 5);
}

TEST(ActorClicks, ClickedEdgePieceRestsAndReturnsOnSchedule) {
    Harness h;
    scriptFirstDraws(h, 0, 0);
    h.pressStart();
    h.advanceTo(400);
    ASSERT_TRUE(h.form().Gas[0].visible());
    h.clickPiece(0);
    EXPECT_FALSE(h.form().Gas[0].visible());
    EXPECT_EQ(netScore(h), 1);
    // 38 ticks of 30 ms from 100, then the Wait5 pause of 1000 ms.
    h.advanceTo(100 + 38 * 30);
    EXPECT_EQ(h.form().Gas[0].top(), 3060);
    EXPECT_TRUE(h.form().T01.enabled());
    h.advanceTo(100 + 38 * 30 + 1000 - 1);
    EXPECT_FALSE(h.form().Gas[0].visible());
    h.advance(1);
    EXPECT_TRUE(h.form().Gas[0].visible());
    EXPECT_EQ(netScore(h), 1);
}

TEST(ActorClicks, ClickedFlashEndsEarlyWithoutBringingTheNextForward) {
    Harness h;
    scriptFirstDraws(h, 1, 2);  // oxygen, 900 ms lit, 5000 ms dark
    h.pressStart();
    h.advanceTo(300);
    ASSERT_TRUE(h.form().Gas[4].visible());
    h.clickPiece(4);
    EXPECT_FALSE(h.form().Gas[4].visible());
    EXPECT_EQ(netScore(h), -1);
    h.advanceTo(999);
    EXPECT_TRUE(h.form().T42.enabled());
    h.advanceTo(1000);
    EXPECT_TRUE(h.form().T41.enabled());
    h.advanceTo(5999);
    EXPECT_FALSE(h.form().Gas[4].visible());
    h.advanceTo(6000);
    EXPECT_TRUE(h.form().Gas[4].visible());
}

TEST(ActorClicks, ClickedBonusScoresItsWorthAndMovesOn) {
    Harness h;
    scriptFirstDraws(h, 0, 0);
    h.pressStart();
    h.advanceTo(1000 + 150);
    ASSERT_TRUE(h.form().Gas[6].visible());
    const double before = netScore(h);
    const double worth = h.form().Gas[6].tag() == u"2" ? 5 : 10;
    h.clickPiece(6);
    EXPECT_FALSE(h.form().Gas[6].visible());
    EXPECT_EQ(netScore(h), before + worth);
    h.advanceTo(2000);
    EXPECT_EQ(h.form().Gas[6].left(), 9280);
    EXPECT_EQ(h.form().Gas[6].top(), 7490);
    EXPECT_TRUE(h.form().Sam[4].visible());
    EXPECT_EQ(h.settings().ChantStep, 2);
    h.clickPiece(6);  // hidden: no second score
    EXPECT_EQ(netScore(h), before + worth);
}

}  // namespace

// The end's first dialog stays open for a day: behind it the actors go on,
// the bonus piece far outside the window at its computed place, and the
// disabled pieces take no clicks.
TEST(ActorClicks, ActorsRunOnForADayBehindTheEndDialogs) {
    Harness h;
    scriptFirstDraws(h, 0, 0);
    h.pressStart();
    bool first = true;
    h.dialogs.whileOpen = [&](const testing_support::ShownDialog&) {
        if (!first) {
            return;
        }
        first = false;
        constexpr board::Clock::Ms kDay = 24 * 3600 * 1000;
        const std::uint64_t before = h.clock.ticksFired();
        const double score = netScore(h);
        int shown = 0;
        for (board::Clock::Ms waited = 0; waited < kDay; waited += 3600 * 1000) {
            h.advance(3600 * 1000);
            for (int i = 0; i < 6; ++i) {
                board::Label& piece = h.form().Gas[i];
                ASSERT_FALSE(piece.enabled());
                if (piece.visible()) {
                    ++shown;
                    piece.click();
                }
            }
        }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(netScore(h), score);
        EXPECT_GT(h.clock.ticksFired() - before, 1'000'000u);
        // The bonus came at 1000 ms; now is a whole number of 200 ms steps later.
        const double n = static_cast<double>((h.now() - 1000) / 200);
        ASSERT_EQ((h.now() - 1000) % 200, 0);
        EXPECT_EQ(h.form().Gas[6].left(), 6780 + 500 * n);
        EXPECT_EQ(h.form().Gas[6].top(), 6240 + 250 * n);
    };
    h.advanceTo(board::layout::kRoundMs);
    EXPECT_FALSE(first);
}
