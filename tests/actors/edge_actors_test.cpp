// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/edge_actors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "actor_start.h"
#include "support/harness.h"

namespace {

using actors_test::TimerOf;
using board::Form;
using game::GameSettings;
using testing_support::Harness;

// One edge actor as the tests see it, with the places its piece reaches from
// the layout (Earth 4680, 2790, 4905 x 4905; pieces 1440 x 960) in steps of
// 60 twips.
struct EdgeCase {
    const char* name;
    int piece;
    TimerOf appear, full, half;
    std::int16_t GameSettings::*step;
    bool vertical;  // moves its Top; otherwise its Left
    int outward;    // -1: the position decreases outward
    double layoutStart, fullTurn, halfTurn, rest;
    int fullFirst, fullLater, halfFirst, halfLater;
    double fullTurnThreshold, halfTurnThreshold, stopThreshold;
};

const EdgeCase kEdgeCases[] = {
    {"top", 0, &Form::T01, &Form::T02, &Form::T03, &GameSettings::Spd0, true, -1,  //
     2820, 1800, 2280, 3060, 38, 42, 22, 26, 1830, 2310, 3030},
    {"left", 1, &Form::T11, &Form::T12, &Form::T13, &GameSettings::Spd1, false, -1,  //
     4710, 3210, 3930, 5070, 56, 62, 32, 38, 3240, 3960, 5040},
    {"right", 2, &Form::T21, &Form::T22, &Form::T23, &GameSettings::Spd2, false, +1,  //
     7800, 9600, 8880, 7740, 61, 62, 37, 38, 9585, 8865, 7785},
    {"bottom", 3, &Form::T31, &Form::T32, &Form::T33, &GameSettings::Spd3, true, +1,  //
     6540, 7740, 7260, 6480, 41, 42, 25, 26, 7695, 7215, 6495},
};

constexpr int kFullRow = 0;  // Wait1, full
constexpr int kHalfRow = 1;  // Wait2, half

double positionOf(Harness& h, const EdgeCase& c) {
    const board::Label& piece = h.form().Gas[c.piece];
    return c.vertical ? piece.top() : piece.left();
}

void placeAt(Harness& h, const EdgeCase& c, double position) {
    board::Label& piece = h.form().Gas[c.piece];
    c.vertical ? piece.setTop(position) : piece.setLeft(position);
}

// One appearance of an actor followed to the end of its pop-out.
struct PopOut {
    board::Clock::Ms appearedAt = -1, stoppedAt = -1;
    bool full = false;
    std::vector<double> positions;  // after each tick
    int ticksToTurn = 0;
    double turnedAt = 0;
    int stepAtStop = 0;
    int pauseAtStop = 0;  // the interval of the appear timer, now running
};

// Waits for the actor's next appear step and follows its pop-out, one
// millisecond at a time, until the appear timer runs again. `atTurn` runs
// once the piece has turned.
PopOut watchPopOut(Harness& h, const EdgeCase& c, const std::function<void()>& atTurn = {}) {
    PopOut p;
    Form& form = h.form();
    board::Timer& appear = form.*c.appear;
    for (int ms = 0; appear.enabled(); ++ms) {
        if (ms > 20000) {
            ADD_FAILURE() << "no appear step";
            return p;
        }
        h.advance(1);
    }
    p.appearedAt = h.now();
    p.full = (form.*c.full).enabled();
    EXPECT_NE(p.full, (form.*c.half).enabled()) << "exactly one pop-out timer runs";
    std::uint64_t ticks = h.clock.ticksFired();
    const std::int16_t& step = h.settings().*c.step;
    for (int ms = 0; !appear.enabled(); ++ms) {
        if (ms > 20000) {
            ADD_FAILURE() << "the pop-out never stops";
            return p;
        }
        h.advance(1);
        if (h.clock.ticksFired() != ticks) {
            ticks = h.clock.ticksFired();
            p.positions.push_back(positionOf(h, c));
            if (step < 0 && p.ticksToTurn == 0) {
                p.ticksToTurn = static_cast<int>(p.positions.size());
                p.turnedAt = p.positions.back();
                if (atTurn) {
                    atTurn();
                }
            }
        }
    }
    p.stoppedAt = h.now();
    p.stepAtStop = step;
    p.pauseAtStop = appear.interval();
    EXPECT_FALSE((form.*c.full).enabled());
    EXPECT_FALSE((form.*c.half).enabled());
    return p;
}

void expectPopOut(const PopOut& p, bool full, double turn, double rest, int ticks) {
    EXPECT_EQ(p.full, full);
    EXPECT_EQ(p.turnedAt, turn);
    ASSERT_FALSE(p.positions.empty());
    EXPECT_EQ(p.positions.back(), rest);
    EXPECT_EQ(static_cast<int>(p.positions.size()), ticks);
    // The first tick comes 30 ms after the appear step, then one every 30 ms.
    EXPECT_EQ(p.stoppedAt - p.appearedAt, 30 * ticks);
    EXPECT_EQ(p.stepAtStop, 60);
}

TEST(EdgeActors, PopOutFullyHalfwayAndFullyAgainWithTheirPausesAtEveryEdge) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        {
            Harness h(actors_test::actorRules());
            actors_test::startActors(h, {c.appear});
            h.random.pick(0, 2);
            h.random.pick(kFullRow, 5);
            h.random.pick(1, 2);
            h.random.pick(kHalfRow, 5);
            h.random.pick(0, 2);
            h.random.pick(4, 5);  // Wait5, full
            EXPECT_EQ(positionOf(h, c), c.layoutStart);

            const PopOut first = watchPopOut(h, c);
            EXPECT_EQ(first.appearedAt, 100);
            EXPECT_EQ(first.positions.front(), c.layoutStart + c.outward * 60);
            expectPopOut(first, true, c.fullTurn, c.rest, c.fullFirst);
            EXPECT_EQ(first.pauseAtStop, 10000);

            const PopOut half = watchPopOut(h, c);
            EXPECT_EQ(half.appearedAt, first.stoppedAt + 10000);
            expectPopOut(half, false, c.halfTurn, c.rest, c.halfLater);
            EXPECT_EQ(half.pauseAtStop, 7000);

            const PopOut full = watchPopOut(h, c);
            EXPECT_EQ(full.appearedAt, half.stoppedAt + 7000);
            expectPopOut(full, true, c.fullTurn, c.rest, c.fullLater);
            EXPECT_EQ(full.pauseAtStop, 1000);
        }
        {
            Harness h(actors_test::actorRules());
            actors_test::startActors(h, {c.appear});
            h.random.pick(1, 2);
            h.random.pick(3, 5);  // Wait4, half
            const PopOut first = watchPopOut(h, c);
            expectPopOut(first, false, c.halfTurn, c.rest, c.halfFirst);
            EXPECT_EQ(first.pauseAtStop, 3000);
        }
    }
}

