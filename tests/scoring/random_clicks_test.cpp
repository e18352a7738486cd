// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "board/conversions.h"
#include "scoring_steps.h"

namespace scoring_test {
namespace {

// The score board must always read hits minus penalties equals score.
void expectNetIsHitsMinusPenalties(board::Form& form) {
    const ScoreBoard b = scoreBoard(form);
    EXPECT_EQ(board::numberOf(b.net), board::numberOf(b.hits) - board::numberOf(b.penalties))
        << testing::PrintToString(b);
}

// The captions as they must read: empty until the first write, then whole
// numbers in plain digits.
std::u16string counted(bool written, int value) {
    return written ? board::textOf(value) : std::u16string();
}

struct RandomTag {
    std::u16string tag;
    int points;  // added to the hits
    bool penalty;
};

const std::array<RandomTag, 6> kRandomTags{{
    {u"0", 1, false},
    {u"1", 0, true},
    {u"2", 5, false},
    {u"3", 10, false},
    {u"", 0, false},
    {u"9", 0, false},
}};

// Random pieces with random kinds, clicked at random moments, many of them
// less than 200 ms apart, with the board checked after every click against
// a tally of its own.
TEST(RandomClicks, ScoreBoardKeepsItsSumsThroughAnySequence) {
    for (const std::uint32_t seed : {1u, 20240601u, 3735928559u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Harness h;
        board::Form& form = h.form();
        int hits = 0, penalties = 0;
        bool hitWritten = false, penaltyWritten = false;
        for (int click = 0; click < 3000; ++click) {
            const int piece = std::uniform_int_distribution<int>(0, form.Gas.size() - 1)(rng);
            const RandomTag& kind = kRandomTags[std::uniform_int_distribution<std::size_t>(
                0, kRandomTags.size() - 1)(rng)];
            putOut(h, piece, kind.tag);
            h.clickPiece(piece);
            hits += kind.points;
            penalties += kind.penalty ? 1 : 0;
            hitWritten = hitWritten || kind.points > 0;
            penaltyWritten = penaltyWritten || kind.penalty;
            const bool netWritten = hitWritten || penaltyWritten;
            ASSERT_EQ(scoreBoard(form),
                      (ScoreBoard{counted(hitWritten, hits), counted(penaltyWritten, penalties),
                                  counted(netWritten, hits - penalties)}))
                << "after click " << click;
            expectNetIsHitsMinusPenalties(form);
            ASSERT_EQ(form.Text1.text(), board::textOf(piece));
            h.advance(std::uniform_int_distribution<Ms>(0, 400)(rng));
        }
        // Once the last mark timer has ticked, the last clicked piece shows no mark.
        h.advance(kMarkTime);
        const int last = board::roundTo16(board::numberOf(form.Text1.text()));
        EXPECT_FALSE(form.Maru[last].visible());
        EXPECT_FALSE(form.Batu[2 * last].visible());
        EXPECT_FALSE(form.Batu[2 * last + 1].visible());
    }
}

// A whole game as the player plays it: "Start", then clicks on whatever
// pieces are out, at random moments, until just before the end. The actors
// give the pieces their kinds.
TEST(RandomClicks, ScoreBoardKeepsItsSumsThroughAWholeGame) {
    for (const std::uint32_t seed : {7u, 99991u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Harness h;
        h.pressStart();
        ASSERT_FALSE(h.form().Start.enabled()) << "the game has started";
        int scoredClicks = 0;
        while (h.now() < 59000) {
            h.advance(std::uniform_int_distribution<Ms>(1, 300)(rng));
            board::Form& form = h.form();
            std::vector<int> out;
            for (int i = 0; i < form.Gas.size(); ++i) {
                if (form.Gas[i].visible() && form.Gas[i].enabled()) {
                    out.push_back(i);
                }
            }
            if (out.empty()) {
                continue;
            }
            const int piece =
                out[std::uniform_int_distribution<std::size_t>(0, out.size() - 1)(rng)];
            const std::u16string tag = form.Gas[piece].tag();
            const ScoreBoard before = scoreBoard(form);
            h.clickPiece(piece);
            SCOPED_TRACE("click on Gas(" + std::to_string(piece) + ") with Tag " +
                         testing_support::utf8(tag) + " at " + std::to_string(h.now()) + " ms");
            EXPECT_FALSE(form.Gas[piece].visible());
            expectNetIsHitsMinusPenalties(form);
            if (scoreBoard(form) != before) {
                ++scoredClicks;
            }
        }
        // The actors kept putting pieces out, and clicks on them counted.
        EXPECT_GT(scoredClicks, 50);
    }
}

}  // namespace
}  // namespace scoring_test
