// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/bonus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "actor_start.h"
#include "support/harness.h"

namespace {

using board::Form;
using testing_support::Harness;

// Starts the bonus alone; it comes `delay` ms later (1000 to 40999) and is
// of the kind `k` (0: "5Co2", 1: "10Co2"). Returns the moment it comes.
board::Clock::Ms startBonus(Harness& h, int delay, int k) {
    h.random.pick(delay - 1000, 40000);
    h.random.pick(k, 2);
    const board::Clock::Ms start = h.now();
    actors_test::startActors(h, {&Form::T61});
    return start + delay;
}

const std::u16string kChants[] = {
    u"♭ ごばい",     u"♭ ごばい",     u"♭ ごば",     u"♯ い",
    u"♭ じゅうばい", u"♭ じゅうばい", u"♯ ポイント", u"♯ じゅうばい",
};

// The chant text of Sam(i), 5 to 12.
const std::u16string& chantOf(int sam) {
    return kChants[sam - 5];
}

struct KindCase {
    int k;
    std::u16string caption, tag;
    int firstChant;
    double width;
};

const KindCase kKinds[] = {
    {0, u"5Co2", u"2", 5, 1920},
    {1, u"10Co2", u"3", 9, 2400},
};

// In a whole game the bonus comes once, exactly when the draw at "Start"
// said, and from then on its caption and Tag agree.
TEST(Bonus, ComesExactlyOncePerGameAtTheDrawnMoment) {
    for (const int drawn : {0, 12345, 39999}) {
        SCOPED_TRACE(drawn);
        Harness h;
        h.random.pick(drawn, 40000);
        h.pressStart();
        const board::Clock::Ms moment = 1000 + drawn;
        int comings = 0;
        h.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
            const Form& form = h.form();
            if (&timer == &form.T61) {
                ++comings;
                EXPECT_EQ(due, moment);
            }
            if (h.now() > moment) {
                const board::Label& piece = form.Gas[6];
                const bool five = piece.caption() == u"5Co2";
                EXPECT_TRUE(five || piece.caption() == u"10Co2");
                EXPECT_EQ(piece.tag(), five ? u"2" : u"3");
            }
        };
        h.advanceTo(moment - 1);
        EXPECT_FALSE(h.form().Gas[6].visible());
        EXPECT_FALSE(h.form().Sam[4].visible());
        h.advanceTo(moment);
        EXPECT_TRUE(h.form().Gas[6].visible());
        EXPECT_TRUE(h.form().Sam[4].visible());
        EXPECT_EQ(h.form().Sam[4].caption(), std::u16string());
        h.advanceTo(59999);
        h.clock.onTick = nullptr;
        EXPECT_EQ(comings, 1);
        EXPECT_FALSE(h.form().T61.enabled());
    }
}

// The timeline from the bonus's coming (time 0): zigzag steps A at 100,
// 300, ... and B at 200, 400, ...; chant texts at 300, 900, ... 4500, each
// cleared 300 ms later; the banner hidden at 5000. The first bonus after the
// program starts chants from the first text of its kind.
TEST(Bonus, FollowsItsTimelineFromTheFirstChantText) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(testing_support::utf8(kind.caption));
        Harness h(actors_test::actorRules());
        ASSERT_EQ(h.settings().ChantStep, 0);
        const board::Clock::Ms comes = startBonus(h, 1000, kind.k);
        std::map<const board::Timer*, std::vector<board::Clock::Ms>> ticks;
        h.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
            ticks[&timer].push_back(due - comes);
        };
        const Form& form = h.form();
        const board::Label& banner = form.Sam[4];
        for (board::Clock::Ms t = 0; t <= 5000; ++t) {
            h.advanceTo(comes + t);
            const int text = static_cast<int>((t - 300) / 600);
            const bool shown = t >= 300 && (t - 300) % 600 < 300 && text < 8;
            const std::u16string expected =
                shown ? chantOf(kind.firstChant + text % 4) : std::u16string();
            ASSERT_EQ(banner.caption(), expected) << "at " << t;
            ASSERT_EQ(banner.visible(), t < 5000) << "at " << t;
            ASSERT_TRUE(form.Gas[6].visible());
            ASSERT_EQ(form.Gas[6].caption(), kind.caption);
            ASSERT_EQ(form.Gas[6].tag(), kind.tag);
        }
        h.clock.onTick = nullptr;
        EXPECT_EQ(form.Gas[6].width(), kind.width);
        EXPECT_EQ(h.settings().ChantStep, 8);

        std::vector<board::Clock::Ms> a, b, on, off;
        for (board::Clock::Ms t = 100; t <= 5000; t += 200) {
            a.push_back(t);
            b.push_back(t + 100);
        }
        for (board::Clock::Ms t = 300; t <= 4500; t += 600) {
            on.push_back(t);
            off.push_back(t + 300);
        }
        EXPECT_EQ(ticks[&form.T61], std::vector<board::Clock::Ms>{0});
        EXPECT_EQ(ticks[&form.T62], a);
        EXPECT_EQ(ticks[&form.T63], b);
        EXPECT_EQ(ticks[&form.T64], on);
        EXPECT_EQ(ticks[&form.T65], off);
        EXPECT_EQ(ticks[&form.T66], std::vector<board::Clock::Ms>{5000});
    }
}

