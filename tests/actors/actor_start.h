// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <vector>

#include "actors/bonus.h"
#include "actors/centre_actors.h"
#include "actors/edge_actors.h"
#include "board/form.h"
#include "game/game_window.h"
#include "support/harness.h"

// Starting the actors in a test, with or without the rest of the game.
namespace actors_test {

using TimerOf = board::Timer board::Form::*;

// The three actor modules alone: no clock, no end, no scoring, so a test sees
// nothing but what the actors do.
inline std::vector<game::Rules> actorRules() {
    return {actors::attachEdgeActors, actors::attachCentreActors, actors::attachBonus};
}

// The steps, pauses and flash times as "Start" sets them.
inline void setStartValues(game::GameSettings& s) {
    s.Spd0 = s.Spd1 = s.Spd2 = s.Spd3 = 60;
    s.Wait1 = 10000;
    s.Wait2 = 7000;
    s.Wait3 = 5000;
    s.Wait4 = 3000;
    s.Wait5 = 1000;
    s.Show1 = 300;
    s.Show2 = 500;
    s.Show3 = 900;
    s.Show4 = 1100;
    s.Show5 = 1500;
}

// The actor timers "Start" enables, in its order.
inline const std::vector<TimerOf>& allActorTimers() {
    static const std::vector<TimerOf> timers{
        &board::Form::T61, &board::Form::T01, &board::Form::T11, &board::Form::T21,
        &board::Form::T31, &board::Form::T41, &board::Form::T51};
    return timers;
}

// What "Start" does for the given actor timers only: the start values, the
// pieces enabled and, when the bonus is among them, its moment drawn (one
// draw, as "Start" takes it: 1000 + a choice of 40000).
inline void startActors(testing_support::Harness& h, const std::vector<TimerOf>& timers) {
    h.window.host().dispatch([&] {
        setStartValues(h.settings());
        board::Form& form = h.form();
        for (int i = 0; i < form.Gas.size(); ++i) {
            form.Gas[i].setEnabled(true);
        }
        for (TimerOf timer : timers) {
            if (timer == &board::Form::T61) {
                form.T61.setInterval(h.window.randomChoice(40000) + 1000);
            }
            (form.*timer).setEnabled(true);
        }
    });
}

}  // namespace actors_test
