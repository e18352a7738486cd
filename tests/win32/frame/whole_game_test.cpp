// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/conversions.h"
#include "board/layout.h"
#include "support/scripted_player.h"
#include "support/win32/board_game.h"
#include "support/win32/owned_dialog.h"
#include "support/win32/window_place.h"
#include "win32/frame/pixels.h"
#include "win32/wide.h"

// Whole games in the real Win32 window under Wine: the real buttons pressed,
// real clicks on the board, the end's real dialogs answered through their
// controls, and the bytes of RankingData.dat checked. Time is virtual: each
// turn of the message loop (the game's or a dialog's) moves it on to the
// tick the window's alarm asked for, so a minute of play takes a moment and
// the ticks behind the dialogs come through the dialogs' own loops.
namespace window_test {
namespace {

using board::layout::kTokuNetScore;
using board::layout::kTokuPenalties;
using Ms = board::Clock::Ms;

// The time box's first text: the round's length in whole seconds.
const std::wstring kRoundText = win32::wide(board::textOf(board::layout::kRoundSeconds));
const std::wstring kTitle = L"二酸化炭素";
const std::wstring kQuestion = L"ゲームを続けますか？";
// たろう in code page 932.
const std::string kTarouBytes = "\x82\xBD\x82\xEB\x82\xA4";

std::string record(int score, const std::string& name) {
    return std::to_string(score) + ",\"" + name + "\"\r\n";
}

std::string emptyRecords(int count) {
    std::string records;
    for (int i = 0; i < count; ++i) {
        records += record(0, {});
    }
    return records;
}

// A pixel of the board's client area at a point in twips (scale 1).
POINT pixelOf(board::PointF twips) {
    return {static_cast<LONG>(twips.x / board::layout::kTwipsPerPixel),
            static_cast<LONG>(twips.y / board::layout::kTwipsPerPixel)};
}

struct SeenDialog {
    std::wstring title;
    std::wstring text;
    bool prompt = false;
    bool yesNo = false;
    bool cancel = false;
    std::wstring buttons;   // their texts, each followed by "|"
    int missingGlyphs = 0;  // characters of the text and the buttons the font lacks
    std::wstring face;      // the text's, as drawn
    bool boardEnabled = true;
    Ms openedAt = 0;
    std::uint64_t ticksAtOpen = 0;
    std::uint64_t ticksAtAnswer = 0;
    std::u16string netAtOpen, netAtAnswer;
    std::uint64_t generationAtOpen = 0, generationAtAnswer = 0;
    std::u16string timeAtOpen, timeAtAnswer;
    std::wstring timeBoxAtAnswer;
};

struct OpeningBoard {
    std::wstring caption;
    std::wstring timeShown;
    bool timeFocused = false;
    bool startEnabled = false;
    std::wstring start, reset, home;
    RECT frame{}, client{};
};

// Plays one game the way a player does: waits a moment, presses "Start"
// with Space, clicks the top piece resting behind the Earth, then clicks
// every carbon dioxide piece that shows outside the disc, at most one every
// 400 ms, and answers the end's dialogs: the name, OK, and the question.
class Player {
  public:
    Player(BoardGame& game, std::wstring name, int answer)
        : game_(game), name_(std::move(name)), answer_(answer) {}

    bool pass();

    OpeningBoard opening;
    Ms startedAt = -1;
    int hits = 0;
    int penalties = 0;
    bool coveredMarkShown = false;  // the model's mark of the covered piece
    COLORREF coveredMarkPixel = 0;  // the screen at the crossing of its lines
    std::u16string penaltiesAfterCovered;
    std::vector<SeenDialog> dialogs;
    bool startDisabledAfterPress = false;

  private:
    enum class Phase { Opening, Started, CoveredClicked, Playing };

    bool atDialog(HWND dialog);
    void clickCarbonDioxide();

