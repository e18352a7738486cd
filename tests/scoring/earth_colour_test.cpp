#include <gtest/gtest.h>

#include <utility>

#include "scoring_steps.h"

namespace scoring_test {
namespace {

struct NetScoreColour {
    QString net;
    board::Color color;
};

// Both bounds of every band, scores below zero, and an empty net score.
const NetScoreColour kNetScoreColours[] = {
    {"", kDarkRed},    {"-1", kDarkRed},   {"-57", kDarkRed}, {"0", kDarkRed}, {"7", kDarkRed},
    {"8", kOrangeRed}, {"16", kOrangeRed}, {"17", kOlive},    {"25", kOlive},  {"26", kTeal},
    {"34", kTeal},     {"35", kBlue},      {"36", kBlue},     {"250", kBlue},
};

TEST(EarthColour, FollowsTheNetScoreByItsBandsBothBoundsIncluded) {
    Harness h;
    board::Form& form = h.form();
    EarthWatch earth(form);
    for (const auto& [net, color] : kNetScoreColours) {
        SCOPED_TRACE("net score \"" + net.toStdString() + "\"");
        earth.clear();
        form.Toku[7].setCaption(net);
        EXPECT_EQ(earth.seen(), (std::vector<Recolouring>{{7, net, color}}));
    }
}

// Played up one "Co2" at a time to 35 and then down by an "O 2": the Earth
// changes its colour at 8, 17, 26 and 35 and at nothing else, and back at 34.
TEST(EarthColour, ChangesAtEightSeventeenTwentySixAndThirtyFiveAsHitsComeIn) {
    Harness h;
    board::Form& form = h.form();
    std::vector<std::pair<QString, board::Color>> changes;
    auto click = [&](const QString& tag) {
        const board::Color before = form.Earth.fillColor();
        putOut(h, 3, tag);
        h.clickPiece(3);
        h.advance(kMarkTime);
        if (form.Earth.fillColor() != before) {
            changes.emplace_back(form.Toku[7].caption(), form.Earth.fillColor());
        }
    };
    for (int hit = 0; hit < 35; ++hit) {
        click("0");
    }
    click("1");
    EXPECT_EQ(changes, (std::vector<std::pair<QString, board::Color>>{
                           {"8", kOrangeRed},
                           {"17", kOlive},
                           {"26", kTeal},
                           {"35", kBlue},
                           {"34", kTeal},
                       }));
}

// The tip and the end banner of a game's end are Toku captions too: each
// such write sets the Earth's colour again from the net score.
TEST(EarthColour, AnyTokuCaptionSetsTheColourOfTheNetScoreAgain) {
    Harness h;
    board::Form& form = h.form();
    putOut(h, 6, "3");
    h.clickPiece(6);
    EarthWatch earth(form);
    for (int i = 0; i < form.Toku.size(); ++i) {
        if (i == 3 || i == 5 || i == 7) {
            continue;  // the score board itself
        }
        SCOPED_TRACE("Toku(" + std::to_string(i) + ")");
        earth.clear();
        form.Toku[i].setCaption(QStringLiteral("削減成功"));
        EXPECT_EQ(earth.seen(), (std::vector<Recolouring>{{i, "10", kOrangeRed}}));
    }
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{"10", "", "10"}));
}

}  // namespace
}  // namespace scoring_test
