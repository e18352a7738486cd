// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "board/conversions.h"
#include "board/layout.h"
#include "support/scripted_player.h"

namespace reliability_test {
namespace {

using board::Form;
using Ms = board::Clock::Ms;

constexpr std::size_t kRecentEvents = 16;  // told with a failure
constexpr double kResetChance = 0.0002;    // per event: most games reach their end
constexpr double kPlayOnChance = 0.75;
constexpr Ms kLongestHold = 10 * 60 * 1000;  // a dialog stays open up to ten minutes

board::PointF pointIn(Dice& dice, const board::RectF& box) {
    return {dice.uniform(box.left, box.right()), dice.uniform(box.top, box.bottom())};
}

std::string at(board::PointF p) {
    return std::to_string(static_cast<long long>(p.x)) + ", " +
           std::to_string(static_cast<long long>(p.y));
}

Fingerprint fingerprintOf(Harness& h) {
    Fingerprint fp;
    fp.open = h.window.isOpen();
    fp.generation = h.window.host().generation();
    fp.homePageOpens = h.shell.opened.size();
    fp.dialogsShown = h.dialogs.shown.size();
    if (!fp.open) {
        return fp;
    }
    Form& form = h.form();
    fp.scores = {form.Toku[board::layout::kTokuHits].caption(),
                 form.Toku[board::layout::kTokuPenalties].caption(),
                 form.Toku[board::layout::kTokuNetScore].caption()};
    fp.time = form.Time.text();
    fp.lastPiece = form.Text1.text();
    fp.startEnabled = form.Start.enabled();
    for (int i = 0; i < form.Gas.size(); ++i) {
        fp.piecesShown |= (form.Gas[i].visible() ? 1u : 0u) << i;
        fp.marksShown |= (form.Maru[i].visible() ? 1u : 0u) << i;
        fp.marksShown |= (form.Batu[2 * i].visible() ? 1u : 0u) << (8 + 2 * i);
        fp.marksShown |= (form.Batu[2 * i + 1].visible() ? 1u : 0u) << (9 + 2 * i);
    }
    return fp;
}

}  // namespace

Session::Session(std::uint64_t seed, std::string place, Tally& tally)
    : dice_(seed), place_(std::move(place)), tally_(tally), watch_(h_) {
    ++tally_.sessions;
    auto newGame = [this](Form& form) {
        // Both orders of the last countdown tick and the end's tick, game by game.
        form.Ca.setTiePriority(dice_.chance(0.5) ? -1 : 1);
        // Some games are played to win, so the score reaches every colour band.
        skill_ = std::array{0.0, 0.5, 0.95}[static_cast<std::size_t>(dice_.between(0, 2))];
    };
    newGame(h_.form());
    h_.window.host().onOpened = newGame;
    h_.dialogs.whileOpen = [this](const ShownDialog& dialog) { dialogOpen(dialog); };
    h_.clock.onTick = [this](const board::Timer&, Ms) {
        if (!failure_) {
            if (Finding f = watch_.beforeTick()) {
                fail("before a tick: " + *f);
            }
        }
    };
}

std::optional<std::string> Session::play(std::uint64_t games) {
    while (!failure_ && h_.window.isOpen() && tally_.games < games) {
        event();
    }
    tally_.ticks += h_.clock.ticksFired();
    tally_.saves += watch_.savesChecked();
    tally_.endedByNo += h_.window.isOpen() ? 0 : 1;
    return failure_;
}

void Session::event() {
    ++event_;
    ++tally_.events;
    Action action = nextAction();
    note(action.what);
    watch_.beforeEvent(action.pressed);
    action.run();
    if (!failure_) {
        if (Finding f = watch_.afterEvent()) {
            fail(*f);
        }
    }
    tally_.resets += action.pressed == &Form::Reset ? 1 : 0;
    tallyNet();
}

Session::Action Session::nextAction() {
    if (dice_.chance(kResetChance)) {
        return buttonAction(&Form::Reset);
    }
    const std::int64_t roll = dice_.between(0, 999);
    if (roll < 340) {
        return waitAction();
    }
    if (roll < 640) {
        return pieceAction();
    }
    if (roll < 800) {
        return anywhereAction();
    }
    if (roll < 880) {
        return typeAction();
    }
    if (roll < 950) {
        return buttonAction(&Form::Start);
    }
    if (roll < 980) {
        return buttonAction(&Form::Command1);
    }
    return drawsAction();
}

Session::Action Session::waitAction() {
    const Ms ms = dice_.chance(0.03) ? dice_.spread(3000, 20000) : dice_.spread(1, 3000);
    return {"wait " + std::to_string(ms) + " ms", nullptr, [this, ms] { h_.advance(ms); }};
}

// Aims at a piece that is out (covered by the Earth or not), or at the Earth
// when none is.
Session::Action Session::pieceAction() {
    const bool toWin = dice_.chance(skill_);
    const std::vector<int> out = testing_support::piecesOut(
        h_.form(), toWin ? testing_support::Aim::CarbonOnly : testing_support::Aim::AnyPiece);
    if (out.empty()) {
        return clickAction(pointIn(dice_, h_.form().Earth.rect()), "the Earth");
    }
    const int piece =
        out[static_cast<std::size_t>(dice_.between(0, static_cast<std::int64_t>(out.size()) - 1))];
    if (dice_.chance(0.25)) {
        return {"click Gas(" + std::to_string(piece) + ")", nullptr,
                [this, piece] { h_.clickPiece(piece); }};
    }
    return clickAction(pointIn(dice_, h_.form().Gas[piece].rect()),
                       "Gas(" + std::to_string(piece) + ")");
}

// Anywhere on the board, now and then outside it. Reset's box is mostly
// left out, so that most games reach their end.
Session::Action Session::anywhereAction() {
    const board::RectF board{0, 0, Form::clientSize().width, Form::clientSize().height};
    if (dice_.chance(0.02)) {
        const double far = dice_.chance(0.5) ? 1e12 : 20000;
        return clickAction({dice_.uniform(-far, far), dice_.uniform(-far, far)}, "off the board");
    }
    board::PointF p = pointIn(dice_, board);
    while (h_.form().Reset.rect().contains(p) && !dice_.chance(0.05)) {
        p = pointIn(dice_, board);
    }
    return clickAction(p, "the board");
}

Session::Action Session::clickAction(board::PointF p, const std::string& aim) {
    return {"click " + aim + " at " + at(p), buttonAt(p), [this, p] { h_.clickAt(p.x, p.y); }};
}

Session::Action Session::typeAction() {
    std::u16string text = timeBoxText(dice_);
    std::string what = "type " + inQuotes(text);
    return {std::move(what), nullptr, [this, text = std::move(text)] { h_.type(text); }};
}

// A button, through its box or straight to its Click event.
Session::Action Session::buttonAction(Pressed button) {
    const std::string name = testing_support::utf8((h_.form().*button).caption());
    if (dice_.chance(0.5)) {
        return {"press " + name, button, [this, button] { h_.clickButton(button); }};
    }
    return clickAction(pointIn(dice_, (h_.form().*button).rect()), name);
}

// Draws at the ends of the random source's range for the next choices.
Session::Action Session::drawsAction() {
    std::vector<float> draws;
    for (std::int64_t n = dice_.between(1, 3); n > 0; --n) {
        draws.push_back(oddDraw(dice_));
    }
    std::string what = "the next draws are";
    for (const float d : draws) {
        what += " " + std::to_string(d);
    }
    return {std::move(what), nullptr, [this, draws] {
                for (const float d : draws) {
                    h_.random.script({d});
                }
            }};
}

// The buttons take a click in their box before anything else does.
Session::Pressed Session::buttonAt(board::PointF p) {
    for (Pressed button : {&Form::Start, &Form::Reset, &Form::Command1}) {
        if ((h_.form().*button).rect().contains(p)) {
            return button;
        }
    }
    return nullptr;
}

void Session::dialogOpen(const ShownDialog& dialog) {
    ++tally_.dialogs;
    note("dialog \"" + shortText(dialog.text, 20) + "\"");
    if (!failure_) {
        if (Finding f = watch_.dialogOpened(dialog)) {
            fail(*f);
        }
    }
    holdOpen();
    answer(dialog);
}

// The dialog stays open for a while, the clock running in steps, and the
// player clicks and types at the window behind it meanwhile.
void Session::holdOpen() {
    const std::int64_t kind = dice_.between(0, 19);
    const Ms total = kind < 6    ? 0
                     : kind < 15 ? dice_.spread(1, 5000)
                     : kind < 19 ? dice_.spread(5000, 120000)
                                 : dice_.spread(120000, kLongestHold);
    for (Ms held = 0; held < total && !failure_;) {
        const Ms step = std::min(total - held, dice_.spread(1, 60000));
        ++event_;
        ++tally_.events;
        note("dialog open for another " + std::to_string(step) + " ms");
        // Inside the handler's dispatch, as the real dialog's event loop runs timers.
        h_.clock.advanceBy(step);
        held += step;
        if (Finding f = watch_.duringDialog(); f && !failure_) {
            fail("while a dialog is open: " + *f);
        }
        if (dice_.chance(0.3)) {
            tryWhileOpen();
        }
    }
    if (total == 0 && dice_.chance(0.3)) {
        tryWhileOpen();
    }
}

// A click, a button or typing while a dialog is open does nothing at all.
void Session::tryWhileOpen() {
    if (failure_ || !h_.window.isOpen()) {
        return;
    }
    ++tally_.refused;
    const std::int64_t roll = dice_.between(0, 5);
    Action action = roll == 0   ? pieceAction()
                    : roll == 1 ? anywhereAction()
                    : roll == 2 ? typeAction()
                    : roll == 3 ? buttonAction(&Form::Reset)
                    : roll == 4 ? buttonAction(&Form::Start)
                                : buttonAction(&Form::Command1);
    note("while the dialog is open: " + action.what);
    const Fingerprint before = fingerprintOf(h_);
    action.run();
    if (fingerprintOf(h_) != before) {
        fail("\"" + action.what + "\" changed the window while a dialog was open");
    }
}

void Session::answer(const ShownDialog& dialog) {
    if (dialog.kind == ShownDialog::Input) {
        if (!dice_.chance(0.15)) {  // otherwise Cancel: the empty name
            h_.dialogs.names.push_back(playerName(dice_));
            note("name " + inQuotes(h_.dialogs.names.back()));
        }
        return;
    }
    if (dialog.buttons != board::MessageButtons::YesNo) {
        return;
    }
    // After a failure "No" ends the program at once.
    const int reply = !failure_ && dice_.chance(kPlayOnChance) ? board::AnswerYes : board::AnswerNo;
    h_.dialogs.answers.push_back(reply);
    note(reply == board::AnswerYes ? "answer Yes" : "answer No");
    if (failure_) {
        return;
    }
    if (Finding f = watch_.questionAnswered(reply)) {
        fail(*f);
    }
    ++game_;
    ++tally_.games;
    meddleWithTheFile();
}

// The disk changes under the game before it saves: the save must still
// leave a whole file of the table.
void Session::meddleWithTheFile() {
    const std::int64_t roll = dice_.between(0, 5);
    if (roll == 0) {
        std::error_code error;
        std::filesystem::remove(h_.rankingPath(), error);
        note("the ranking file is removed");
    } else if (roll == 1) {
        testing_support::writeBytes(h_.rankingPath(), "1,\"half a line");
        note("the ranking file is cut short");
    }
}

void Session::note(std::string what) {
    recent_.push_back("event " + std::to_string(event_) + " at " + std::to_string(h_.now()) +
                      " ms: " + std::move(what));
    if (recent_.size() > kRecentEvents) {
        recent_.pop_front();
    }
}

void Session::fail(const std::string& what) {
    if (failure_) {
        return;
    }
    std::string message = place_ + ", game " + std::to_string(game_) + ", event " +
                          std::to_string(event_) + " at " + std::to_string(h_.now()) +
                          " ms: " + what + "\nthe last events:";
    for (const std::string& line : recent_) {
        message += "\n  " + line;
    }
    failure_ = std::move(message);
}

void Session::tallyNet() {
    if (h_.window.isOpen()) {
        const double net = board::numberOf(h_.form().Toku[board::layout::kTokuNetScore].caption());
        tally_.lowestNet = std::min(tally_.lowestNet, net);
        tally_.highestNet = std::max(tally_.highestNet, net);
    }
}

}  // namespace reliability_test
