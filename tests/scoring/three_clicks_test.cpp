// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scoring_steps.h"

namespace scoring_test {
namespace {

using Marks = std::vector<std::string>;
using Recolourings = std::vector<Recolouring>;

// From a new game, three clicks each more than 200 ms after the one before:
// a "Co2" piece, an "O 2" piece and the "10Co2" bonus.
TEST(ThreeClicksOfAGame, CarbonDioxideThenOxygenThenTheTenFoldBonus) {
    Harness h;
    board::Form& form = h.form();
    EarthWatch earth(form);
    putOut(h, 2, u"0");
    putOut(h, 0, u"1");
    putOut(h, 6, u"3");

    // The "Co2" piece Gas(2).
    h.clickPiece(2);
    EXPECT_EQ(form.Text1.text(), u"2");
    EXPECT_FALSE(form.Gas[2].visible());
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"1", u"", u"1"}));
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(2)"}));
    EXPECT_TRUE(form.T04.enabled());
    // The Earth stays dark red, set once by each of the two caption writes.
    EXPECT_EQ(earth.seen(), (Recolourings{{3, u"", kDarkRed}, {7, u"1", kDarkRed}}));

    // 200 ms later T04 hides Batu(4), Batu(5) and Maru(2), once.
    h.advance(kMarkTime - 1);
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(2)"}));
    h.advance(1);
    EXPECT_EQ(shownMarks(form), Marks{});
    EXPECT_FALSE(form.T04.enabled());

    // The "O 2" piece Gas(0).
    h.advance(100);
    earth.clear();
    h.clickPiece(0);
    EXPECT_EQ(form.Text1.text(), u"0");
    EXPECT_FALSE(form.Gas[0].visible());
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"1", u"1", u"0"}));
    EXPECT_EQ(shownMarks(form), (Marks{"Batu(0)", "Batu(1)"}));
    EXPECT_EQ(earth.seen(), (Recolourings{{5, u"1", kDarkRed}, {7, u"0", kDarkRed}}));
    h.advance(kMarkTime);
    EXPECT_EQ(shownMarks(form), Marks{});

    // The "10Co2" bonus Gas(6): recoloured dark red from the old net score 0,
    // then orange-red from the new one, 10.
    h.advance(100);
    earth.clear();
    h.clickPiece(6);
    EXPECT_EQ(form.Text1.text(), u"6");
    EXPECT_FALSE(form.Gas[6].visible());
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"11", u"1", u"10"}));
    EXPECT_EQ(earth.seen(), (Recolourings{{3, u"0", kDarkRed}, {7, u"10", kOrangeRed}}));
    EXPECT_EQ(form.Earth.fillColor(), kOrangeRed);
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(6)"}));
    h.advance(kMarkTime);
    EXPECT_EQ(shownMarks(form), Marks{});
    EXPECT_FALSE(form.T04.enabled());
}

}  // namespace
}  // namespace scoring_test
