// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/start_clock.h"

#include <array>
#include <cstdint>

#include "board/conversions.h"
#include "board/layout.h"
#include "game/game_window.h"

namespace game {
namespace {

using board::Color;
using board::Form;
using board::Timer;

constexpr Color kMagenta = 0xFF00FF;
constexpr Color kRed = 0x0000FF;
constexpr double kBlinkBelow = 10;  // seconds left from which the time blinks
constexpr int kBonusDelayRange = 40000;
constexpr int kBonusDelayMin = 1000;

// What "Start" gives the window-level variables, in the order it sets them.
struct StartValue {
    std::int16_t GameSettings::*variable;
    std::int16_t value;
};
constexpr std::array<StartValue, 14> kStartValues{{
    {&GameSettings::Spd0, 60},
    {&GameSettings::Spd1, 60},
    {&GameSettings::Spd2, 60},
    {&GameSettings::Spd3, 60},
    {&GameSettings::Wait1, 10000},
    {&GameSettings::Wait2, 7000},
    {&GameSettings::Wait3, 5000},
    {&GameSettings::Wait4, 3000},
    {&GameSettings::Wait5, 1000},
    {&GameSettings::Show1, 300},
    {&GameSettings::Show2, 500},
    {&GameSettings::Show3, 900},
    {&GameSettings::Show4, 1100},
    {&GameSettings::Show5, 1500},
}};

// The timers "Start" enables, in that order: the bonus, the end, the clock,
// the blink, then the four edge actors and the two centre actors.
constexpr std::array<Timer Form::*, 10> kStartedTimers{
    &Form::T61, &Form::Ed,  &Form::Ca,  &Form::Tenmetu, &Form::T01,
    &Form::T11, &Form::T21, &Form::T31, &Form::T41,     &Form::T51,
};

// The pauses as the time runs out: both bounds of each band are included, and
// a time in no band (negative, above 40, or between two bands) changes nothing.
struct PaceBand {
    double from, to;
    std::int16_t wait1, wait2;
};
constexpr std::array<PaceBand, 2> kPaceBands{{
    {0, 20, 500, 1500},
    {21, 40, 1000, 3000},
}};

void startClick(GameWindow& window) {
    for (const StartValue& start : kStartValues) {
        window.settings.*start.variable = start.value;
    }
    Form& form = window.form();
    for (int i = 0; i < form.Gas.size(); ++i) {
        form.Gas[i].setEnabled(true);
    }
    form.T61.setInterval(window.randomChoice(kBonusDelayRange) + kBonusDelayMin);
    for (Timer Form::*timer : kStartedTimers) {
        (form.*timer).setEnabled(true);
    }
    form.Start.setEnabled(false);
}

// One less each second. The write raises the Change event of Time at once.
void countdownTimer(Form& form) {
    const double left = board::numberOf(form.Time.text());
    form.Time.setText(board::textOf(left - form.Ca.interval() / 1000.0));
}

void timeChange(GameWindow& window) {
    const double t = board::numberOf(window.form().Time.text());
    for (const PaceBand& band : kPaceBands) {
        if (t >= band.from && t <= band.to) {
            window.settings.Wait1 = band.wait1;
            window.settings.Wait2 = band.wait2;
            return;
        }
    }
}

// Only the time box's colour is tested; its label follows it.
void blinkTimer(Form& form) {
    if (board::numberOf(form.Time.text()) >= kBlinkBelow) {
        return;
    }
    const Color next = form.Time.foreColor() == kMagenta ? kRed : kMagenta;
    form.Time.setForeColor(next);
    form.Toku[board::layout::kTokuTimeLabel].setForeColor(next);
}

}  // namespace

void attachStartAndClock(game::GameWindow& window) {
    Form& form = window.form();
    form.Start.onClick = [&window] { startClick(window); };
    form.Ca.onTimer = [&window] { countdownTimer(window.form()); };
    form.Time.onChange = [&window] { timeChange(window); };
    form.Tenmetu.onTimer = [&window] { blinkTimer(window.form()); };
    // The old form goes once this click's handler has returned; the
    // window-level variables stay, and nothing of the dropped game is saved.
    form.Reset.onClick = [&window] { window.show(); };
    // Whatever the shell makes of the address, the game goes on.
    form.Command1.onClick = [&window] { window.shell().open(window.homePageAddress()); };
}

}  // namespace game