// Placed ten steps short of its turn threshold, a piece lands on it exactly;
// the thresholds lie a whole number of steps from the stop threshold, so on
// the way back it also lands exactly on that one, a quarter inside the edge.
TEST(EdgeActors, TurnOnTheThresholdButStopOnlyPastTheQuarter) {
    for (const EdgeCase& c : kEdgeCases) {
        for (const bool full : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (full ? " full" : " half"));
            Harness h(actors_test::actorRules());
            actors_test::startActors(h, {c.appear});
            const double threshold = full ? c.fullTurnThreshold : c.halfTurnThreshold;
            placeAt(h, c, threshold - c.outward * 600);
            h.random.pick(0, 2);
            h.random.pick(full ? kFullRow : kHalfRow, 5);

            const PopOut p = watchPopOut(h, c);
            EXPECT_EQ(p.ticksToTurn, 10);
            EXPECT_EQ(p.turnedAt, threshold);
            const int back = static_cast<int>(std::abs(c.stopThreshold - threshold)) / 60;
            ASSERT_EQ(static_cast<int>(p.positions.size()), 10 + back + 1);
            EXPECT_EQ(p.positions[static_cast<std::size_t>(10 + back - 1)], c.stopThreshold);
            EXPECT_EQ(p.positions.back(), c.stopThreshold - c.outward * 60);
        }
    }
}