    BoardGame& game_;
    std::wstring name_;
    int answer_;
    Phase phase_ = Phase::Opening;
    Ms nextClickAt_ = 0;
    HWND answered_ = nullptr;
    std::wstring answeredText_;
    int openingPasses_ = 0;
};

bool Player::pass() {
    const HWND board = game_.handle();
    UpdateWindow(board);
    if (const HWND dialog = openDialog(board)) {
        return atDialog(dialog);
    }
    board::Form& form = game_.form();
    switch (phase_) {
        case Phase::Opening:
            if (openingPasses_++ == 0) {
                opening.caption = windowText(board);
                opening.timeShown = windowText(game_.frame->controls().time());
                opening.timeFocused = GetFocus() == game_.frame->controls().time();
                const HWND start = game_.frame->controls().button(win32::BoardControls::kStartId);
                opening.startEnabled = IsWindowEnabled(start) != FALSE;
                opening.start = windowText(start);
                opening.reset =
                    windowText(game_.frame->controls().button(win32::BoardControls::kResetId));
                opening.home =
                    windowText(game_.frame->controls().button(win32::BoardControls::kHomeId));
                GetWindowRect(board, &opening.frame);
                GetClientRect(board, &opening.client);
                return true;
            }
            if (openingPasses_ < 50) {
                return true;  // the player looks at the board for half a second
            }
            {
                // Tab from the time box to "Start", and Space presses it.
                const HWND time = game_.frame->controls().time();
                key(time, VK_TAB);
                const HWND start = game_.frame->controls().button(win32::BoardControls::kStartId);
                PostMessageW(start, WM_KEYDOWN, VK_SPACE, 1);
                PostMessageW(start, WM_KEYUP, VK_SPACE, 0xC0000001);
            }
            game_.holdTime = true;
            phase_ = Phase::Started;
            return true;
        case Phase::Started: {
            startDisabledAfterPress = !form.Start.enabled();
            if (form.Start.enabled()) {
                return false;  // Space did not press it
            }
            startedAt = game_.now();
            // The top piece rests wholly behind the Earth at first.
            clickAt(board, pixelOf(form.Gas[0].rect().center()));
            if (form.Gas[0].tag() == u"1") {
                ++penalties;
            } else {
                ++hits;
            }
            game_.holdTime = true;
            phase_ = Phase::CoveredClicked;
            return true;
        }
        case Phase::CoveredClicked:
            coveredMarkShown = form.Batu[0].visible() || form.Maru[0].visible();
            penaltiesAfterCovered = form.Toku[kTokuPenalties].caption();
            // Where the two lines of the cross meet, inside the green circle's ring.
            coveredMarkPixel = screenPixel(board, pixelOf({7260, 2370}));
            phase_ = Phase::Playing;
            nextClickAt_ = game_.now() + 400;
            return true;
        case Phase::Playing:
            if (form.Gas[0].enabled() && game_.now() >= nextClickAt_) {
                clickCarbonDioxide();
            }
            return true;
    }
    return true;
}

// A carbon dioxide piece that shows, where the player sees it: a click that
// reaches it and not the disc's caption.
void Player::clickCarbonDioxide() {
    board::Form& form = game_.form();
    std::vector<int> carbon;
    for (const int piece : testing_support::piecesOut(form, testing_support::Aim::CarbonOnly)) {
        if (form.Gas[piece].tag() == u"0") {
            carbon.push_back(piece);
        }
    }
    const scene::DeviceGeometry& geometry = game_.frame->geometry();
    if (const std::optional<int> piece = testing_support::firstReachable(form, carbon, geometry);
        piece && clickPiece(game_.handle(), form, *piece, geometry)) {
        ++hits;
        nextClickAt_ = game_.now() + 400;
        game_.holdTime = true;
    }
}

bool Player::atDialog(HWND dialog) {
    const std::wstring text = dialogText(dialog);
    if (text.empty()) {
        return true;  // a dialog without its text: not one of the end's
    }
    if (dialog == answered_ && text == answeredText_) {
        return true;  // the answer is on its way
    }
    if (dialogs.empty() || dialogs.back().text != text || answered_ == nullptr) {
        if (answered_ != nullptr || dialogs.empty() || dialogs.back().text != text) {
            SeenDialog seen;
            seen.title = windowText(dialog);
            seen.text = text;
            seen.prompt = GetDlgItem(dialog, win32::NamePrompt::kEditId) != nullptr;
            seen.yesNo = GetDlgItem(dialog, IDYES) != nullptr;
            seen.cancel = GetDlgItem(dialog, IDCANCEL) != nullptr;
            for (const int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
                if (const HWND button = GetDlgItem(dialog, id)) {
                    seen.buttons += windowText(button) + L"|";
                    seen.missingGlyphs += owned_dialog::missingGlyphs(button, windowText(button));
                }
            }
            const int textId =
                seen.prompt ? win32::NamePrompt::kPromptId : win32::MessageDialog::kTextId;
            seen.missingGlyphs += owned_dialog::missingGlyphs(GetDlgItem(dialog, textId), text);
            seen.face = owned_dialog::drawnFace(GetDlgItem(dialog, textId));
            seen.boardEnabled = IsWindowEnabled(game_.handle()) != FALSE;
            seen.openedAt = game_.now();
            seen.ticksAtOpen = game_.clock.ticksFired();
            seen.netAtOpen = game_.form().Toku[kTokuNetScore].caption();
            dialogs.push_back(seen);
            answered_ = nullptr;
            // Behind the dialog the board takes nothing: not a click on the
            // disc, not "Reset", not a key typed into the time box.
            dialogs.back().generationAtOpen = game_.window.host().generation();
            dialogs.back().timeAtOpen = game_.form().Time.text();
            clickAt(game_.handle(), pixelOf(game_.form().Gas[0].rect().center()));
            PostMessageW(game_.frame->controls().button(win32::BoardControls::kResetId), BM_CLICK,
                         0, 0);
            type(game_.frame->controls().time(), L"7");
        }
    }
    SeenDialog& seen = dialogs.back();
    // The first dialog stays open for a second of the game's time, the others
    // for a fifth: the board goes on behind them.
    const Ms hold = dialogs.size() == 1 ? 1000 : 200;
    if (game_.now() - seen.openedAt < hold) {
        return true;
    }
    seen.ticksAtAnswer = game_.clock.ticksFired();
    seen.netAtAnswer = game_.form().Toku[kTokuNetScore].caption();
    seen.generationAtAnswer = game_.window.host().generation();
    seen.timeAtAnswer = game_.form().Time.text();
    seen.timeBoxAtAnswer = windowText(game_.frame->controls().time());
    answerDialog(dialog, {win32::utf16(name_), answer_});
    answered_ = dialog;
    answeredText_ = text;
    game_.holdTime = true;
    return true;
}

TEST(WholeGame, PlayedThroughTheWindowItsControlsAndItsDialogsSavesTheRankingFile) {
    BoardGame game;
    Player player(game, L"たろう", IDNO);
    Ms endedAt = -1;
    game.clock.onTick = [&](const board::Timer& timer, Ms due) {
        if (game.window.isOpen() && &timer == &game.form().Ed && endedAt < 0) {
            endedAt = due;
        }
    };
    ASSERT_TRUE(game.play([&] { return player.pass(); }));

    // The window as it opened.
    const OpeningBoard& opening = player.opening;
    EXPECT_EQ(opening.caption, kTitle);
    EXPECT_EQ(opening.client.right, 924);
    EXPECT_EQ(opening.client.bottom, 645);
    EXPECT_EQ(opening.timeShown, kRoundText);
    EXPECT_TRUE(opening.timeFocused);
    EXPECT_TRUE(opening.startEnabled);
    EXPECT_EQ(opening.start, L"Start");
    EXPECT_EQ(opening.reset, L"Reset");
    EXPECT_EQ(opening.home, L"HP");
    EXPECT_TRUE(centredInItsWorkArea(game.handle(), opening.frame));

    // Space pressed "Start"; the click on the piece behind the disc reached it.
    EXPECT_TRUE(player.startDisabledAfterPress);
    EXPECT_TRUE(player.coveredMarkShown);
    EXPECT_EQ(player.penaltiesAfterCovered, u"1");  // the top piece starts as "O 2"
    EXPECT_EQ(player.coveredMarkPixel, RGB(255, 0, 0)) << std::hex << player.coveredMarkPixel;
    EXPECT_GT(player.hits, 3);

    // The end's dialogs, in order, each titled with the window's caption and
    // modal to it, with the game's time running on behind each.
    ASSERT_EQ(player.dialogs.size(), 3u);
    const SeenDialog& prompt = player.dialogs[0];
    const SeenDialog& table = player.dialogs[1];
    const SeenDialog& question = player.dialogs[2];
    EXPECT_TRUE(prompt.prompt);
    EXPECT_EQ(prompt.buttons, L"OK|キャンセル|");
    EXPECT_EQ(table.buttons, L"OK|");
    EXPECT_EQ(question.buttons, L"はい(&Y)|いいえ(&N)|");
    EXPECT_EQ(prompt.text, L"第 1 位です。\r\n名前を入力してください。");
    EXPECT_EQ(endedAt, player.startedAt + board::layout::kRoundMs);
    EXPECT_GE(prompt.openedAt, endedAt);
    EXPECT_LT(prompt.openedAt, endedAt + 100);
    EXPECT_FALSE(table.prompt);
    EXPECT_FALSE(table.yesNo);
    EXPECT_NE(table.text.find(L"たろう"), std::wstring::npos) << table.text.size();
    EXPECT_TRUE(question.yesNo);
    EXPECT_FALSE(question.cancel);
    EXPECT_EQ(question.text, kQuestion);
    for (const SeenDialog& seen : player.dialogs) {
        EXPECT_EQ(seen.title, kTitle);
        EXPECT_EQ(seen.missingGlyphs, 0) << "shown as empty boxes";
        EXPECT_TRUE(owned_dialog::isJapaneseUiFace(seen.face)) << testing::PrintToString(seen.face);
        EXPECT_FALSE(seen.boardEnabled);
        EXPECT_GT(seen.ticksAtAnswer, seen.ticksAtOpen) << "no tick behind the dialog";
        EXPECT_EQ(seen.netAtAnswer, seen.netAtOpen) << "a click reached the board";
        EXPECT_EQ(seen.generationAtAnswer, seen.generationAtOpen) << "Reset was pressed";
        EXPECT_EQ(seen.timeAtAnswer, seen.timeAtOpen) << "the time box took a key";
        EXPECT_EQ(seen.timeBoxAtAnswer, L"0");
    }
    EXPECT_GE(prompt.ticksAtAnswer - prompt.ticksAtOpen, 5u);

    const int net = player.hits - player.penalties;
    EXPECT_EQ(game.rankingBytes(), record(net, kTarouBytes) + emptyRecords(9));
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// Yes to the question shows the window anew: centred again, the round's
// seconds in the time box with the focus, "Start" enabled, the ranking read back from the
// file just saved; the second game's entry is placed by its score.
TEST(WholeGame, PlayingOnShowsTheWindowAnewAndTheSecondGameIsRankedWithTheFirst) {
    BoardGame game;
    std::vector<std::unique_ptr<Player>> players;
    players.push_back(std::make_unique<Player>(game, L"たろう", IDYES));
    std::uint64_t generation = game.window.host().generation();
    std::string savedBeforeSecond;
    ASSERT_TRUE(game.play([&] {
        board::FormHost& host = game.window.host();
        if (host.isOpen() && host.generation() != generation && players.size() == 1) {
            generation = host.generation();
            savedBeforeSecond = game.rankingBytes().value_or("");
            players.push_back(std::make_unique<Player>(game, L"はなこ", IDNO));
        }
        return players.back()->pass();
    }));
    ASSERT_EQ(players.size(), 2u);
    const Player& first = *players[0];
    const Player& second = *players[1];
    const int net1 = first.hits - first.penalties;
    const int net2 = second.hits - second.penalties;
    EXPECT_EQ(savedBeforeSecond, record(net1, kTarouBytes) + emptyRecords(9));

    const OpeningBoard& opening = second.opening;
    EXPECT_EQ(opening.timeShown, kRoundText);
    EXPECT_TRUE(opening.timeFocused);
    EXPECT_TRUE(opening.startEnabled);
    EXPECT_TRUE(centredInItsWorkArea(game.handle(), opening.frame));
    EXPECT_TRUE(second.coveredMarkShown);

    ASSERT_EQ(second.dialogs.size(), 3u);
    const int place = net2 >= net1 ? 1 : 2;
    EXPECT_EQ(second.dialogs[0].text,
              L"第 " + std::to_wstring(place) + L" 位です。\r\n名前を入力してください。");
    const std::string hanakoBytes = "\x82\xCD\x82\xC8\x82\xB1";
    const std::string ranked = place == 1 ? record(net2, hanakoBytes) + record(net1, kTarouBytes)
                                          : record(net1, kTarouBytes) + record(net2, hanakoBytes);
    EXPECT_EQ(game.rankingBytes(), ranked + emptyRecords(8));
}

}  // namespace
}  // namespace window_test
