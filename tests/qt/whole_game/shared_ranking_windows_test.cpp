// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "board/layout.h"
#include "support/qt/real_game.h"
#include "support/qt/scripted_player.h"

// Two copies of the game in one folder, each its real window with its real
// dialogs, ending their games together.
namespace whole_game_test {
namespace {

// Runs a game's ticks up to, not including, `end`.
void playUntil(RealGame& game, board::Clock::Ms end) {
    while (game.clock.nextDue() >= 0 && game.clock.nextDue() < end) {
        game.wakeAtNextTick();
    }
}

// The first copy's end opens its name prompt; while it is open the second
// copy's game ends too (a few milliseconds later), its player enters a name
// and plays on, and its save goes first; then the first player enters a
// name. Each window read the empty file at its start: both names are kept,
// each with its score.
TEST(SharedRankingWindows, TwoWindowsInOneFolderEndingTogetherKeepBothNames) {
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    RealGame first(shared.path());
    RealGame second(shared.path());
    board::Clock::Ms ends[2];
    RealGame* games[2] = {&first, &second};
    const char16_t* const scores[2] = {u"20", u"30"};
    for (int i = 0; i < 2; ++i) {
        testing_support::pressButton(games[i]->frame().board(), &board::Form::Start);
        ends[i] = games[i]->clock.now() + board::layout::kRoundMs;
        playUntil(*games[i], ends[i] - 1000);
        games[i]->form().Toku[board::layout::kTokuNetScore].setCaption(scores[i]);
        playUntil(*games[i], ends[i]);
    }

    QWidget* firstPrompt = nullptr;
    bool secondRunning = false;
    bool secondDone = false;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            return;
        }
        if (firstPrompt == nullptr) {
            // The first end's prompt: the second game ends behind it.
            firstPrompt = dialog;
            QTimer::singleShot(0, [&] {
                secondRunning = true;
                while (second.window.isOpen() && second.clock.now() < ends[1]) {
                    second.wakeAtNextTick();
                }
                secondRunning = false;
                secondDone = true;
            });
        } else if (secondRunning && dialog != firstPrompt) {
            testing_support::answerDialog(*dialog, {u"にばん", board::AnswerYes});
        } else if (secondDone) {
            testing_support::answerDialog(*dialog, {u"いちばん", board::AnswerYes});
        }
    });
    player.start(1);
    while (first.window.isOpen() && first.clock.now() < ends[0]) {
        first.wakeAtNextTick();
    }
    player.stop();

    ASSERT_TRUE(secondDone);
    ASSERT_NE(firstPrompt, nullptr);
    QByteArray expected =
        "30,\"\x82\xC9\x82\xCE\x82\xF1\"\r\n20,\"\x82\xA2\x82\xBF\x82\xCE\x82\xF1\"\r\n";
    for (int slot = 3; slot <= 10; ++slot) {
        expected += "0,\"\"\r\n";
    }
    EXPECT_EQ(first.rankingBytes().toHex().toStdString(), expected.toHex().toStdString());
    // Each plays on in a window that read both names back.
    for (RealGame* game : games) {
        EXPECT_TRUE(game->window.isOpen());
    }
    EXPECT_EQ(first.window.ranking.RankName[1], u"にばん");
    EXPECT_EQ(first.window.ranking.RankName[2], u"いちばん");
}

}  // namespace
}  // namespace whole_game_test
