// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_end.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/conversions.h"
#include "board/layout.h"
#include "game/game_window.h"
#include "game/tips.h"
#include "ranking/ranking.h"

namespace game {
namespace {

using board::layout::kTokuEndBanner;
using board::layout::kTokuNetScore;
using board::layout::kTokuTip;

constexpr double kSuccessScore = 35;
constexpr board::Color kSuccessColor = 0xFFFF80;  // light cyan

// The end of one game in one form. Ed stays enabled while the end's dialogs
// are open, and they may stay open longer than its interval: a later tick of
// Ed finds the end already begun and leaves it alone, so the score is entered
// once. A new form gets a new GameEnd, so every game ends once.
class GameEnd {
  public:
    explicit GameEnd(GameWindow& window) : window_(window) {}

    // The Timer event of Ed.
    void edTimer() {
        if (begun_) {
            return;
        }
        begun_ = true;
        const std::uint64_t generation = window_.host().generation();
        const std::u16string title = window_.form().caption();
        showTheEnd(window_.form());
        askAndSave(generation, title);
    }

  private:
    // The score is taken, the board stops taking clicks and the clock stops;
    // the banner and the tip appear together, before the first dialog.
    void showTheEnd(board::Form& form) {
        window_.settings.FinalScore =
            board::roundTo16(board::numberOf(form.Toku[kTokuNetScore].caption()));
        for (int i = 0; i < form.Gas.size(); ++i) {
            form.Gas[i].setEnabled(false);
        }
        form.Ca.setEnabled(false);
        form.Time.setText(u"0");
        if (board::numberOf(form.Toku[kTokuNetScore].caption()) >= kSuccessScore) {
            form.Toku[kTokuEndBanner].setCaption(std::u16string(kSuccessBanner));
            form.Toku[kTokuEndBanner].setForeColor(kSuccessColor);
        }
        form.Toku[kTokuEndBanner].setVisible(true);
        form.Toku[kTokuTip].setVisible(true);
        form.Toku[kTokuTip].setCaption(std::u16string(tip(window_.randomChoice(kTipCount))));
    }

    // Every dialog lets other events run, the closing of the window from its
    // frame included; the end stops as soon as its form is gone.
    void askAndSave(std::uint64_t generation, const std::u16string& title) {
        // The table as read at Load: the save places this game's entry into
        // the file as it is then, which other copies of the game may have
        // changed meanwhile.
        ranking::GameResult result{window_.ranking, std::nullopt};
        result.entry = ranking::EnterRanking(window_.ranking, window_.settings.FinalScore,
                                             window_.dialogs(), title);
        if (!stillShown(generation)) {
            return;
        }
        const int answer =
            window_.dialogs().message(u"ゲームを続けますか？", board::MessageButtons::YesNo, title);
        if (!stillShown(generation)) {
            return;
        }
        {
            // A save may wait for another copy's lock with the window's
            // events running: the board takes no clicks meanwhile, as behind
            // a dialog.
            const board::FormHost::ModalScope saving(window_.host());
            ranking::SaveRanking(window_.ranking, result, window_.rankingFiles(), window_.dialogs(),
                                 title);
        }
        if (!stillShown(generation)) {
            return;
        }
        if (answer == board::AnswerYes) {
            window_.settings.FinalScore = 0;
            window_.show();  // Load reads back the file just written
        } else {
            window_.close();  // not shown again: the program ends
        }
    }

    bool stillShown(std::uint64_t generation) {
        return window_.isOpen() && window_.host().generation() == generation;
    }

    GameWindow& window_;
    bool begun_ = false;
};

}  // namespace

std::vector<board::LaterCaption> captionsOfTheEnd(const board::Form& form) {
    const board::Label& banner = form.Toku[kTokuEndBanner];
    const board::Label& tipLabel = form.Toku[kTokuTip];
    // The banner's own caption, or success in its own colour.
    std::vector<board::LaterCaption> later{
        {&banner, banner.caption(), banner.foreColor()},
        {&banner, std::u16string(kSuccessBanner), kSuccessColor}};
    for (int k = 0; k < kTipCount; ++k) {
        later.push_back({&tipLabel, std::u16string(tip(k)), tipLabel.foreColor()});
    }
    return later;
}

void attachGameEnd(game::GameWindow& window) {
    auto end = std::make_shared<GameEnd>(window);
    window.form().Ed.onTimer = [end] {
        // Holds the end alive for the whole handler, dialogs included.
        const std::shared_ptr<GameEnd> running = end;
        running->edTimer();
    };
}

}  // namespace game
