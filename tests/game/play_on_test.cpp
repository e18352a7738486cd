// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "game_steps.h"

namespace game_test {
namespace {

using board::Form;
using board::Timer;

// Presses Start, plays without a click and sets the net score half a second
// before the end; gives the time at which the end is due.
Ms scoreBeforeTheEnd(Harness& h, const std::u16string& score) {
    // Read before Start is pressed, so the returned end also holds for a later game that does not
    // begin at time 0.
    const Ms start = h.now();
    h.pressStart();
    h.advanceTo(start + kGameLength - 500);
    // The caption is written directly instead of being earned by clicks; the end takes the score
    // it ranks from here.
    h.form().Toku[board::layout::kTokuNetScore].setCaption(score);
    return start + kGameLength;
}

// Plays one game to its end, answers Yes, and checks the order of what follows: the table is
// saved, then the window is rebuilt, then the new window reads the file.
TEST(PlayOn, YesSavesAndRebuildsTheBoardWhichReadsBackTheTableJustSaved) {
    Harness h;
    h.dialogs.names.push_back(u"はなこ");
    h.dialogs.answers.push_back(board::AnswerYes);
    AtQuestion seen;
    recordAtQuestion(h, seen);
    std::string savedBeforeTheRebuild;
    int rebuilds = 0;
    // Called when the rebuilt window opens. Copying the file's bytes at that moment shows whether
    // the save came before the rebuild.
    h.window.host().onOpened = [&](Form&) {
        ++rebuilds;
        savedBeforeTheRebuild = rankingBytes(h);
        h.window.ranking = {};  // only Load, reading the file, can bring the table back
    };
    bool ended = false;
    h.window.host().onClosedForGood = [&] { ended = true; };
    scoreBeforeTheEnd(h, u"12");
    // Taken while the first board is still up, so exactly one rebuild must make it generation + 1.
    const std::uint64_t generation = h.window.host().generation();

    h.advanceTo(kGameLength);

    ASSERT_EQ(seen.times, 1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(ended);
    ASSERT_TRUE(h.window.isOpen());
    EXPECT_EQ(h.window.host().generation(), generation + 1);
    EXPECT_FALSE(savedBeforeTheRebuild.empty());
    // Equal bytes mean that opening the new window did not change the file.
    EXPECT_EQ(rankingBytes(h), savedBeforeTheRebuild);
    // The name is already in the table while the question is open, so it was entered before the
    // player chose to go on.
    EXPECT_EQ(entriesNamed(seen.ranking, u"はなこ"), 1);
    EXPECT_TRUE(sameTopTen(h.window.ranking, seen.ranking));
    EXPECT_EQ(h.settings().FinalScore, 0);

    Form& form = h.form();
    EXPECT_EQ(form.Time.text(), firstTime());
    for (int i : {3, 5, 7}) {
        EXPECT_TRUE(form.Toku[i].caption().empty()) << "Toku(" << i << ")";
    }
    EXPECT_EQ(form.Earth.fillColor(), kDarkRed);
    EXPECT_TRUE(form.Start.enabled());
    EXPECT_FALSE(form.Toku[board::layout::kTokuEndBanner].visible());
    EXPECT_EQ(form.Toku[board::layout::kTokuEndBanner].caption(), u"おわり");
    EXPECT_FALSE(form.Toku[board::layout::kTokuTip].visible());
    EXPECT_EQ(h.clock.nextDue(), -1);  // waiting for Start: every timer is off
}

// Names and answers are used up in order: the first game gets いち and Yes, the second に and No.
TEST(PlayOn, ASecondGameInTheRebuiltWindowEndsOnItsOwn) {
    Harness h;
    h.dialogs.names = {u"いち", u"に"};
    h.dialogs.answers = {board::AnswerYes, board::AnswerNo};
    bool ended = false;
    h.window.host().onClosedForGood = [&] { ended = true; };
    scoreBeforeTheEnd(h, u"3");
    h.advanceTo(kGameLength);
    ASSERT_TRUE(h.window.isOpen());
    EXPECT_EQ(questionsAsked(h), 1);

    // The pause puts the second Start at kGameLength + 4000, so its end is due at 2 * kGameLength
    // + 4000.
    h.advance(4000);
    const Ms secondEnd = scoreBeforeTheEnd(h, u"36");
    // One millisecond short of the end the window must still be open, so the second round gets its
    // full length, counted from its own Start.
    h.advanceTo(secondEnd - 1);
    EXPECT_TRUE(h.window.isOpen());
    h.advanceTo(secondEnd);

    EXPECT_EQ(questionsAsked(h), 2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(h.window.isOpen());
    // A fresh table, so what is checked below can only come from the file. 36 ranks above the
    // earlier 3, and the first game's entry has survived the rebuild and the second save.
    ranking::RankingTable fromFile;
    ranking::LoadRanking(fromFile, h.files);
    EXPECT_EQ(fromFile.RankScore[1], 36);
    EXPECT_EQ(fromFile.RankName[1], u"に");
    EXPECT_EQ(fromFile.RankScore[2], 3);
    EXPECT_EQ(fromFile.RankName[2], u"いち");
}

TEST(PlayOn, NoSavesAndEndsTheProgram) {
    Harness h;
    h.dialogs.names.push_back(u"たろう");
    h.dialogs.answers.push_back(board::AnswerNo);
    int ended = 0;
    bool openWhenEnded = true;
    std::string fileWhenEnded;
    // The state is copied inside the callback because order matters here: by the time the program
    // is told to end, the window must be closed and the file written.
    h.window.host().onClosedForGood = [&] {
        ++ended;
        openWhenEnded = h.window.isOpen();
        fileWhenEnded = rankingBytes(h);
    };
    scoreBeforeTheEnd(h, u"20");

    h.advanceTo(kGameLength);

    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(openWhenEnded);
    EXPECT_FALSE(fileWhenEnded.empty());
    ranking::RankingTable fromFile;
    ranking::LoadRanking(fromFile, h.files);
    EXPECT_EQ(fromFile.RankScore[1], 20);
    EXPECT_EQ(fromFile.RankName[1], u"たろう");
    // Two more round lengths without a single tick show that no timer outlives the closed window,
    // and that the end is not reported twice.
    const std::uint64_t ticks = h.clock.ticksFired();
    h.advance(2 * kGameLength);
    EXPECT_EQ(h.clock.ticksFired(), ticks);
    EXPECT_EQ(ended, 1);
}

// What went on behind one dialog of the end while it stayed open.
struct BehindTheDialog {
    std::map<const Timer*, int> ticks;
    // Being a set, it gains nothing from a piece that stands still, however often it is sampled;
    // only a new position or visibility adds an entry.
    std::set<std::tuple<int, double, double, bool>> pieceStates;  // index, left, top, visible
    std::set<board::Color> timeColours;
    bool boardUnchanged = true;
};

constexpr Ms kHeld = 10 * 60 * 1000;

// Ten virtual minutes behind a dialog, in steps of 100 ms, with the player
// clicking everywhere and typing meanwhile.
void holdOpen(Harness& h, BehindTheDialog& behind) {
    Form& form = h.form();
    const std::uint64_t generation = h.window.host().generation();
    // The captions before any click, compared again after the ten minutes.
    const std::u16string scores[] = {form.Toku[board::layout::kTokuHits].caption(),
                                     form.Toku[board::layout::kTokuPenalties].caption(),
                                     form.Toku[board::layout::kTokuNetScore].caption()};
    // Counts the ticks of each timer by its address. The hook refers to `behind`, so it is taken
    // off again once the loop is done.
    h.clock.onTick = [&behind](const Timer& t, Ms) { ++behind.ticks[&t]; };
    // 600,000 ms in steps of 100 make 6,000 rounds, each sampling and clicking every piece.
    for (Ms held = 0; held < kHeld; held += 100) {
        h.advance(100);
        for (int i = 0; i < form.Gas.size(); ++i) {
            behind.pieceStates.emplace(i, form.Gas[i].left(), form.Gas[i].top(),
                                       form.Gas[i].visible());
            // Each piece is clicked in two ways, directly and through the point at its centre, and
            // neither may score.
            h.clickPiece(i);
            const board::PointF centre = form.Gas[i].rect().center();
            h.clickAt(centre.x, centre.y);
        }
        behind.timeColours.insert(form.Time.foreColor());
    }
    h.clock.onTick = nullptr;
    // Start, the two buttons and typed digits are tried last; none may rebuild the board, alter
    // the scores or the time, or open anything through the shell.
    h.pressStart();
    h.clickButton(&Form::Reset);
    h.clickButton(&Form::Command1);
    h.type(u"30");
    behind.boardUnchanged = h.window.host().generation() == generation &&
                            form.Toku[board::layout::kTokuHits].caption() == scores[0] &&
                            form.Toku[board::layout::kTokuPenalties].caption() == scores[1] &&
                            form.Toku[board::layout::kTokuNetScore].caption() == scores[2] &&
                            form.Time.text() == u"0" && h.shell.opened.empty();
}

// Adds up the ticks of a group of timers. One that never ticked has no entry in the map and counts
// as 0.
int chainTicks(const BehindTheDialog& behind, const std::vector<const Timer*>& chain) {
    int n = 0;
    for (const Timer* t : chain) {
        const auto found = behind.ticks.find(t);
        n += found == behind.ticks.end() ? 0 : found->second;
    }
    return n;
}

// Holds each dialog of the end open for ten minutes while the clock runs on. Ed keeps ticking
// meanwhile, yet there may be only one name prompt, one question and one saved entry.
TEST(PlayOn, DialogsHeldOpenForTenMinutesLeaveTheBoardMovingAndTheEndRunsOnce) {
    Harness h;
    h.dialogs.names.push_back(u"じろう");
    h.dialogs.answers.push_back(board::AnswerNo);
    std::vector<BehindTheDialog> behind;
    bool holding = false;  // a dialog opened behind the one held is answered at once
    // holdOpen advances the clock from inside this hook, so the hook can be entered again;
    // `holding` keeps such a nested call from starting another ten minutes. Once the window is
    // closed there is no board left to watch.
    h.dialogs.whileOpen = [&](const ShownDialog&) {
        if (h.window.isOpen() && !holding) {
            holding = true;
            BehindTheDialog b;
            holdOpen(h, b);
            behind.push_back(std::move(b));
            holding = false;
        }
    };
    scoreBeforeTheEnd(h, u"12");
    Form& form = h.form();
    const std::vector<std::vector<const Timer*>> actors = {
        {&form.T01, &form.T02, &form.T03},
        {&form.T11, &form.T12, &form.T13},
        {&form.T21, &form.T22, &form.T23},
        {&form.T31, &form.T32, &form.T33},
        {&form.T41, &form.T42},
        {&form.T51, &form.T52},
    };
    bool ended = false;
    h.window.host().onClosedForGood = [&] { ended = true; };

    h.advanceTo(kGameLength);

    ASSERT_FALSE(behind.empty());
    for (std::size_t d = 0; d < behind.size(); ++d) {
        SCOPED_TRACE(testing::Message() << "dialog " << d);
        const BehindTheDialog& b = behind[d];
        // Ed's ticks in ten minutes: as many as whole rounds fit, one more
        // when they do not fit exactly and the phase allows it.
        EXPECT_GE(chainTicks(b, {&form.Ed}), kHeld / kGameLength);
        // The division rounded up. If the round's length divides ten minutes exactly, both bounds
        // are the same and the count must match it.
        EXPECT_LE(chainTicks(b, {&form.Ed}), (kHeld + kGameLength - 1) / kGameLength);
        EXPECT_EQ(chainTicks(b, {&form.Ca}), 0);
        // Ten minutes of blinks, and the one due together with Ed's first tick.
        EXPECT_GE(chainTicks(b, {&form.Tenmetu}), 3000);
        // 3,000 blinks in 600,000 ms is one every 200 ms, so sampling every 100 ms catches both
        // colours.
        EXPECT_LE(chainTicks(b, {&form.Tenmetu}), 3001);
        EXPECT_EQ(b.timeColours, (std::set<board::Color>{kMagenta, kRed}));
        for (std::size_t a = 0; a < actors.size(); ++a) {
            // The timers of one actor are summed, so it is enough that one of them ticked.
            EXPECT_GT(chainTicks(b, actors[a]), 0) << "actor " << a;
        }
        EXPECT_GT(b.pieceStates.size(), 7u) << "the pieces never moved";
        EXPECT_TRUE(b.boardUnchanged);
    }
    // Ed ticked again behind the dialogs, but those ticks must not start a second end with its own
    // prompt and question.
    EXPECT_EQ(questionsAsked(h), 1);
    EXPECT_EQ(std::count_if(h.dialogs.shown.begin(), h.dialogs.shown.end(),
                            [](const ShownDialog& d) { return d.kind == ShownDialog::Input; }),
              1);
    ranking::RankingTable fromFile;
    ranking::LoadRanking(fromFile, h.files);
    EXPECT_EQ(entriesNamed(fromFile, u"じろう"), 1);
    EXPECT_TRUE(ended);
}

enum class Interruption { CloseFromTheFrame, Rebuild };

// `kind` and `buttons` pick the dialog to interrupt, and `what` says how its window goes.
struct InterruptCase {
    const char* name;
    ShownDialog::Kind kind;
    board::MessageButtons buttons;  // of a message
    Interruption what;
};

// The player closes the window from its frame (or something rebuilds it)
// while one of the end's dialogs is open: the end stops without saving.
TEST(PlayOn, EndStopsWithoutSavingWhenItsWindowGoesDuringADialog) {
    using board::MessageButtons;
    // Ok and YesNo tell the table from the question, which are both messages. For the name prompt
    // the buttons are not compared, but Ok there still marks a case that stops before the
    // question.
    const InterruptCase cases[] = {
        {"closed at the name prompt", ShownDialog::Input, MessageButtons::Ok,
         Interruption::CloseFromTheFrame},
        {"closed at the table", ShownDialog::Message, MessageButtons::Ok,
         Interruption::CloseFromTheFrame},
        {"closed at the question", ShownDialog::Message, MessageButtons::YesNo,
         Interruption::CloseFromTheFrame},
        {"rebuilt at the name prompt", ShownDialog::Input, MessageButtons::Ok,
         Interruption::Rebuild},
        {"rebuilt at the question", ShownDialog::Message, MessageButtons::YesNo,
         Interruption::Rebuild},
    };
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.dialogs.names.push_back(u"さぶろう");
        // Yes is queued in every case, so a missing save or second rebuild comes from the
        // interruption and not from the answer.
        h.dialogs.answers.push_back(board::AnswerYes);
        bool interrupted = false;
        h.dialogs.whileOpen = [&](const ShownDialog& d) {
            const bool match =
                d.kind == c.kind && (d.kind == ShownDialog::Input || d.buttons == c.buttons);
            // Only the first matching dialog is interrupted. The clock moves a second before and
            // after, so timers get a chance to run behind the dialog both with the old window and
            // once it has gone.
            if (match && !interrupted) {
                interrupted = true;
                h.advance(1000);
                if (c.what == Interruption::CloseFromTheFrame) {
                    h.window.close();
                } else {
                    // Showing a window that is already open rebuilds it: the generation goes up by
                    // one.
                    h.window.show();
                }
                h.advance(1000);
            }
        };
        int ended = 0;
        h.window.host().onClosedForGood = [&] { ++ended; };
        scoreBeforeTheEnd(h, u"12");
        const std::uint64_t generation = h.window.host().generation();
        h.advanceTo(kGameLength);
        // Two more round lengths give anything left of the interrupted end time to show itself.
        h.advance(2 * kGameLength);

        ASSERT_TRUE(interrupted);
        // An empty string stands for a missing file.
        EXPECT_TRUE(rankingBytes(h).empty()) << "nothing may be saved";
        // Interrupted at the name prompt or the table, the end must not go on to ask the question.
        if (c.buttons != MessageButtons::YesNo) {
            EXPECT_EQ(questionsAsked(h), 0);
        }
        if (c.what == Interruption::CloseFromTheFrame) {
            EXPECT_EQ(ended, 1);
            EXPECT_FALSE(h.window.isOpen());
        } else {
            // A rebuild is not the end of the program. The new board waits for Start, and
            // generation + 1 shows that the queued Yes did not rebuild it once more.
            EXPECT_EQ(ended, 0);
            ASSERT_TRUE(h.window.isOpen());
            EXPECT_EQ(h.window.host().generation(), generation + 1);
            EXPECT_TRUE(h.form().Start.enabled());
            EXPECT_EQ(h.form().Time.text(), firstTime());
        }
    }
}

}  // namespace
}  // namespace game_test
