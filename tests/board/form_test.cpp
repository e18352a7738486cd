// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/form.h"

#include <gtest/gtest.h>

#include <string>

#include "board/form_host.h"
#include "board/layout.h"
#include "support/fakes.h"

using board::Form;

namespace {

// Exercises an open form through its host, which passes on clicks, typing and the advance of time,
// while handlers set by each test record what reached them. The cases cover which control a point
// belongs to, when change events run, what a modal dialog holds back, and what closing or
// reopening does to timers and controls. Every test starts with a newly opened form on its own
// clock.
struct FormTest : ::testing::Test {
    board::Clock clock;
    testing_support::FixedMetrics metrics;
    // The host is built from the clock and the metrics, so it has to be declared after them and
    // before the form it opens.
    board::FormHost host{clock, metrics};
    // This stays bound to the first form; after a reopening the current one must be fetched with
    // host.form().
    Form& form = host.open();
};

TEST_F(FormTest, ClickReachesTheFrontVisibleLabelClearOrNot) {
    std::vector<int> clicked;
    form.Gas.setOnClick([&](int i) { clicked.push_back(i); });
    for (int i = 0; i < 7; ++i) {
        // A disabled piece takes no Click, so all seven are switched on before the front-to-back
        // order can be seen.
        form.Gas[i].setEnabled(true);
    }
    // Gas(0) rests behind the Earth disc: shapes take no clicks, so the piece gets it.
    host.clickAt({6480 + 700, 2820 + 100});
    EXPECT_EQ(clicked, std::vector<int>{0});
    // Where Toku(9) lies over the resting left piece, the click goes to Toku(9).
    host.clickAt({5300, 5100});
    // No handler is set for Toku(9), so a click that goes to it leaves the list as it was.
    EXPECT_EQ(clicked, std::vector<int>{0});
    // A disabled or hidden piece takes no Click; a hidden one lets the click through.
    form.Gas[2].setEnabled(false);
    host.clickAt({7900, 4300});
    EXPECT_EQ(clicked, std::vector<int>{0});
    form.Gas[4].setVisible(true);
    host.clickAt({5640 + 50, 4140 + 50});
    EXPECT_EQ(clicked, (std::vector<int>{0, 4}));
    form.Gas[4].setVisible(false);
    host.clickAt({5640 + 50, 4140 + 50});
    EXPECT_EQ(clicked, (std::vector<int>{0, 4}));
}

// A box holds Left <= x < Left + Width and Top <= y < Top + Height.
TEST_F(FormTest, ABoxHoldsItsLeftAndTopEdgesButNotItsRightAndBottomOnes) {
    // The far edges are start plus size: Gas(4) ends at 5640 + 1440 = 7080 and 4140 + 960 = 5100.
    // Half-unit steps such as 7079.5 against 7080 show on which side the boundary itself falls.
    struct EdgeCase {
        const char* where;
        board::PointF at;
        const char* reached;  // "" when nothing takes the click
    };
    // Gas(4) lies at 5640, 4140, 1440 x 960, in front of Toku(9) from 4530
    // down; Start at 2040, 2820, 1155 x 645; Time at 3240, 1920 over the
    // right of Toku(10).
    const EdgeCase cases[] = {
        {"the top-left corner", {5640, 4140}, "Gas(4)"},
        {"inside the right edge", {7079.5, 4200}, "Gas(4)"},
        {"on the right edge", {7080, 4200}, ""},
        {"inside the bottom edge", {5700, 5099.5}, "Gas(4)"},
        {"on the bottom edge", {5700, 5100}, "Toku(9)"},
        {"left of the left edge", {5639.5, 4200}, ""},
        {"above the top edge", {5700, 4139.5}, ""},
        {"inside a button's right edge", {3194.5, 2900}, "Start"},
        {"on a button's right edge", {3195, 2900}, ""},
        {"on a button's bottom edge", {2100, 3465}, ""},
        {"on the time box's left edge", {3240, 2000}, ""},
        {"left of the time box", {3239.5, 2000}, "Toku(10)"},
    };
    std::string reached;
    form.Gas[4].setVisible(true);
    form.Gas[4].setEnabled(true);
    form.Gas.setOnClick([&](int i) { reached = "Gas(" + std::to_string(i) + ")"; });
    form.Toku[9].onClick = [&] { reached = "Toku(9)"; };
    // The label runs to 2070 + 1260 = 3330, under the time box that starts at 3240. A click at
    // 3240 therefore belongs to the box, and one at 3239.5 still to the label.
    form.Toku[board::layout::kTokuTimeLabel].onClick = [&] { reached = "Toku(10)"; };
    form.Start.onClick = [&] { reached = "Start"; };
    for (const EdgeCase& c : cases) {
        // Without clearing, a click that reaches nothing would show the previous case's control.
        reached.clear();
        host.clickAt(c.at);
        EXPECT_EQ(reached, c.reached) << c.where;
    }
}

TEST_F(FormTest, ButtonsTakeClicksInTheirBoxOnlyWhileEnabled) {
    int starts = 0;
    form.Start.onClick = [&] { ++starts; };
    host.clickAt({2040 + 10, 2820 + 10});
    form.Start.setEnabled(false);
    host.clickAt({2040 + 10, 2820 + 10});
    // Disabling blocks both routes, the click at a point and the click aimed at the button itself,
    // so only the first click counts.
    host.clickButton(&Form::Start);
    EXPECT_EQ(starts, 1);
}

TEST_F(FormTest, SettingATokuCaptionRunsTheChangeEventInsideTheSetter) {
    std::vector<std::pair<int, std::u16string>> seen;
    // The handler reads the net score's caption during each change. It is still empty when the
    // hits change, and already \"1\" when its own change event runs, so the new caption is stored
    // before the event.
    form.Toku.setOnChange(
        [&](int i) { seen.emplace_back(i, form.Toku[board::layout::kTokuNetScore].caption()); });
    form.Toku[board::layout::kTokuHits].setCaption(u"1");
    form.Toku[board::layout::kTokuNetScore].setCaption(u"1");
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::u16string>>{{3, u""}, {7, u"1"}}));
}

