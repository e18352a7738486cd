// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/centre_actors.h"

#include <array>

#include "actors/gas_draws.h"
#include "game/game_window.h"

namespace actors {

namespace {

using board::Form;
using board::Timer;

// A piece that flashes in the middle of the Earth: its on timer shows it,
// its off timer hides it again. The pieces never move.
struct CentreActor {
    int piece;
    Timer Form::*on;
    Timer Form::*off;
};

constexpr std::array<CentreActor, 2> kCentreActors{{
    {4, &Form::T41, &Form::T42},
    {5, &Form::T51, &Form::T52},
}};

// The Timer event of an on timer: light the piece with a new kind, and draw
// how long it stays lit and the pause after it, both from one row.
void flashOn(game::GameWindow& window, const CentreActor& actor) {
    Form& form = window.form();
    board::Label& piece = form.Gas[actor.piece];
    piece.setVisible(true);
    drawKind(window, piece);
    const TimingRow& row = timingRow(drawTimingRow(window));
    Timer& on = form.*actor.on;
    Timer& off = form.*actor.off;
    // The on timer's new interval counts from its next enabling, at the flash-off.
    on.setInterval(window.settings.*row.pause);
    off.setInterval(window.settings.*row.visibleTime);
    off.setEnabled(true);
    on.setEnabled(false);
}

// The Timer event of an off timer: the piece goes dark (once more, if a
// click already hid it) and the pause drawn at the flash-on starts.
void flashOff(game::GameWindow& window, const CentreActor& actor) {
    Form& form = window.form();
    form.Gas[actor.piece].setVisible(false);
    (form.*actor.on).setEnabled(true);
    (form.*actor.off).setEnabled(false);
}

}  // namespace

void attachCentreActors(game::GameWindow& window) {
    Form& form = window.form();
    for (const CentreActor& actor : kCentreActors) {
        (form.*actor.on).onTimer = [&window, &actor] { flashOn(window, actor); };
        (form.*actor.off).onTimer = [&window, &actor] { flashOff(window, actor); };
    }
}

}  // namespace actors
