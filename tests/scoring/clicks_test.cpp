// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "board/conversions.h"

#include "scoring_steps.h"

namespace scoring_test {
namespace {

using Marks = std::vector<std::string>;
using Recolourings = std::vector<Recolouring>;

struct KindCase {
    const char* what;
    int piece;
    std::u16string tag;
    ScoreBoard board;  // after the first click of a game
    Marks marks;
    Recolourings earth;
};

// clang-format off
const KindCase kFirstClicks[] = {
    {"carbon dioxide",  2, u"0", {u"1", u"", u"1"},   {"Maru(2)"},
     {{3, u"", kDarkRed}, {7, u"1", kDarkRed}}},
    {"oxygen",          0, u"1", {u"", u"1", u"-1"},  {"Batu(0)", "Batu(1)"},
     {{5, u"", kDarkRed}, {7, u"-1", kDarkRed}}},
    {"five-fold bonus", 6, u"2", {u"5", u"", u"5"},   {"Maru(6)"},
     {{3, u"", kDarkRed}, {7, u"5", kDarkRed}}},
    {"ten-fold bonus",  6, u"3", {u"10", u"", u"10"}, {"Maru(6)"},
     {{3, u"", kDarkRed}, {7, u"10", kOrangeRed}}},
};
// clang-format on

// The first click of a game on each kind: the number field the kind does not
// count stays empty.
TEST(GasClick, FirstClickOfAGameScoresThePieceByItsKind) {
    for (const KindCase& c : kFirstClicks) {
        SCOPED_TRACE(c.what);
        Harness h;
        board::Form& form = h.form();
        EarthWatch earth(form);
        putOut(h, c.piece, c.tag);
        h.clickPiece(c.piece);
        EXPECT_EQ(form.Text1.text(), board::textOf(c.piece));
        EXPECT_FALSE(form.Gas[c.piece].visible());
        EXPECT_EQ(scoreBoard(form), c.board);
        EXPECT_EQ(shownMarks(form), c.marks);
        EXPECT_EQ(earth.seen(), c.earth);
        EXPECT_EQ(form.T04.due(), h.now() + kMarkTime);
    }
}

// Each piece has its own marks: Maru(i) for a hit, Batu(2i) and Batu(2i+1)
// for a miss, shown by the click and hidden by T04 exactly 200 ms later.
TEST(GasClick, EachPieceShowsItsOwnMarkForTwoHundredMilliseconds) {
    Harness h;
    board::Form& form = h.form();
    for (int i = 0; i < form.Gas.size(); ++i) {
        for (const auto& [tag, marks] :
             {std::pair<std::u16string, Marks>{u"0", {"Maru(" + std::to_string(i) + ")"}},
              std::pair<std::u16string, Marks>{u"1",
                                               {"Batu(" + std::to_string(2 * i) + ")",
                                                "Batu(" + std::to_string(2 * i + 1) + ")"}}}) {
            SCOPED_TRACE("Gas(" + std::to_string(i) + ") with Tag " + testing_support::utf8(tag));
            putOut(h, i, tag);
            h.clickPiece(i);
            EXPECT_EQ(shownMarks(form), marks);
            h.advance(kMarkTime - 1);
            EXPECT_EQ(shownMarks(form), marks);
            h.advance(1);
            EXPECT_EQ(shownMarks(form), Marks{});
            EXPECT_FALSE(form.T04.enabled());
            h.advance(1000);
        }
    }
    // Seven hits and seven misses.
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"7", u"7", u"0"}));
}

// T04 is one timer and Text1 one slot: the second click does not restart the
// count, and the one tick hides only the second piece's marks.
TEST(GasClick, TwoClicksWithinTwoHundredMillisecondsShareOneTick) {
    Harness h;
    board::Form& form = h.form();
    int ticks = 0;
    form.T04.onTimer = [&ticks, hook = std::move(form.T04.onTimer)] {
        ++ticks;
        hook();
    };
    putOut(h, 1, u"0");
    putOut(h, 3, u"1");
    const Ms first = h.now();
    h.clickPiece(1);
    h.advance(150);
    h.clickPiece(3);
    EXPECT_EQ(form.T04.due(), first + kMarkTime);
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(1)", "Batu(6)", "Batu(7)"}));
    h.advanceTo(first + kMarkTime);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(1)"}));
    EXPECT_FALSE(form.T04.enabled());
    // The first piece's mark stays until a tick reads its index again.
    h.advance(5000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(1)"}));
    putOut(h, 1, u"1");
    h.clickPiece(1);
    h.advance(kMarkTime);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(shownMarks(form), Marks{});
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"1", u"2", u"-1"}));
}