TEST_F(FormTest, TextBoxChangeRunsOnlyWhenItsTextChanges) {
    int changes = 0;
    form.Time.onChange = [&] { ++changes; };
    form.Time.setText(u"59");
    form.Time.setText(u"59");
    host.typeText(u"12");
    // The second, equal text raises no event. Typing replaces the whole text instead of adding to
    // it and raises the other one.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(form.Time.text(), u"12");
}

TEST_F(FormTest, AutoSizeLabelsFollowTheirCaptionFromTheLeftEdge) {
    board::Label& piece = form.Gas[0];
    EXPECT_EQ(piece.width(), 1440);
    EXPECT_EQ(piece.height(), 960);
    piece.setCaption(u"10Co2");
    // The box grows from three characters to five at 480 each: 1440 becomes 2400, while the left
    // edge stays.
    EXPECT_EQ(piece.width(), 2400);
    EXPECT_EQ(piece.left(), 6480);
    // A label that is not self-sizing keeps its box.
    form.Toku[board::layout::kTokuTip].setCaption(std::u16string(50, u'節'));
    EXPECT_EQ(form.Toku[board::layout::kTokuTip].width(), 4770);
}

// Behind a dialog the board takes no click, on a button or on a piece that
// would take one at once without it, and no typing; its timers run on.
TEST_F(FormTest, ModalDialogKeepsClicksAndTypingOutButTimersRun) {
    int clicks = 0, pieceClicks = 0, ticks = 0;
    form.Start.onClick = [&] { ++clicks; };
    form.Gas.setOnClick([&](int) { ++pieceClicks; });
    form.Gas[0].setEnabled(true);
    const board::PointF onPiece = form.Gas[0].rect().center();
    ASSERT_EQ(form.labelAt(onPiece), &form.Gas[0]);
    form.T04.onTimer = [&] { ++ticks; };
    form.T04.setEnabled(true);
    {
        board::FormHost::ModalScope dialog(host);
        host.clickButton(&Form::Start);
        host.clickAt(form.Start.rect().center());
        host.clickAt(onPiece);
        host.typeText(u"5");
        host.advanceTo(1000);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pieceClicks, 0);
    EXPECT_EQ(form.Time.text(), u"60");  // unchanged
    EXPECT_EQ(ticks, 5);
    // Once it is closed, the same clicks reach the button and the piece.
    host.clickAt(form.Start.rect().center());
    host.clickAt(onPiece);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pieceClicks, 1);
}

TEST_F(FormTest, ClosingFromInsideAHandlerStopsTimersAndDestroysAfterwards) {
    int ended = 0;
    host.onClosedForGood = [&] { ++ended; };
    int t04 = 0;
    form.T04.onTimer = [&] { ++t04; };
    form.T04.setEnabled(true);
    form.Ca.onTimer = [&] {
        host.close();
        // Still inside the handler: the old controls are alive to finish with.
        form.Time.setText(u"closed");
        EXPECT_FALSE(form.T04.enabled());
    };
    // Ca is enabled after T04, so when both come due at 1000, T04 ticks a fifth time before the
    // close stops it.
    form.Ca.setEnabled(true);
    host.advanceTo(5000);
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(t04, 5);  // 200 .. 1000, none after the close
}

TEST_F(FormTest, ReopeningInsideAHandlerBuildsAFreshFormAndDoesNotEndTheProgram) {
    int ended = 0;
    host.onClosedForGood = [&] { ++ended; };
    form.Toku[board::layout::kTokuHits].setCaption(u"12");
    // Opening while a form is open replaces it. This runs inside a handler of the form being
    // replaced, and it must not count as closing for good.
    form.Reset.onClick = [&] { host.open(); };
    const auto before = host.generation();
    host.clickButton(&Form::Reset);
    ASSERT_TRUE(host.isOpen());
    EXPECT_EQ(host.generation(), before + 1);
    // The caption set on the old form is gone, which shows that the controls were built anew.
    EXPECT_EQ(host.form()->Toku[board::layout::kTokuHits].caption(), u"");
    EXPECT_EQ(ended, 0);
}

}  // namespace

namespace {

TEST_F(FormTest, DialogsAskedAfterTheWindowClosedAnswerAtOnceWithoutShowing) {
    testing_support::FakeDialogs shown;
    // The second Yes is there to be left over: had the question after the close been shown, it
    // would have answered Yes, not No.
    shown.answers = {board::AnswerYes, board::AnswerYes};
    board::ModalDialogs dialogs(host, shown);
    EXPECT_EQ(dialogs.message(u"a", board::MessageButtons::YesNo, u"t"), board::AnswerYes);
    host.close();
    EXPECT_EQ(dialogs.message(u"b", board::MessageButtons::YesNo, u"t"), board::AnswerNo);
    EXPECT_EQ(dialogs.message(u"c", board::MessageButtons::Ok, u"t"), board::AnswerOk);
    // With the window closed, each call gives the declining or empty answer, and the fake's list
    // still holds just the first message.
    EXPECT_EQ(dialogs.input(u"d", u"t"), u"");
    EXPECT_EQ(shown.shown.size(), 1u);
}

}  // namespace
