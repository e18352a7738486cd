// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/centre_actors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "actor_start.h"
#include "support/harness.h"

namespace {

using actors_test::TimerOf;
using board::Form;
using testing_support::Harness;

struct CentreCase {
    const char* name;
    int piece;
    TimerOf on, off;
};

const CentreCase kCentreCases[] = {
    {"Gas(4)", 4, &Form::T41, &Form::T42},
    {"Gas(5)", 5, &Form::T51, &Form::T52},
};

// One row of the timing table as the player sees it: how long the piece is
// lit and how long it then stays dark, with Wait1 and Wait2 as given.
struct FlashCase {
    int row;
    std::int16_t wait1, wait2;
    int lit, dark;
};

const FlashCase kFlashCases[] = {
    {0, 10000, 7000, 300, 10000},
    {1, 10000, 7000, 500, 7000},
    {2, 10000, 7000, 900, 5000},
    {3, 10000, 7000, 1100, 3000},
    {4, 10000, 7000, 1500, 1000},
    // After the clock has lowered the first two pauses.
    {0, 500, 1500, 300, 500},
    {1, 500, 1500, 500, 1500},
};

// The first flash comes 100 ms after the start, lasts the visible time of
// its row, and the next one comes one pause (of the same row) after it went off.
TEST(CentreActors, FlashForTheVisibleTimeAndPauseOfOneRow) {
    for (const CentreCase& c : kCentreCases) {
        for (const FlashCase& f : kFlashCases) {
            SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(f.row) + " wait1 " +
                         std::to_string(f.wait1));
            Harness h(actors_test::actorRules());
            actors_test::startActors(h, {c.on});
            h.settings().Wait1 = f.wait1;
            h.settings().Wait2 = f.wait2;
            h.random.pick(1, 2);
            h.random.pick(f.row, 5);
            h.random.pick(0, 2);
            h.random.pick(f.row, 5);
            const board::Label& piece = h.form().Gas[c.piece];

            h.advanceTo(99);
            EXPECT_FALSE(piece.visible());
            h.advanceTo(100);
            EXPECT_TRUE(piece.visible());
            EXPECT_EQ(piece.caption(), u"O 2");
            EXPECT_EQ(piece.tag(), u"1");
            h.advanceTo(100 + f.lit - 1);
            EXPECT_TRUE(piece.visible());
            h.advanceTo(100 + f.lit);
            EXPECT_FALSE(piece.visible());
            h.advanceTo(100 + f.lit + f.dark - 1);
            EXPECT_FALSE(piece.visible());
            EXPECT_EQ(piece.caption(), u"O 2") << "dark keeps the last kind";
            h.advanceTo(100 + f.lit + f.dark);
            EXPECT_TRUE(piece.visible());
            EXPECT_EQ(piece.caption(), u"Co2");
            EXPECT_EQ(piece.tag(), u"0");
            h.advanceTo(100 + 2 * f.lit + f.dark);
            EXPECT_FALSE(piece.visible());
        }
    }
}

// A click hides the lit piece (that is all it does to the actor): the
// flash-off step still comes on time and the pause counts from it, so the
// next flash is not brought forward.
TEST(CentreActors, HiddenLitPieceKeepsTheSchedule) {
    for (const CentreCase& c : kCentreCases) {
        SCOPED_TRACE(c.name);
        Harness h(actors_test::actorRules());
        actors_test::startActors(h, {c.on});
        h.random.pick(0, 2);
        h.random.pick(2, 5);  // 900 ms lit, 5000 ms dark
        h.advanceTo(300);
        board::Label& piece = h.form().Gas[c.piece];
        ASSERT_TRUE(piece.visible());
        piece.setVisible(false);

        h.advanceTo(999);
        EXPECT_TRUE((h.form().*c.off).enabled());
        EXPECT_FALSE((h.form().*c.on).enabled());
        h.advanceTo(1000);
        EXPECT_TRUE((h.form().*c.on).enabled());
        EXPECT_FALSE((h.form().*c.off).enabled());
        h.advanceTo(5999);
        EXPECT_FALSE(piece.visible());
        h.advanceTo(6000);
        EXPECT_TRUE(piece.visible());
    }
}

// Wait1 lowered while the piece is lit: the pause drawn at the flash-on
// runs; the next flash-on takes the new value.
TEST(CentreActors, LoweringWait1WhileLitKeepsTheDrawnPause) {
    Harness h(actors_test::actorRules());
    actors_test::startActors(h, {&Form::T41});
    for (int i = 0; i < 2; ++i) {
        h.random.pick(0, 2);
        h.random.pick(0, 5);
    }
    const board::Label& piece = h.form().Gas[4];
    h.advanceTo(200);
    ASSERT_TRUE(piece.visible());
    h.settings().Wait1 = 500;
    h.advanceTo(400);
    EXPECT_FALSE(piece.visible());
    h.advanceTo(10399);
    EXPECT_FALSE(piece.visible());
    h.advanceTo(10400);
    EXPECT_TRUE(piece.visible());
    h.advanceTo(10700);
    EXPECT_FALSE(piece.visible());
    h.advanceTo(11199);
    EXPECT_FALSE(piece.visible());
    h.advanceTo(11200);
    EXPECT_TRUE(piece.visible());
}

TEST(CentreActors, BothPiecesCanBeLitAtOnce) {
    Harness h(actors_test::actorRules());
    actors_test::startActors(h, {&Form::T41, &Form::T51});
    h.random.pick(0, 2);
    h.random.pick(4, 5);  // Gas(4): 1500 ms lit
    h.random.pick(1, 2);
    h.random.pick(3, 5);  // Gas(5): 1100 ms lit
    h.advanceTo(100);
    const Form& form = h.form();
    EXPECT_TRUE(form.Gas[4].visible());
    EXPECT_TRUE(form.Gas[5].visible());
    EXPECT_EQ(form.Gas[4].tag(), u"0");
    EXPECT_EQ(form.Gas[5].tag(), u"1");
    h.advanceTo(1199);
    EXPECT_TRUE(form.Gas[4].visible());
    EXPECT_TRUE(form.Gas[5].visible());
    h.advanceTo(1200);
    EXPECT_TRUE(form.Gas[4].visible());
    EXPECT_FALSE(form.Gas[5].visible());
    // The pieces never move.
    EXPECT_EQ(form.Gas[4].left(), 5640);
    EXPECT_EQ(form.Gas[4].top(), 4140);
    EXPECT_EQ(form.Gas[5].left(), 7470);
    EXPECT_EQ(form.Gas[5].top(), 5400);
}

}  // namespace
