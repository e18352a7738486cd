// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "board/layout.h"
#include "game/tips.h"
#include "qt/board_values.h"
#include "support/qt/whole_game_player.h"

// Whole games in the real Qt window, offscreen: real mouse clicks on
// "Start" and on the pieces as they come out, the real end dialogs typed
// into and answered, and the bytes of RankingData.dat checked. Time is the
// driver's monotonic time, moved on by the test from tick to tick, so a
// minute of play takes a moment.
namespace whole_game_test {
namespace {

using Ms = board::Clock::Ms;

constexpr Ms kGameLength = board::layout::kRoundMs;
constexpr board::Color kDarkRed = 0x0000C0;
constexpr board::Color kLightOrange = 0x80C0FF;
constexpr board::Color kLightCyan = 0xFFFF80;
const QString kTitle = QStringLiteral(u"二酸化炭素");
const QString kKerubora = QStringLiteral(u"ケルボラ");
const QString kHanako = QStringLiteral(u"はなこ");
// The same names in code page 932.
const QByteArray kKeruboraBytes("\x83\x50\x83\x8B\x83\x7B\x83\x89");
const QByteArray kHanakoBytes("\x82\xCD\x82\xC8\x82\xB1");

// One line of RankingData.dat: the score, a comma, the quoted name, CR LF.
QByteArray record(int score, const QByteArray& name) {
    return QByteArray::number(score) + ",\"" + name + "\"\r\n";
}

QByteArray emptyRecords(int count) {
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        records += record(0, {});
    }
    return records;
}

// The line of the ranking table that shows a place, for a score of 0 or more.
QString tableLine(int place, int score, const QString& name) {
    return QStringLiteral(" %1 位    ").arg(place) + QString::number(score).rightJustified(6) +
           QStringLiteral("    ") + name + QStringLiteral("\r\n");
}

QString namePrompt(int place) {
    return QStringLiteral(u"第 %1 位です。\r\n名前を入力してください。").arg(place);
}

bool isTip(const QString& text) {
    for (int k = 0; k < game::kTipCount; ++k) {
        if (text == qt::qtText(std::u16string(game::tip(k)))) {
            return true;
        }
    }
    return false;
}

int netScore(const GameRecord& game) {
    return game.points - game.penalties;
}

// Every game opens on the board as laid out, waiting for "Start".
void expectFreshBoard(const OpeningBoard& opening) {
    EXPECT_EQ(opening.timeShown, qt::qtText(board::layout::time().text));
    EXPECT_TRUE(opening.startEnabled);
    EXPECT_TRUE(opening.hits.isEmpty());
    EXPECT_TRUE(opening.penalties.isEmpty());
    EXPECT_TRUE(opening.net.isEmpty());
    EXPECT_EQ(opening.earth, kDarkRed);
    EXPECT_TRUE(opening.timersOff);
    EXPECT_FALSE(opening.bannerShown);
    EXPECT_FALSE(opening.tipShown);
}

// The player clicked hits, misses and the sky, and the end took the score
// the player counted: banner, tip, time and pieces behind the first dialog.
void expectPlayedAndEnded(const GameRecord& game, const GameScript& script) {
    EXPECT_GE(game.hitClicks, 10);
    EXPECT_EQ(game.missClicks, script.oxygenClicks);
    EXPECT_EQ(game.skyClicks, script.skyClicks);
    ASSERT_FALSE(game.edTicks.empty());
    EXPECT_EQ(game.edTicks.front(), game.startedAt + kGameLength);

    const EndBoard& end = game.end;
    EXPECT_EQ(end.finalScore, netScore(game));
    const bool success = netScore(game) >= 35;
    EXPECT_EQ(end.banner, success ? QStringLiteral(u"削減成功") : QStringLiteral(u"おわり"));
    EXPECT_EQ(end.bannerColour, success ? kLightCyan : kLightOrange);
    EXPECT_TRUE(end.bannerShown);
    EXPECT_GT(end.bannerPixels, 200) << "the banner is not painted behind the dialog";
    EXPECT_TRUE(end.tipShown);
    EXPECT_TRUE(isTip(end.tip)) << end.tip.toStdString();
    EXPECT_EQ(end.timeShown, QStringLiteral("0"));
    EXPECT_FALSE(end.piecesEnabled);
}

// The end's three dialogs, in order, each titled with the window's caption.
void expectEndDialogs(const GameRecord& game, int place, const QString& name) {
    ASSERT_EQ(game.dialogs.size(), 3u);
    for (const SeenDialog& dialog : game.dialogs) {
        EXPECT_EQ(dialog.title, kTitle);
    }
    EXPECT_EQ(game.dialogs[0].kind, SeenDialog::NamePrompt);
    EXPECT_EQ(game.dialogs[0].text, namePrompt(place));
    EXPECT_EQ(game.dialogs[1].kind, SeenDialog::Message);
    EXPECT_TRUE(game.dialogs[1].text.startsWith(QStringLiteral(u"＊＊＊ランキング＊＊＊\r\n")));
    EXPECT_TRUE(game.dialogs[1].text.contains(tableLine(place, netScore(game), name)))
        << game.dialogs[1].text.toStdString();
    EXPECT_EQ(game.dialogs[2].kind, SeenDialog::Message);
    EXPECT_EQ(game.dialogs[2].text, QStringLiteral(u"ゲームを続けますか？"));
}

// The program has ended: the window is gone and nothing runs.
void expectEnded(RealGame& real) {
    EXPECT_FALSE(real.window.isOpen());
    EXPECT_FALSE(real.frame().isVisible());
    EXPECT_EQ(real.clock.nextDue(), -1);
    EXPECT_EQ(real.frame().driver().armedMs(), -1);
    EXPECT_TRUE(real.shell.opened.empty());
}

TEST(WholeGame, AGameEndingWithNoSavesTheNameInCodePage932AndEndsTheProgram) {
    RealGame real;
    // The first dialog stays open past Ed's next tick, a round later.
    const GameScript script{.oxygenClicks = 3,
                            .skyClicks = 2,
                            .holdFirstDialog = kGameLength + 1000,
                            .name = kKerubora,
                            .answer = board::AnswerNo};
    Player player(real, {script});
    ASSERT_TRUE(player.play());
    ASSERT_EQ(player.games().size(), 1u);
    const GameRecord& game = player.games()[0];

    expectFreshBoard(game.opening);
    EXPECT_TRUE(game.opening.rankingFile.isEmpty());  // no file yet
    expectPlayedAndEnded(game, script);
    ASSERT_GT(netScore(game), 0);
    expectEndDialogs(game, 1, kKerubora);

    // Behind the held dialog the board went on, took no clicks, and the end
    // did not run again at Ed's second tick.
    EXPECT_EQ(game.edTicks,
              (std::vector<Ms>{game.startedAt + kGameLength, game.startedAt + 2 * kGameLength}));
    EXPECT_GT(game.ticksInDialogs, 1000);
    EXPECT_TRUE(game.piecesMovedInDialogs);
    EXPECT_GT(game.refusedClicks, 100);

    EXPECT_EQ(real.rankingBytes(), record(netScore(game), kKeruboraBytes) + emptyRecords(9));
    expectEnded(real);
}

// A player who presses Escape by habit at the question, or closes it, keeps
// the chance to play on: only いいえ ends the program.
TEST(WholeGame, EscapeAtTheQuestionLeavesItOpenAndOnlyNoEndsTheProgram) {
    RealGame real;
    const GameScript script{
        .oxygenClicks = 1, .name = kHanako, .answer = board::AnswerNo, .escapeTheQuestion = true};
    Player player(real, {script});
    ASSERT_TRUE(player.play());
    ASSERT_EQ(player.games().size(), 1u);
    const GameRecord& game = player.games()[0];
    expectPlayedAndEnded(game, script);
    expectEndDialogs(game, 1, kHanako);
    EXPECT_TRUE(game.questionEscaped);
    EXPECT_TRUE(game.questionOpenAfterEscape);
    EXPECT_EQ(real.rankingBytes(), record(netScore(game), kHanakoBytes) + emptyRecords(9));
    expectEnded(real);
}

TEST(WholeGame, YesRebuildsTheWindowWhichPlaysASecondGameAndNoEndsIt) {
    RealGame real;
    const GameScript first{.oxygenClicks = 1, .name = kKerubora, .answer = board::AnswerYes};
    const GameScript second{.oxygenClicks = 6, .skyClicks = 1, .name = kHanako};
    Player player(real, {first, second});
    ASSERT_TRUE(player.play());
    ASSERT_EQ(player.games().size(), 2u);
    const GameRecord& one = player.games()[0];
    const GameRecord& two = player.games()[1];

    expectFreshBoard(one.opening);
    expectPlayedAndEnded(one, first);
    ASSERT_GT(netScore(one), 0);
    expectEndDialogs(one, 1, kKerubora);
    EXPECT_EQ(one.edTicks.size(), 1u);

    // Yes: saved, then the window was built anew and its Load read the file back.
    const QByteArray afterOne = record(netScore(one), kKeruboraBytes) + emptyRecords(9);
    EXPECT_EQ(two.opening.generation, one.opening.generation + 1);
    expectFreshBoard(two.opening);
    EXPECT_EQ(two.opening.rankingFile, afterOne);
    EXPECT_EQ(two.opening.firstScore, netScore(one));
    EXPECT_EQ(two.opening.firstName, kKerubora);

    // The second game in the rebuilt window, its widgets bound to the new form.
    expectPlayedAndEnded(two, second);
    ASSERT_GT(netScore(two), 0);
    // The new score is announced and placed ahead of every stored score it reaches.
    const bool ahead = netScore(two) >= netScore(one);
    expectEndDialogs(two, ahead ? 1 : 2, kHanako);
    const QByteArray oneRecord = record(netScore(one), kKeruboraBytes);
    const QByteArray twoRecord = record(netScore(two), kHanakoBytes);
    EXPECT_EQ(real.rankingBytes(),
              (ahead ? twoRecord + oneRecord : oneRecord + twoRecord) + emptyRecords(8));
    expectEnded(real);
}

}  // namespace
}  // namespace whole_game_test
