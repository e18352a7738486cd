// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game_steps.h"

namespace game_test {
namespace {

using board::Form;
using board::Timer;
using game::GameSettings;

// One row joins a settings field, reached through a pointer to member, to the value Start must
// give it, so the test can spoil and check the fields in plain loops. The name is there only to
// label a failure.
struct SettingAtStart {
    const char* name;
    std::int16_t GameSettings::*variable;
    std::int16_t value;
};

// Both loops of the test below run over this list: a field missing here is neither spoiled
// beforehand nor checked afterwards, so a new pause or flash time needs its own row.
const SettingAtStart kSettingsAtStart[] = {
    {"Spd0", &GameSettings::Spd0, 60},      {"Spd1", &GameSettings::Spd1, 60},
    {"Spd2", &GameSettings::Spd2, 60},      {"Spd3", &GameSettings::Spd3, 60},
    {"Wait1", &GameSettings::Wait1, 10000}, {"Wait2", &GameSettings::Wait2, 7000},
    {"Wait3", &GameSettings::Wait3, 5000},  {"Wait4", &GameSettings::Wait4, 3000},
    {"Wait5", &GameSettings::Wait5, 1000},  {"Show1", &GameSettings::Show1, 300},
    {"Show2", &GameSettings::Show2, 500},   {"Show3", &GameSettings::Show3, 900},
    {"Show4", &GameSettings::Show4, 1100},  {"Show5", &GameSettings::Show5, 1500},
};

TEST(Start, SetsEveryStepPauseAndFlashTimeAnewAndLeavesTheScoreAndChantAlone) {
    Harness h;
    // What a finished game may have left behind.
    for (const SettingAtStart& s : kSettingsAtStart) {
        // No expected value is -123, so a field that Start skips cannot pass by luck.
        h.settings().*s.variable = -123;
    }
    h.settings().FinalScore = -7;
    h.settings().ChantStep = 12345;

    h.pressStart();

    for (const SettingAtStart& s : kSettingsAtStart) {
        EXPECT_EQ(h.settings().*s.variable, s.value) << s.name;
    }
    EXPECT_EQ(h.settings().FinalScore, -7);
    EXPECT_EQ(h.settings().ChantStep, 12345);
}

TEST(Start, MakesThePiecesClickableAndDisablesItselfWhileResetAndHpStay) {
    Harness h;
    Form& form = h.form();
    for (int i = 0; i < form.Gas.size(); ++i) {
        EXPECT_FALSE(form.Gas[i].enabled()) << "Gas(" << i << ") before Start";
    }
    h.pressStart();
    for (int i = 0; i < form.Gas.size(); ++i) {
        EXPECT_TRUE(form.Gas[i].enabled()) << "Gas(" << i << ")";
        // The centre and bonus pieces wait hidden for their actors.
        EXPECT_EQ(form.Gas[i].visible(), i < 4) << "Gas(" << i << ")";
    }
    EXPECT_FALSE(form.Start.enabled());
    EXPECT_TRUE(form.Reset.enabled());
    EXPECT_TRUE(form.Command1.enabled());
}

// A pointer to member names the timer without tying it to one form, so the same tables serve the
// fresh form of any Harness.
struct NamedTimer {
    const char* name;
    Timer Form::*timer;
};

const NamedTimer kStartedInOrder[] = {
    {"T61", &Form::T61}, {"Ed", &Form::Ed},   {"Ca", &Form::Ca},   {"Tenmetu", &Form::Tenmetu},
    {"T01", &Form::T01}, {"T11", &Form::T11}, {"T21", &Form::T21}, {"T31", &Form::T31},
    {"T41", &Form::T41}, {"T51", &Form::T51},
};

const NamedTimer kLeftForTheActors[] = {
    {"T02", &Form::T02}, {"T03", &Form::T03}, {"T12", &Form::T12}, {"T13", &Form::T13},
    {"T22", &Form::T22}, {"T23", &Form::T23}, {"T32", &Form::T32}, {"T33", &Form::T33},
    {"T42", &Form::T42}, {"T52", &Form::T52}, {"T62", &Form::T62}, {"T63", &Form::T63},
    {"T64", &Form::T64}, {"T65", &Form::T65}, {"T66", &Form::T66}, {"T04", &Form::T04},
};

// Ticks due at the same moment come in the order the timers were started, so
// with every started timer on the same interval their first ticks replay the
// order in which Start enabled them.
TEST(Start, EnablesTheTenTimersInTheirOrderAndNoOther) {
    Harness h;
    Form& form = h.form();
    std::vector<std::string> fired;
    for (const NamedTimer& t : kStartedInOrder) {
        Timer& timer = form.*t.timer;
        timer.setInterval(1000);  // T61's is drawn anew by Start: 1000 for a draw of 0
        // The recorder replaces the game's own handler, so these ticks set off no game action, and
        // it turns its timer off, so each timer is listed at most once.
        timer.onTimer = [&fired, &timer, name = t.name] {
            fired.emplace_back(name);
            timer.setEnabled(false);
        };
    }
    // A draw of 0 gives 40000 * 0 + 1000 = 1000 ms, level with the other nine. With a larger draw,
    // say 0.5, T61 would be due only after 21000 ms and be missing from the list.
    h.random.script({0.0f});

    h.pressStart();
    // Looked at before the clock moves, so only the press itself can have enabled a timer.
    for (const NamedTimer& t : kLeftForTheActors) {
        EXPECT_FALSE((form.*t.timer).enabled()) << t.name;
    }
    h.advance(1000);

    std::vector<std::string> expected;
    for (const NamedTimer& t : kStartedInOrder) {
        expected.emplace_back(t.name);
    }
    EXPECT_EQ(fired, expected);
}

TEST(Start, TimersCountFromThePressAndTheGameEndsARoundLater) {
    Harness h;
    // The clock is moved off zero first, so a due time counted from zero would show: Ca must be
    // due at 3345, not at 1000.
    h.advance(2345);
    h.random.script({0.25f});
    h.pressStart();
    Form& form = h.form();
    EXPECT_EQ(form.Ca.due(), 2345 + 1000);
    EXPECT_EQ(form.Tenmetu.due(), 2345 + 200);
    EXPECT_EQ(form.T01.due(), 2345 + 100);
    EXPECT_EQ(form.T51.due(), 2345 + 100);
    EXPECT_EQ(form.T61.due(), 2345 + 11000);
    EXPECT_EQ(form.Ed.due(), 2345 + kGameLength);
}

struct BonusDelayCase {
    float draw;
    int interval;
};

class BonusDelay : public ::testing::TestWithParam<BonusDelayCase> {};

// The largest float below 1 gives a little under 40000, whose whole part is 39999, so the longest
// delay is 40999 and 41000 is not reached. The script must be set before the press, because Start
// takes the draw.
TEST_P(BonusDelay, IsTheWholePartOf40000TimesTheDrawPlus1000) {
    Harness h;
    h.advance(777);
    h.random.script({GetParam().draw});
    h.pressStart();
    EXPECT_EQ(h.form().T61.interval(), GetParam().interval);
    EXPECT_EQ(h.random.draws, 1);
    EXPECT_EQ(h.random.reseeds, 1);
    EXPECT_EQ(h.random.lastReseedClock, 777);  // re-seeded with the clock of the press
}

INSTANTIATE_TEST_SUITE_P(BothEndsOfTheRange, BonusDelay,
                         ::testing::Values(BonusDelayCase{0.0f, 1000},
                                           BonusDelayCase{std::nextafter(1.0f, 0.0f), 40999},
                                           BonusDelayCase{0.5f, 21000},
                                           BonusDelayCase{0.75f, 31000}),
                         [](const ::testing::TestParamInfo<BonusDelayCase>& delay) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so two cases must not share an interval.
                             return "comesAfter" + std::to_string(delay.param.interval) + "ms";
                         });

TEST(Start, WorksOncePerWindow) {
    Harness h;
    h.pressStart();
    h.advance((kRoundSeconds - 40) * 1000 + 500);  // the time shows "40": the pace has changed
    // By now Wait1 has left its starting value of 10000, so a second Start that took effect would
    // be seen. Without that the checks below would prove nothing, hence the assertion.
    ASSERT_EQ(h.settings().Wait1, 1000);
    Form& form = h.form();
    const std::vector<TimerState> before = timerStates(form);
    const int draws = h.random.draws;

    h.pressStart();
    h.clickAt(form.Start.rect().center().x, form.Start.rect().center().y);

    EXPECT_EQ(h.settings().Wait1, 1000);
    EXPECT_EQ(h.settings().Wait2, 3000);
    EXPECT_EQ(h.random.draws, draws);
    EXPECT_EQ(timerStates(form), before);
    EXPECT_FALSE(form.Start.enabled());
}

// Everything the home page button must leave as it was.
struct GameSnapshot {
    std::vector<TimerState> timers;
    std::u16string time;
    bool startEnabled;
    std::uint64_t generation;
    int draws;
    std::size_t dialogs;
    std::int16_t wait1, wait2;
    // The defaulted comparison covers each member, so one added to the struct is compared without
    // further work, provided snapshot() fills it at the same position in its braces.
    bool operator==(const GameSnapshot&) const = default;
};

GameSnapshot snapshot(Harness& h) {
    Form& form = h.form();
    return {timerStates(form),    form.Time.text(),
            form.Start.enabled(), h.window.host().generation(),
            h.random.draws,       h.dialogs.shown.size(),
            h.settings().Wait1,   h.settings().Wait2};
}

TEST(HomePage, OpensTheAddressOnceAndTheGameGoesOn) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "during a game" : "before Start");
        Harness h;
        if (running) {
            h.pressStart();
        }
        h.advance(5500);
        const GameSnapshot before = snapshot(h);

        h.clickButton(&Form::Command1);

        ASSERT_EQ(h.shell.opened.size(), 1u);
        EXPECT_EQ(h.shell.opened.front(), h.window.homePageAddress());
        EXPECT_EQ(snapshot(h), before);
        h.advance(5000);
        // 5500 + 5000 ms makes ten whole seconds since the press, so a running game shows ten less
        // than the full round; before Start the time stands still.
        EXPECT_EQ(h.form().Time.text(), running ? board::textOf(kRoundSeconds - 10) : firstTime());
        EXPECT_EQ(h.shell.opened.size(), 1u);
    }
}

}  // namespace
}  // namespace game_test