// After n steps of each kind the piece stands 500n right and 250n down of
// its layout place; its top passes the window's lower edge (9675) at the
// fourteenth step B.
TEST(Bonus, ZigzagsToItsPositionAfterEachStep) {
    struct Place {
        board::Clock::Ms at;
        double left, top;
    };
    const Place places[] = {
        {0, 6780, 6240},    {99, 6780, 6240},    {100, 7080, 6290},   {200, 7280, 6490},
        {1000, 9280, 7490}, {2700, 13580, 9540}, {2800, 13780, 9740}, {60000, 156780, 81240},
    };
    Harness h(actors_test::actorRules());
    const board::Clock::Ms comes = startBonus(h, 1000, 1);
    for (const Place& p : places) {
        h.advanceTo(comes + p.at);
        EXPECT_EQ(h.form().Gas[6].left(), p.left) << "at " << p.at;
        EXPECT_EQ(h.form().Gas[6].top(), p.top) << "at " << p.at;
    }
}

// ChantStep belongs to the window object: a later game's bonus chants on
// from where the counter stands, which an earlier game left behind.
TEST(Bonus, LaterGameChantsOnFromChantStep) {
    Harness h(actors_test::actorRules());
    const board::Clock::Ms first = startBonus(h, 1000, 0);
    h.advanceTo(first + 3900);  // seven texts so far
    EXPECT_EQ(h.settings().ChantStep, 7);

    h.window.show();  // the next game, on a new window
    EXPECT_EQ(h.settings().ChantStep, 7);
    EXPECT_FALSE(h.form().Gas[6].visible());
    const board::Clock::Ms second = startBonus(h, 2000, 0);
    h.advanceTo(second - 1);
    EXPECT_EQ(h.settings().ChantStep, 7);
    const int expected[] = {8, 5, 6, 7};
    for (int i = 0; i < 4; ++i) {
        h.advanceTo(second + 300 + 600 * i);
        EXPECT_EQ(h.form().Sam[4].caption(), chantOf(expected[i])) << "text " << i;
    }
    EXPECT_EQ(h.form().Gas[6].left(), 6780 + 500 * 10 + 300);
}

// The texts come in cyclic order from ChantStep modulo 4. After its largest
// value ChantStep starts again from 0, which keeps that order.
TEST(Bonus, ChantsInCyclicOrderFromAnyChantStep) {
    struct ChantCase {
        std::int32_t chantStep;
        int k;
        int texts[4];
        std::int32_t after;
    };
    const ChantCase cases[] = {
        {0, 0, {5, 6, 7, 8}, 4},
        {1, 1, {10, 11, 12, 9}, 5},
        {6, 0, {7, 8, 5, 6}, 10},
        {std::numeric_limits<std::int32_t>::max() - 1, 0, {7, 8, 5, 6}, 2},
        {std::numeric_limits<std::int32_t>::max(), 1, {12, 9, 10, 11}, 3},
    };
    for (const ChantCase& c : cases) {
        SCOPED_TRACE(c.chantStep);
        Harness h(actors_test::actorRules());
        h.settings().ChantStep = c.chantStep;
        const board::Clock::Ms comes = startBonus(h, 1000, c.k);
        for (int i = 0; i < 4; ++i) {
            h.advanceTo(comes + 300 + 600 * i);
            EXPECT_EQ(h.form().Sam[4].caption(), chantOf(c.texts[i])) << "text " << i;
        }
        EXPECT_EQ(h.settings().ChantStep, c.after);
    }
}

// A click hides the piece (that is all it does to the bonus): it moves on
// and the banner chants on.
TEST(Bonus, HiddenPieceMovesOnAndTheBannerChants) {
    Harness h(actors_test::actorRules());
    const board::Clock::Ms comes = startBonus(h, 5000, 0);
    h.advanceTo(comes + 150);
    h.form().Gas[6].setVisible(false);
    h.advanceTo(comes + 1000);
    EXPECT_FALSE(h.form().Gas[6].visible());
    EXPECT_EQ(h.form().Gas[6].left(), 9280);
    EXPECT_EQ(h.form().Gas[6].top(), 7490);
    h.advanceTo(comes + 1500);
    EXPECT_TRUE(h.form().Sam[4].visible());
    EXPECT_EQ(h.form().Sam[4].caption(), chantOf(7));
}

// A day with the window open: the piece keeps moving far outside the
// window, its position exact, and the chant goes on counting unseen.
TEST(Bonus, MovesOnForADayWithoutFault) {
    Harness h(actors_test::actorRules());
    h.random.pick(0, 40000);
    actors_test::startActors(h, actors_test::allActorTimers());
    const board::Clock::Ms comes = 1000;
    constexpr board::Clock::Ms kHour = 3600 * 1000;
    for (int hour = 1; hour <= 24; ++hour) {
        h.advanceTo(hour * kHour + 150);
        const board::Clock::Ms t = h.now() - comes;
        const double n = static_cast<double>(t / 200);
        const bool stepA = t % 200 >= 100;
        const board::Label& piece = h.form().Gas[6];
        ASSERT_TRUE(std::isfinite(piece.left()) && std::isfinite(piece.top()));
        EXPECT_EQ(piece.left(), 6780 + 500 * n + (stepA ? 300 : 0)) << "hour " << hour;
        EXPECT_EQ(piece.top(), 6240 + 250 * n + (stepA ? 50 : 0)) << "hour " << hour;
        EXPECT_EQ(h.settings().ChantStep, (t - 300) / 600 + 1) << "hour " << hour;
        EXPECT_FALSE(h.form().Sam[4].visible());
        EXPECT_NE(h.form().T62.enabled(), h.form().T63.enabled());
        EXPECT_NE(h.form().T64.enabled(), h.form().T65.enabled());
    }
    EXPECT_EQ(h.form().Gas[6].left(), 6780 + 500.0 * 431995 + 300);
}

}  // namespace