// The piece's size is read on every tick: a caption twice as wide, given
// just after the appear step, moves the left actor's thresholds with it.
TEST(EdgeActors, ReadThePieceSizeAfreshOnEveryTick) {
    const EdgeCase& left = kEdgeCases[1];
    Harness h(actors_test::actorRules());
    actors_test::startActors(h, {left.appear});
    h.random.pick(0, 2);
    h.random.pick(kFullRow, 5);
    h.advanceTo(100);
    h.form().Gas[1].setCaption(u"Co2Co2");
    ASSERT_EQ(h.form().Gas[1].width(), 2880);
    PopOut p;
    {
        // Turn once Left <= 4680 - 2880: 4710 - 49 * 60 = 1770. Stop once
        // Left > 4680 + 720: 1770 + 61 * 60 = 5430.
        std::uint64_t ticks = h.clock.ticksFired();
        while (!h.form().T11.enabled() && h.now() < 20000) {
            h.advance(1);
            if (h.clock.ticksFired() != ticks) {
                ticks = h.clock.ticksFired();
                p.positions.push_back(h.form().Gas[1].left());
            }
        }
    }
    ASSERT_EQ(p.positions.size(), 110u);
    EXPECT_EQ(p.positions[48], 1770);
    EXPECT_EQ(p.positions[49], 1830);
    EXPECT_EQ(p.positions.back(), 5430);
}

// The pause drawn at the appearance runs, whatever Wait1 became meanwhile;
// the next appearance takes the new value.
TEST(EdgeActors, PauseKeepsTheWaitHeldAtTheAppearance) {
    const EdgeCase& top = kEdgeCases[0];
    Harness h(actors_test::actorRules());
    actors_test::startActors(h, {top.appear});
    for (int i = 0; i < 2; ++i) {
        h.random.pick(0, 2);
        h.random.pick(kFullRow, 5);
    }
    const PopOut first = watchPopOut(h, top, [&] { h.settings().Wait1 = 1000; });
    EXPECT_EQ(first.pauseAtStop, 10000);
    const PopOut second = watchPopOut(h, top);
    EXPECT_EQ(second.appearedAt, first.stoppedAt + 10000);
    EXPECT_EQ(second.pauseAtStop, 1000);
    const PopOut third = watchPopOut(h, top);
    EXPECT_EQ(third.appearedAt, second.stoppedAt + 1000);
}

// A click hides the piece (that is all it does to the actor): the pop-out
// and the pause run on unchanged, the kind stays, and the piece shows again
// with a new kind at the next appear step.
TEST(EdgeActors, HiddenPieceGoesOnThroughItsCycle) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        Harness h(actors_test::actorRules());
        actors_test::startActors(h, {c.appear});
        h.random.pick(0, 2);
        h.random.pick(kFullRow, 5);
        h.random.pick(1, 2);
        h.random.pick(kFullRow, 5);
        board::Label& piece = h.form().Gas[c.piece];

        h.advanceTo(400);
        ASSERT_TRUE(piece.visible());
        EXPECT_EQ(piece.caption(), u"Co2");
        piece.setVisible(false);
        const int ticks = c.fullFirst;
        h.advanceTo(100 + 30 * ticks);
        EXPECT_EQ(positionOf(h, c), c.rest);
        EXPECT_TRUE((h.form().*c.appear).enabled());

        h.advanceTo(100 + 30 * ticks + 10000 - 1);
        EXPECT_FALSE(piece.visible());
        EXPECT_EQ(piece.caption(), u"Co2");
        EXPECT_EQ(piece.tag(), u"0");
        h.advance(1);
        EXPECT_TRUE(piece.visible());
        EXPECT_EQ(piece.caption(), u"O 2");
        EXPECT_EQ(piece.tag(), u"1");
    }
}

}  // namespace
