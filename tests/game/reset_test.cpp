// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "board/layout.h"
#include "game_steps.h"

namespace game_test {
namespace {

using board::Form;

// The board as the layout builds it, waiting for Start.
void expectWaiting(Harness& h) {
    ASSERT_TRUE(h.window.isOpen());
    Form& form = h.form();
    EXPECT_EQ(form.Time.text(), firstTime());
    EXPECT_EQ(form.Time.foreColor(), kMagenta);
    EXPECT_TRUE(form.Start.enabled());
    for (int i : {3, 5, 7}) {
        EXPECT_TRUE(form.Toku[i].caption().empty()) << "Toku(" << i << ")";
    }
    EXPECT_FALSE(form.Toku[board::layout::kTokuEndBanner].visible());
    EXPECT_FALSE(form.Toku[board::layout::kTokuTip].visible());
    EXPECT_EQ(form.Earth.fillColor(), kDarkRed);
    for (int i = 0; i < form.Gas.size(); ++i) {
        EXPECT_FALSE(form.Gas[i].enabled()) << "Gas(" << i << ")";
    }
    for (const board::Timer* t : form.timers()) {
        EXPECT_FALSE(t->enabled());
    }
    EXPECT_EQ(h.clock.nextDue(), -1);
}

TEST(Reset, StopsEveryTimerOfTheGameAtOnceAndBuildsTheBoardAnew) {
    Harness h;
    h.pressStart();
    h.advanceTo(25500);
    h.form().Toku[board::layout::kTokuNetScore].setCaption(u"12");
    Form* old = h.window.host().form();
    const std::uint64_t generation = h.window.host().generation();
    bool oldStoppedWhenTheNewOpened = false;
    h.window.host().onOpened = [&](Form&) {
        // The old form still exists here, but none of its timers may tick again.
        oldStoppedWhenTheNewOpened = true;
        for (const board::Timer* t : old->timers()) {
            oldStoppedWhenTheNewOpened =
                oldStoppedWhenTheNewOpened && !t->enabled() && t->due() < 0;
        }
    };

    h.clickButton(&Form::Reset);

    EXPECT_TRUE(oldStoppedWhenTheNewOpened);
    EXPECT_EQ(h.window.host().generation(), generation + 1);
    expectWaiting(h);
    const std::uint64_t ticks = h.clock.ticksFired();
    h.advance(120000);  // well past the dropped game's end
    EXPECT_EQ(h.clock.ticksFired(), ticks);
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_TRUE(h.window.isOpen());
}

TEST(Reset, KeepsTheWindowLevelVariablesAndTheNextStartSetsThemAgain) {
    Harness h;
    h.settings().ChantStep = 7;
    h.pressStart();
    h.advanceTo((kRoundSeconds - 19) * 1000);  // the time shows "19"
    h.settings().Spd1 = -60;
    const std::int32_t chantStep = h.settings().ChantStep;  // the bonus banner may have counted
    h.clickButton(&Form::Reset);
    EXPECT_EQ(h.settings().Wait1, 500);
    EXPECT_EQ(h.settings().Wait2, 1500);
    EXPECT_EQ(h.settings().Spd1, -60);
    EXPECT_EQ(h.settings().ChantStep, chantStep);

    h.pressStart();
    EXPECT_EQ(h.settings().Wait1, 10000);
    EXPECT_EQ(h.settings().Spd1, 60);
    EXPECT_EQ(h.form().Ed.due(), h.now() + kGameLength);
}

// Reset before Start, mid-game and a moment before the end: the file is left
// as it was, and the table is read from it again.
TEST(Reset, LeavesTheRankingFileUntouchedAndReadsItAgain) {
    for (const Ms resetAt : {Ms{-1}, Ms{30000}, kGameLength - 1}) {
        SCOPED_TRACE(resetAt);
        Harness h;
        const ranking::RankingTable saved =
            tableOf({{42, u"たろう"}, {35, u"はなこ"}, {-5, u"じろう"}});
        ranking::SaveRanking(saved, h.files, h.dialogs, board::layout::caption());
        const std::string bytes = rankingBytes(h);
        ASSERT_FALSE(bytes.empty());
        h.window.show();
        ASSERT_TRUE(sameTopTen(h.window.ranking, saved));

        if (resetAt >= 0) {
            h.pressStart();
            h.advanceTo(resetAt);
            h.form().Toku[board::layout::kTokuNetScore].setCaption(u"40");
        }
        h.window.ranking = {};  // forgotten in memory: only the file can bring it back
        h.clickButton(&Form::Reset);

        EXPECT_EQ(rankingBytes(h), bytes);
        EXPECT_TRUE(sameTopTen(h.window.ranking, saved));
        h.advance(2 * kGameLength);
        EXPECT_TRUE(h.dialogs.shown.empty());
        EXPECT_EQ(rankingBytes(h), bytes);
    }
}

}  // namespace
}  // namespace game_test
