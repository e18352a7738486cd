// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "monkey_inputs.h"
#include "monkey_watch.h"
#include "support/harness.h"

// A monkey that plays whole games in virtual time: it waits, clicks anywhere
// and on the pieces that are out, presses the buttons, types into the time
// box, keeps dialogs open for up to ten minutes, clicks and types while they
// are open, answers them and gives odd names. After every event the watch
// checks the game's rules.
namespace reliability_test {

// What the monkey did, summed over sessions.
struct Tally {
    std::uint64_t sessions = 0, games = 0, endedByNo = 0, resets = 0;
    std::uint64_t events = 0, dialogs = 0, refused = 0, ticks = 0, saves = 0;
    double lowestNet = 0, highestNet = 0;
};

// What nothing but a click, typing or time can change. While a dialog is
// open, a click or typing must leave it exactly as it was.
struct Fingerprint {
    bool open = false;
    std::uint64_t generation = 0;
    std::array<std::u16string, 3> scores;
    std::u16string time, lastPiece;
    std::uint32_t piecesShown = 0, marksShown = 0;
    bool startEnabled = false;
    std::size_t homePageOpens = 0, dialogsShown = 0;
    bool operator==(const Fingerprint&) const = default;
};

// One run of the program: a harness from its start until "No" ends it, or
// until enough games have ended (the program is then left running, as a
// player may leave it).
class Session {
  public:
    // `place` names the session in messages: the run's seed and its number.
    Session(std::uint64_t seed, std::string place, Tally& tally);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Plays until "No", or until `games` games have ended; gives the first
    // broken rule with where it broke and the events that led there.
    std::optional<std::string> play(std::uint64_t games);

  private:
    using Pressed = board::Button board::Form::*;
    struct Action {
        std::string what;
        Pressed pressed = nullptr;  // the button it clicks, if any
        std::function<void()> run;
    };

    void event();
    Action nextAction();
    Action waitAction();
    Action pieceAction();
    Action anywhereAction();
    Action typeAction();
    Action buttonAction(Pressed button);
    Action drawsAction();
    Action clickAction(board::PointF at, const std::string& aim);

    void dialogOpen(const ShownDialog& dialog);
    void holdOpen();
    void tryWhileOpen();
    void answer(const ShownDialog& dialog);
    void meddleWithTheFile();

    Pressed buttonAt(board::PointF at);
    void note(std::string what);
    void fail(const std::string& what);
    void tallyNet();

    Dice dice_;
    std::string place_;
    Tally& tally_;
    Harness h_;
    Watch watch_;
    double skill_ = 0;  // the chance that a click aims only at carbon dioxide
    std::uint64_t game_ = 1;
    std::uint64_t event_ = 0;
    std::deque<std::string> recent_;
    std::optional<std::string> failure_;
};

}  // namespace reliability_test
