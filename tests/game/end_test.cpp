// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game_steps.h"

namespace game_test {
namespace {

using board::Form;

// Plays a game without clicks and sets the net score shortly before the end;
// gives the Earth's colour just before the end.
board::Color playTo60WithScore(Harness& h, const std::optional<std::u16string>& score) {
    // The game starts at clock 0 here, so kGameLength is also the absolute time of the end. The
    // score is set only 500 ms before it, after most of the round has run.
    h.pressStart();
    h.advanceTo(kGameLength - 500);
    // Without a value the caption stays as the game left it, which is how the no-click case
    // differs from an explicit "0".
    if (score) {
        h.form().Toku[board::layout::kTokuNetScore].setCaption(*score);
    }
    h.advanceTo(kGameLength - 1);
    // Read one millisecond early, because the step to kGameLength runs the end and its dialogs
    // before it returns. Callers compare this colour with the one recorded at the question.
    const board::Color earth = h.form().Earth.fillColor();
    h.advanceTo(kGameLength);
    return earth;
}

struct BannerCase {
    std::optional<std::u16string> score;  // none: the caption of the layout, as without a click
    bool success;
    std::int16_t finalScore;
};

TEST(GameEnd, ShowsTheSuccessBannerFrom35AndTheEndBannerBelow) {
    // The banner and the stored score are judged separately. The limit of 35 applies to the
    // unrounded value, so "34.9" fails although it is stored as 35. Storing rounds halves to the
    // even neighbour: "34.5" gives 34 and "35.5" gives 36. Values outside 16 bits stop at the
    // nearest limit, so "70000" gives 32767.
    const BannerCase cases[] = {
        {u"35", true, 35},        {u"36", true, 36},       {u"120", true, 120},
        {u"34", false, 34},       {u"0", false, 0},        {u"-3", false, -3},
        {std::nullopt, false, 0}, {u"34.5", false, 34},    {u"35.5", true, 36},
        {u"34.9", false, 35},     {u"70000", true, 32767}, {u"-70000", false, -32768},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(testing_support::utf8(c.score.value_or(u"(no click)")));
        Harness h;
        AtQuestion seen;
        recordAtQuestion(h, seen);
        const board::Color earthBefore = playTo60WithScore(h, c.score);

        // An ASSERT leaves the whole test, so a case whose question never came is not compared
        // field by field against the defaults of AtQuestion.
        ASSERT_EQ(seen.times, 1);
        EXPECT_EQ(seen.earthColor, earthBefore) << "the banner and tip recolour it alike";
        EXPECT_EQ(seen.finalScore, c.finalScore);
        EXPECT_EQ(seen.banner, c.success ? u"削減成功" : u"おわり");
        EXPECT_EQ(seen.bannerColor, c.success ? kLightCyan : kLightOrange);
        EXPECT_TRUE(seen.bannerShown);
        EXPECT_TRUE(seen.tipShown);
    }
}

TEST(GameEnd, StopsThePiecesAndTheClockButNotTheEndTimer) {
    Harness h;
    AtQuestion seen;
    recordAtQuestion(h, seen);
    playTo60WithScore(h, std::nullopt);
    ASSERT_EQ(seen.times, 1);
    // AtQuestion starts with the opposite of these three flags (pieces and Ca enabled, Ed
    // disabled), so they can hold only if the board was really recorded.
    EXPECT_FALSE(seen.anyPieceEnabled);
    EXPECT_FALSE(seen.caEnabled);
    EXPECT_TRUE(seen.edEnabled);
    EXPECT_EQ(seen.time, u"0");
    EXPECT_EQ(seen.finalScore, 0);
}

TEST(GameEnd, AsksToPlayOnAfterTheRankingWithTheWindowCaption) {
    Harness h;
    playTo60WithScore(h, u"5");
    // back() on an empty list is undefined, hence the ASSERT. Being the last entry also shows that
    // no other dialog followed the question.
    ASSERT_FALSE(h.dialogs.shown.empty());
    const ShownDialog& last = h.dialogs.shown.back();
    EXPECT_TRUE(isQuestion(last));
    EXPECT_EQ(last.text, u"ゲームを続けますか？");
    EXPECT_EQ(last.title, u"二酸化炭素");
    EXPECT_EQ(questionsAsked(h), 1);
}

// The first piece that is out and can be clicked, or -1.
int pieceOut(board::Form& form) {
    // The lowest index wins when several pieces are out. Both conditions are needed, since a piece
    // can be visible and yet disabled, or the reverse.
    for (int i = 0; i < form.Gas.size(); ++i) {
        if (form.Gas[i].visible() && form.Gas[i].enabled()) {
            return i;
        }
    }
    return -1;
}

TEST(GameEnd, TakesTheNetScoreThatTheClicksMade) {
    Harness h;
    AtQuestion seen;
    recordAtQuestion(h, seen);
    h.pressStart();
    int expected = 0;
    int clicks = 0;
    // One click at most every 130 ms, ending before kGameLength so that no click falls on the
    // moment of the end.
    for (Ms at = 130; at < kGameLength; at += 130) {
        h.advanceTo(at);
        if (const int piece = pieceOut(h.form()); piece >= 0) {
            const std::u16string tag = h.form().Gas[piece].tag();
            // The tally is kept apart from the game's own counting, and the tag is read before the
            // click can change the piece. Clicking tags "2", "3" and "1" gives 5 + 10 - 1 = 14.
            expected += tag == u"1" ? -1 : tag == u"2" ? 5 : tag == u"3" ? 10 : 1;
            ++clicks;
            h.clickPiece(piece);
        }
    }
    h.advanceTo(kGameLength);
    // Without this check a round in which no piece came out would pass with an expected score of
    // 0.
    ASSERT_GT(clicks, 0);
    ASSERT_EQ(seen.times, 1);
    EXPECT_EQ(seen.finalScore, expected);
    EXPECT_EQ(seen.banner, expected >= 35 ? u"削減成功" : u"おわり");
}

struct TieOrder {
    const char* name;
    bool countdownFirst;
    int countdownTicks;
};

// The last tick of Ca and the tick of Ed fall due together.
TEST(GameEnd, LeavesTheTimeAtZeroWhicheverOfCaAndEdComesFirst) {
    // When Ed goes first it switches Ca off before Ca's last tick can fire, so one tick fewer is
    // counted. The displayed time must be "0" either way.
    const TieOrder orders[] = {{"end first", false, kRoundSeconds - 1},
                               {"countdown first", true, kRoundSeconds}};
    for (const TieOrder& order : orders) {
        SCOPED_TRACE(order.name);
        Harness h;
        h.pressStart();
        Form& form = h.form();
        (order.countdownFirst ? form.Ca : form.Ed).setTiePriority(-1);
        int countdownTicks = 0;
        // The timer is recognised by its address, so ticks of the form's other timers add nothing.
        h.clock.onTick = [&](const board::Timer& t, Ms) {
            countdownTicks += &t == &form.Ca ? 1 : 0;
        };
        AtQuestion seen;
        std::u16string timeLater;
        // The clock runs on for 5 seconds while the question is still open; a countdown that was
        // still alive would change the time box in that span.
        recordAtQuestion(h, seen, [&](const ShownDialog&) {
            h.advance(5000);
            timeLater = h.form().Time.text();
        });
        h.advanceTo(kGameLength);

        ASSERT_EQ(seen.times, 1);
        EXPECT_EQ(seen.time, u"0");
        EXPECT_EQ(timeLater, u"0");
        EXPECT_EQ(countdownTicks, order.countdownTicks);
        EXPECT_EQ(h.settings().Wait1, 500);
        EXPECT_EQ(h.settings().Wait2, 1500);
    }
}

TEST(GameEnd, ComesARoundAfterStartWhateverTheTimeBoxShows) {
    // Text that is no number, a number larger than the round and exponents beyond the range of a
    // double: none may move the end, which hangs on Ed's interval and not on the box.
    for (const std::u16string_view typed : {u"1000", u"abc", u"1e400", u"-1e400"}) {
        SCOPED_TRACE(testing_support::utf8(typed));
        Harness h;
        AtQuestion seen;
        recordAtQuestion(h, seen);
        h.pressStart();
        h.advanceTo(3500);
        h.type(std::u16string(typed));
        h.advanceTo(kGameLength - 1);
        // Checked one millisecond before the end as well, so an early end fails here and a late
        // one fails below.
        EXPECT_EQ(seen.times, 0);
        h.advanceTo(kGameLength);
        EXPECT_EQ(seen.times, 1);
        EXPECT_EQ(seen.time, u"0");
    }
}

// The position in this array is the tip's number k in the test below. The first two literals have
// no comma between them and form one tip, which makes ten in all.
const std::u16string kTips[] = {
    u"水道水は川から取水して家庭にたどり着くまでにたくさんのエネルギーを使います。"
    u"節約して使用しましょう。",
    u"部屋の電気はこまめにスイッチを切り、節電しよう。",
    u"食料品を買うときは余らせて捨てるようなことがないように考えて買いましょう。",
    u"アイドリングストップは２０秒以上であれば効果があります。２分間で２０ｍｌの節約です。",
    u"急加速急発進を続けたら、通常にくらべ２０％燃料損失です。",
    u"寒いときは暖房を強くする前にもう一枚服を着てみましょう。",
    u"近いところへいくときはできることなら徒歩か自転車にしよう。",
    u"冷房の温度設定をいつもより１℃高くしてみましょう。",
    u"買い物袋を持ち歩けば、レジ袋を減らすことができます。",
    u"炊飯ジャーと電気ポットの保温は寝る前に切ることもひとつの方法です。",
};

// Each tip owns a tenth of the draws: its middle and the top of its band.
TEST(GameEnd, ShowsTipKForADrawInTheKthTenth) {
    for (int k = 0; k < 10; ++k) {
        // The largest float below the next band's start. For k = 3 the draws are 0.35 and the last
        // float under 0.4; for k = 9 the top stays just under 1.
        const float top = std::nextafter(static_cast<float>(k + 1) / 10.0f, 0.0f);
        for (const float draw : {(static_cast<float>(k) + 0.5f) / 10.0f, top}) {
            SCOPED_TRACE(testing::Message() << "tip " << k << ", draw " << draw);
            Harness h;
            AtQuestion seen;
            recordAtQuestion(h, seen);
            h.pressStart();
            h.form().Ed.setTiePriority(-100);  // the end's draw is the first at its moment
            // The draw is scripted only now, so that draws made earlier in the round cannot use it
            // up.
            h.advanceTo(kGameLength - 1);
            h.random.script({draw});
            h.advanceTo(kGameLength);

            ASSERT_EQ(seen.times, 1);
            // Nothing pending means that the scripted draw was taken, so the tip did not come from
            // some other number.
            EXPECT_EQ(h.random.pending(), 0u);
            EXPECT_EQ(seen.tip, kTips[k]);
        }
    }
}

TEST(GameEnd, ReseedsWithTheClockOfTheEndBeforeDrawingTheTip) {
    Harness h;
    AtQuestion seen;
    std::int64_t reseedClock = -1;
    // This runs for each dialog, not just the question, so the value kept is the one seen at the
    // last dialog.
    recordAtQuestion(h, seen, [&](const ShownDialog&) { reseedClock = h.random.lastReseedClock; });
    h.pressStart();
    h.form().Ed.setTiePriority(-100);
    h.advanceTo(kGameLength);
    EXPECT_EQ(reseedClock, kGameLength);
}

}  // namespace
}  // namespace game_test
