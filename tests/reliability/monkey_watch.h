// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/form.h"
#include "monkey_saves.h"
#include "ranking/ranking.h"
#include "support/harness.h"

// The rules every moment of every game keeps, checked from outside the game
// by looking at the harness: the score board adds up, the Earth has its
// band's colour, each actor runs one timer at a time, the end runs once per
// form, every save reads back whole, and the program ends only through "No".
namespace reliability_test {

using testing_support::Harness;
using testing_support::ShownDialog;

// The dialogs of the end of a game, in the order they come.
enum class EndDialog { NamePrompt, OutsideTopTen, Table, Question };

class Watch {
  public:
    explicit Watch(Harness& h);

    // Around each event of the monkey outside a dialog. `pressed` is the
    // button the event clicks, by its box or directly, or null.
    void beforeEvent(board::Button board::Form::*pressed);
    Finding afterEvent();
    // Before every tick of the clock: the actors' timers.
    Finding beforeTick();
    // While a dialog is open, after each stretch of time it stays open.
    Finding duringDialog();
    // A dialog has just opened.
    Finding dialogOpened(const ShownDialog& dialog);
    // The continue question gets this answer; the table as it is now is
    // the one the save must write.
    Finding questionAnswered(int answer);

    std::uint64_t savesChecked() const { return savesChecked_; }

  private:
    struct Save {
        std::uint64_t generation;
        bool playOn;
        TopTen entries;  // as the file must give them back
    };

    Finding board();
    Finding seeNewForm();
    Finding scoreBoard(board::Form& form);
    Finding timers(board::Form& form);
    Finding pieceKinds(board::Form& form);
    Finding endedBoard(board::Form& form);
    Finding theEndBegins(board::Form& form);
    Finding eventEffects();
    Finding savedFile();
    std::string fileBytes() const;

    Harness& h_;

    // The event in progress.
    board::Button board::Form::*pressed_ = nullptr;
    board::Clock::Ms eventStart_ = 0;
    std::uint64_t generationBefore_ = 0;
    bool startEnabledBefore_ = false;
    std::size_t opensBefore_ = 0;
    std::string fileBefore_;

    // The form on screen.
    std::uint64_t generation_ = 0;
    std::optional<board::Clock::Ms> startedAt_;
    std::map<std::uint64_t, std::vector<EndDialog>> endDialogs_;
    std::array<std::u16string, 3> scoresAtEnd_;

    std::optional<Save> save_;
    bool endedByNo_ = false;
    std::uint64_t savesChecked_ = 0;
    SavedRanking saved_{h_.codePage};
};

}  // namespace reliability_test
