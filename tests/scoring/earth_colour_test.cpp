// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>

#include "scoring_steps.h"

namespace scoring_test {
namespace {

struct NetScoreColour {
    std::u16string net;
    board::Color color;
};

// Both bounds of every band, scores below zero, and an empty net score.
const NetScoreColour kNetScoreColours[] = {
    {u"", kDarkRed},    {u"-1", kDarkRed},   {u"-57", kDarkRed}, {u"0", kDarkRed}, {u"7", kDarkRed},
    {u"8", kOrangeRed}, {u"16", kOrangeRed}, {u"17", kOlive},    {u"25", kOlive},  {u"26", kTeal},
    {u"34", kTeal},     {u"35", kBlue},      {u"36", kBlue},     {u"250", kBlue},
};

TEST(EarthColour, FollowsTheNetScoreByItsBandsBothBoundsIncluded) {
    Harness h;
    board::Form& form = h.form();
    EarthWatch earth(form);
    for (const auto& [net, color] : kNetScoreColours) {
        SCOPED_TRACE("net score \"" + testing_support::utf8(net) + "\"");
        earth.clear();
        form.Toku[board::layout::kTokuNetScore].setCaption(net);
        EXPECT_EQ(earth.seen(), (std::vector<Recolouring>{{7, net, color}}));
    }
}

// Played up one "Co2" at a time to 35 and then down by an "O 2": the Earth
// changes its colour at 8, 17, 26 and 35 and at nothing else, and back at 34.
TEST(EarthColour, ChangesAtEightSeventeenTwentySixAndThirtyFiveAsHitsComeIn) {
    Harness h;
    board::Form& form = h.form();
    std::vector<std::pair<std::u16string, board::Color>> changes;
    auto click = [&](const std::u16string& tag) {
        const board::Color before = form.Earth.fillColor();
        putOut(h, 3, tag);
        h.clickPiece(3);
        h.advance(kMarkTime);
        if (form.Earth.fillColor() != before) {
            changes.emplace_back(form.Toku[board::layout::kTokuNetScore].caption(),
                                 form.Earth.fillColor());
        }
    };
    for (int hit = 0; hit < 35; ++hit) {
        click(u"0");
    }
    click(u"1");
    EXPECT_EQ(changes, (std::vector<std::pair<std::u16string, board::Color>>{
                           {u"8", kOrangeRed},
                           {u"17", kOlive},
                           {u"26", kTeal},
                           {u"35", kBlue},
                           {u"34", kTeal},
                       }));
}

// The tip and the end banner of a game's end are Toku captions too: each
// such write sets the Earth's colour again from the net score.
TEST(EarthColour, AnyTokuCaptionSetsTheColourOfTheNetScoreAgain) {
    Harness h;
    board::Form& form = h.form();
    putOut(h, 6, u"3");
    h.clickPiece(6);
    EarthWatch earth(form);
    for (int i = 0; i < form.Toku.size(); ++i) {
        if (i == 3 || i == 5 || i == 7) {
            continue;  // the score board itself
        }
        SCOPED_TRACE("Toku(" + std::to_string(i) + ")");
        earth.clear();
        form.Toku[i].setCaption(u"削減成功");
        EXPECT_EQ(earth.seen(), (std::vector<Recolouring>{{i, u"10", kOrangeRed}}));
    }
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"10", u"", u"10"}));
}

}  // namespace
}  // namespace scoring_test