// Tags are compared as exact text: anything but "0", "1", "2" and "3" hides
// the piece and writes Text1, and nothing else happens.
const std::u16string kUnknownTags[] = {u"",    u"4",   u"00",  u" 0", u"0 ",
                                       u"1.0", u"Co2", u"O 2", u"-1"};

TEST(GasClick, UnknownTagOnlyHidesThePieceAndWritesItsIndex) {
    for (const std::u16string& tag : kUnknownTags) {
        SCOPED_TRACE("Tag \"" + testing_support::utf8(tag) + "\"");
        Harness h;
        board::Form& form = h.form();
        EarthWatch earth(form);
        putOut(h, 4, tag);
        h.clickPiece(4);
        EXPECT_EQ(form.Text1.text(), u"4");
        EXPECT_FALSE(form.Gas[4].visible());
        EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"", u"", u""}));
        EXPECT_EQ(earth.seen(), Recolourings{});
        EXPECT_EQ(form.Earth.fillColor(), kDarkRed);
        EXPECT_EQ(shownMarks(form), Marks{});
        EXPECT_FALSE(form.T04.enabled());
    }
}

// T04 is not touched: it ticks when the earlier click set it to, and then
// reads the index of the piece of unknown kind, so the earlier mark stays.
TEST(GasClick, UnknownTagLeavesARunningMarkTimerAsItIs) {
    Harness h;
    board::Form& form = h.form();
    putOut(h, 2, u"0");
    putOut(h, 5, u"x");
    const Ms first = h.now();
    h.clickPiece(2);
    h.advance(120);
    h.clickPiece(5);
    EXPECT_EQ(form.T04.due(), first + kMarkTime);
    h.advanceTo(first + kMarkTime);
    EXPECT_FALSE(form.T04.enabled());
    EXPECT_EQ(shownMarks(form), (Marks{"Maru(2)"}));
    EXPECT_EQ(scoreBoard(form), (ScoreBoard{u"1", u"", u"1"}));
}

// Gas(0) rests behind the Earth disc, covered but visible and enabled: a
// click on the disc over its box reaches it and scores it like any click.
TEST(GasClick, ClickOnTheEarthOverARestingEdgePieceReachesThePiece) {
    Harness h;
    board::Form& form = h.form();
    const board::RectF piece = form.Gas[0].rect();
    const board::RectF earth = form.Earth.rect();
    const board::PointF at{piece.center().x, piece.bottom() - 100};
    ASSERT_LT(std::hypot(at.x - earth.center().x, at.y - earth.center().y), earth.width / 2)
        << "the point must lie on the disc";
    for (const auto& [tag, board] :
         {std::pair<std::u16string, ScoreBoard>{u"0", {u"1", u"", u"1"}},
          std::pair<std::u16string, ScoreBoard>{u"1", {u"1", u"1", u"0"}}}) {
        SCOPED_TRACE("Tag " + testing_support::utf8(tag));
        putOut(h, 0, tag);
        h.clickAt(at.x, at.y);
        EXPECT_FALSE(form.Gas[0].visible());
        EXPECT_EQ(form.Text1.text(), u"0");
        EXPECT_EQ(scoreBoard(form), board);
        h.advance(kMarkTime);
    }
}

struct LastClickSlot {
    std::u16string text;
    int piece;  // whose marks the tick hides, -1 for none
};

// The slot holds a piece's index whenever T04 runs in a game. Whatever it
// holds, the tick hides at most the marks of the piece it names, never reads
// outside the marks, and disables T04.
const LastClickSlot kSlots[] = {
    {u"0", 0},      {u"6", 6},      {u"2.5", 2},     {u"3.5", 4}, {u" 5", 5},
    {u"Text1", 0},  {u"7", -1},     {u"-1", -1},     {u"6.5", 6}, {u"-0.6", -1},
    {u"32767", -1}, {u"1e300", -1}, {u"-1e300", -1},
};

TEST(MarksTimer, HidesOnlyTheMarksOfThePieceInTheSlot) {
    for (const LastClickSlot& slot : kSlots) {
        SCOPED_TRACE("Text1 \"" + testing_support::utf8(slot.text) + "\"");
        Harness h;
        board::Form& form = h.form();
        showAllMarks(form);
        Marks expected = shownMarks(form);
        if (slot.piece >= 0) {
            std::erase(expected, "Maru(" + std::to_string(slot.piece) + ")");
            std::erase(expected, "Batu(" + std::to_string(2 * slot.piece) + ")");
            std::erase(expected, "Batu(" + std::to_string(2 * slot.piece + 1) + ")");
        }
        form.Text1.setText(slot.text);
        form.T04.setEnabled(true);
        h.advance(kMarkTime);
        EXPECT_EQ(shownMarks(form), expected);
        EXPECT_FALSE(form.T04.enabled());
    }
}

}  // namespace
}  // namespace scoring_test
