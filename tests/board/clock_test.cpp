// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using board::Clock;
using board::Timer;

namespace {

// Drives timers by moving a clock by hand and compares the moments at which their handlers run. In
// most tests the Recorder's hook gives a timer a handler that logs a name with the clock's time;
// handlers that also switch timers write to its list themselves. Its times method drops the names
// where only the moments matter.
struct Recorder {
    std::vector<std::pair<std::string, Clock::Ms>> ticks;
    // The handler keeps the Recorder and the clock by reference, so both must outlive the last
    // tick; the name is copied into it.
    void hook(Timer& timer, Clock& clock, std::string name) {
        timer.onTimer = [this, &clock, name] { ticks.emplace_back(name, clock.now()); };
    }
    std::vector<Clock::Ms> times() const {
        std::vector<Clock::Ms> out;
        for (const auto& t : ticks) {
            out.push_back(t.second);
        }
        return out;
    }
};

TEST(Timer, TicksEveryIntervalFromItsEnablingWithoutDrift) {
    Clock clock;
    Timer t(clock, 30);
    Recorder rec;
    rec.hook(t, clock, "t");
    clock.advanceTo(7);
    // Enabled at 7, so ticks fall at 7 + 30k, and the thousandth at 7 + 30000 = 30007.
    t.setEnabled(true);
    clock.advanceTo(100);
    EXPECT_EQ(rec.times(), (std::vector<Clock::Ms>{37, 67, 97}));
    clock.advanceTo(30007);
    EXPECT_EQ(rec.ticks.size(), 1000u);
    EXPECT_EQ(rec.ticks.back().second, 30007);
}

TEST(Timer, EnablingAnEnabledTimerDoesNotRestartItsCount) {
    Clock clock;
    Timer t(clock, 200);
    Recorder rec;
    rec.hook(t, clock, "t");
    t.setEnabled(true);
    clock.advanceTo(150);
    // A restart here would move the first tick to 350, past the end of the test, and leave the
    // list empty.
    t.setEnabled(true);
    clock.advanceTo(250);
    EXPECT_EQ(rec.times(), (std::vector<Clock::Ms>{200}));
}

TEST(Timer, IntervalZeroNeverFires) {
    Clock clock;
    Timer t(clock, 0);
    Recorder rec;
    rec.hook(t, clock, "t");
    t.setEnabled(true);
    clock.advanceTo(1'000'000);
    EXPECT_TRUE(rec.ticks.empty());
    // An enabled timer with interval 0 is not scheduled at all, and -1 says that nothing is due.
    EXPECT_EQ(clock.nextDue(), -1);
}

TEST(Timer, DisablingInsideItsOwnEventStopsIt) {
    Clock clock;
    Timer t(clock, 100);
    int ticks = 0;
    t.onTimer = [&] {
        ++ticks;
        t.setEnabled(false);
    };
    t.setEnabled(true);
    clock.advanceTo(1000);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, AnIntervalSetBeforeDisablingCountsAtTheNextEnabling) {
    Clock clock;
    Timer appear(clock, 100);
    Timer other(clock, 50);
    Recorder rec;
    appear.onTimer = [&] {
        rec.ticks.emplace_back("appear", clock.now());
        // The new interval survives the disabling below: enabled again at 150, appear comes due at
        // 150 + 700 = 850.
        appear.setInterval(700);
        other.setEnabled(true);
        appear.setEnabled(false);
    };
    other.onTimer = [&] {
        rec.ticks.emplace_back("other", clock.now());
        appear.setEnabled(true);
        other.setEnabled(false);
    };
    appear.setEnabled(true);
    clock.advanceTo(2000);
    // 100: appear; 150: other; 850: appear; 900: other; 1600: appear; 1650: other
    EXPECT_EQ(rec.times(), (std::vector<Clock::Ms>{100, 150, 850, 900, 1600, 1650}));
}

TEST(Timer, ChangingTheIntervalWhileEnabledStartsTheCountAfresh) {
    Clock clock;
    Timer t(clock, 100);
    Recorder rec;
    rec.hook(t, clock, "t");
    t.setEnabled(true);
    clock.advanceTo(60);
    // The count starts anew at 60, giving 560 and 1060; counting on from 0 would give 500 and
    // 1000.
    t.setInterval(500);
    clock.advanceTo(1100);
    EXPECT_EQ(rec.times(), (std::vector<Clock::Ms>{560, 1060}));
}

TEST(Timer, SimultaneousTicksComeInStartOrderUnlessPrioritised) {
    for (bool caFirst : {false, true}) {
        Clock clock;
        Timer ed(clock, 60000);
        Timer ca(clock, 1000);
        Recorder rec;
        rec.hook(ed, clock, "Ed");
        rec.hook(ca, clock, "Ca");
        if (caFirst) {
            // The lower priority goes first in a tie; left equal, Ed wins because it was enabled
            // first.
            ca.setTiePriority(-1);
        }
        ed.setEnabled(true);
        ca.setEnabled(true);
        clock.advanceTo(60000);
        ASSERT_EQ(rec.ticks.size(), 61u);
        // Ca ticks 59 times before 60000, filling entries 0 to 58, so the tied pair sits at 59 and
        // 60.
        const auto& a = rec.ticks[59];
        const auto& b = rec.ticks[60];
        EXPECT_EQ(a.second, 60000);
        EXPECT_EQ(b.second, 60000);
        EXPECT_EQ(a.first, caFirst ? "Ca" : "Ed");
        EXPECT_EQ(b.first, caFirst ? "Ed" : "Ca");
    }
}

TEST(Clock, AdvanceIsReentrantLikeAModalDialog) {
    Clock clock;
    Timer ed(clock, 1000);
    Timer blink(clock, 200);
    Recorder rec;
    rec.hook(blink, clock, "blink");
    ed.onTimer = [&] {
        rec.ticks.emplace_back("ed", clock.now());
        ed.setEnabled(false);
        // The nested advance runs blink's ticks from 1000, still pending behind ed, to 2000. Only
        // then does this handler resume, and the outer advance carries on to 2500.
        clock.advanceBy(1000);  // a dialog held open for a second
        rec.ticks.emplace_back("ed returns", clock.now());
    };
    ed.setEnabled(true);
    blink.setEnabled(true);
    clock.advanceTo(2500);
    std::vector<std::string> names;
    for (const auto& t : rec.ticks) {
        names.push_back(t.first + "@" + std::to_string(t.second));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"blink@200", "blink@400", "blink@600", "blink@800",
                                               "ed@1000", "blink@1000", "blink@1200", "blink@1400",
                                               "blink@1600", "blink@1800", "blink@2000",
                                               "ed returns@2000", "blink@2200", "blink@2400"}));
    EXPECT_EQ(clock.now(), 2500);
}

TEST(Timer, RetiredTimerNeverFiresAgain) {
    Clock clock;
    Timer t(clock, 10);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.setEnabled(true);
    clock.advanceTo(25);
    t.retire();
    // Retiring is final: this enabling has no effect, and the count stays at the ticks of 10 and
    // 20.
    t.setEnabled(true);
    clock.advanceTo(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(t.enabled());
}

}  // namespace
