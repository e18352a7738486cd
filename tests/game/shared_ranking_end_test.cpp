// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "game_steps.h"
#include "ranking/ranking_file.h"
#include "support/temporary_folder.h"

// The end of a game while other copies of the game share its ranking file.
namespace game_test {
namespace {

// Another copy's save: its entry of 50 points and nine empty slots.
std::string otherCopysFile() {
    std::string bytes = "50,\"other\"\r\n";
    for (int slot = 2; slot <= 10; ++slot) {
        bytes += "0,\"\"\r\n";
    }
    return bytes;
}

Ms playToTheEndWithScore(Harness& h, const std::u16string& score) {
    h.pressStart();
    h.advanceTo(kGameLength - 500);
    h.form().Toku[board::layout::kTokuNetScore].setCaption(score);
    return kGameLength;
}

// Another copy saved its entry while this game ran: the ranking dialog
// shows the table this game read, with its own entry, and the file keeps
// both entries; the next game reads both.
TEST(SharedRankingEnd, KeepsTheEntryAnotherCopySavedDuringTheGame) {
    Harness h;
    h.dialogs.names.push_back(u"たろう");
    h.dialogs.answers.push_back(board::AnswerYes);
    const Ms end = playToTheEndWithScore(h, u"20");
    ASSERT_TRUE(testing_support::writeBytes(h.rankingPath(), otherCopysFile()));

    h.advanceTo(end);

    ASSERT_GE(h.dialogs.shown.size(), 3u);
    const std::u16string& table = h.dialogs.shown[1].text;
    EXPECT_NE(table.find(u" 1 位        20    たろう"), std::u16string::npos);
    EXPECT_EQ(table.find(u"other"), std::u16string::npos);
    EXPECT_EQ(rankingBytes(h).substr(0, 25), "50,\"other\"\r\n20,\"\x82\xBD\x82\xEB\x82\xA4\"\r\n");
    EXPECT_EQ(h.window.ranking.RankName[1], u"other");
    EXPECT_EQ(h.window.ranking.RankName[2], u"たろう");
}

// While the save waits for another copy's lock, the board goes on ticking
// behind it and takes no click, as behind a dialog; the save then goes
// through, and the game plays on.
TEST(SharedRankingEnd, WhileTheSaveWaitsForTheLockTheBoardTicksAndTakesNoClick) {
    if (!testing_support::kRealLocks) {
        GTEST_SKIP() << "emscripten's file system never says another holds a lock";
    }
    Harness h;
    h.dialogs.names.push_back(u"たろう");
    h.dialogs.answers.push_back(board::AnswerYes);
    const Ms end = playToTheEndWithScore(h, u"20");
    board::LockTry other =
        h.desktop.tryLock(ranking::DesktopRanking::lockPathFor(h.storage.path()));
    ASSERT_NE(other.lock, nullptr);

    Ms waitStarted = -1;
    std::uint64_t ticksBefore = 0;
    std::uint64_t generation = 0;
    int windowsShownDuringTheWait = 0;
    const auto letTicksRun = h.waiting.whileWaiting;
    h.waiting.whileWaiting = [&](double ms) {
        if (waitStarted < 0) {
            waitStarted = h.now();
            ticksBefore = h.clock.ticksFired();
            generation = h.window.host().generation();
        }
        letTicksRun(ms);
        h.clickButton(&board::Form::Reset);
        windowsShownDuringTheWait += static_cast<int>(h.window.host().generation() - generation);
        generation = h.window.host().generation();
        if (h.now() - waitStarted >= 400) {
            other.lock.reset();
        }
    };

    h.advanceTo(end);

    ASSERT_GE(waitStarted, end);
    EXPECT_EQ(h.waiting.waitedMs, 400);
    EXPECT_GT(h.clock.ticksFired(), ticksBefore + 10) << "the blink and the actors ticked on";
    EXPECT_EQ(windowsShownDuringTheWait, 0) << "Reset was taken behind the save";
    EXPECT_EQ(h.window.host().generation(), generation + 1) << "the next game's window";
    EXPECT_EQ(h.log.str(), "");
    EXPECT_EQ(h.window.ranking.RankName[1], u"たろう");
    EXPECT_TRUE(h.window.isOpen());
}

}  // namespace
}  // namespace game_test
