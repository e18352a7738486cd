// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/tick_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using board::Clock;
using board::Timer;
using frontend::TickSchedule;

constexpr std::int64_t kMs = 1'000'000;

// The alarm as the schedule last set it.
struct FakeAlarm : frontend::Alarm {
    void wakeIn(std::int64_t aheadNs) override {
        armed = true;
        ahead = aheadNs;
        history.push_back(aheadNs);
    }
    void cancel() override { armed = false; }
    bool waiting() const override { return armed && ahead > 0; }
    void woken() override {}

    bool armed = false;
    std::int64_t ahead = -1;
    std::vector<std::int64_t> history;
};

// A game clock with one 30 ms timer, driven by a schedule on a fake
// monotonic time that starts far from zero.
class TickScheduleTest : public testing::Test {
  protected:
    TickScheduleTest() {
        timer_.onTimer = [this] {
            ticks_.push_back(clock_.now());
            if (onTick_) {
                onTick_();
            }
        };
    }

    void at(std::int64_t ms, std::int64_t extraNs = 0) { now_ = kStart + ms * kMs + extraNs; }

    static constexpr std::int64_t kStart = 5'000'000'000'000;
    std::int64_t now_ = kStart;
    Clock clock_;
    Timer timer_{clock_, 30};
    FakeAlarm alarm_;
    TickSchedule schedule_{clock_, [this](Clock::Ms ms) { clock_.advanceTo(ms); }, alarm_,
                           [this] { return now_; }, 100'000};
    std::vector<Clock::Ms> ticks_;
    std::function<void()> onTick_;
};

TEST_F(TickScheduleTest, WakesForEachTickAtItsOwnTimeWithoutDrift) {
    timer_.setEnabled(true);
    schedule_.start();
    EXPECT_EQ(alarm_.ahead, 30 * kMs);

    at(30);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30}));
    EXPECT_EQ(alarm_.ahead, 30 * kMs);

    // Woken 4 ms late: the tick runs, and the next stays due at 90, not 94.
    at(64);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60}));
    EXPECT_EQ(alarm_.ahead, 26 * kMs);
}

TEST_F(TickScheduleTest, AnEarlyWakeWaitsAgainAndANearlyDueOneRunsTheTick) {
    timer_.setEnabled(true);
    schedule_.start();
    at(28);
    schedule_.wake();
    EXPECT_TRUE(ticks_.empty());
    // The alarm is still set for the tick's time: nothing is asked again.
    EXPECT_TRUE(alarm_.armed);
    EXPECT_EQ(alarm_.history, (std::vector<std::int64_t>{30 * kMs}));
    // An outside event wakes the loop at once; then the rest is asked for.
    schedule_.input([] {});
    EXPECT_EQ(alarm_.ahead, 2 * kMs);
    schedule_.wake();  // the immediate wake-up, still at 28 ms
    EXPECT_TRUE(ticks_.empty());
    EXPECT_EQ(alarm_.ahead, 2 * kMs);

    at(29, 950'000);  // 50 microseconds early: within the margin
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30}));
}

// A single-shot timer that counts whole milliseconds may go off before the
// tick's time: it is no longer set, so the rest is asked for.
TEST_F(TickScheduleTest, AnAlarmThatWentOffEarlyIsAskedForTheRest) {
    timer_.setEnabled(true);
    schedule_.start();
    at(29, 300'000);
    alarm_.armed = false;  // it went off
    schedule_.wake();
    EXPECT_TRUE(ticks_.empty());
    EXPECT_EQ(alarm_.history, (std::vector<std::int64_t>{30 * kMs, 700'000}));
    at(30);
    alarm_.armed = false;
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30}));
}

TEST_F(TickScheduleTest, ALateWakeRunsEveryTickDueByThen) {
    timer_.setEnabled(true);
    schedule_.start();
    at(125);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60, 90, 120}));
    EXPECT_EQ(alarm_.ahead, 25 * kMs);
}

// A machine that slept for ten seconds gives one tick on waking, not 333,
// and the ticks after it keep their spacing from there.
TEST_F(TickScheduleTest, AfterAStallTheMissedTicksAreNotReplayed) {
    timer_.setEnabled(true);
    schedule_.start();
    at(10'030);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30}));
    EXPECT_EQ(schedule_.offset(), kStart + 10'000 * kMs);
    EXPECT_EQ(alarm_.ahead, 30 * kMs);
    at(10'060);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60}));
}

TEST_F(TickScheduleTest, AnOutsideEventComesAfterTheTicksDueBeforeItAndCountsFromNow) {
    schedule_.start();
    EXPECT_FALSE(alarm_.armed);  // nothing enabled, nothing awaited
    at(45);
    Clock::Ms enabledAt = -1;
    schedule_.input([&] {
        enabledAt = clock_.now();
        timer_.setEnabled(true);
    });
    EXPECT_EQ(enabledAt, 45);
    EXPECT_EQ(alarm_.ahead, 30 * kMs);
    at(75);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{75}));
}

// A hidden browser tab wakes a second late or later, and not at all for
// minutes; the round stands still while hidden and goes on from where it was.
TEST_F(TickScheduleTest, HeldTimeStandsStillAndGoesOnFromWhereItWas) {
    timer_.setEnabled(true);
    schedule_.start();
    at(65);
    schedule_.hold();  // the tick due at 60 runs first
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60}));
    EXPECT_TRUE(schedule_.held());
    EXPECT_FALSE(alarm_.armed);

    at(900);  // a throttled timer of the hidden tab: nothing runs
    schedule_.wake();
    schedule_.catchUp();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60}));
    EXPECT_FALSE(alarm_.armed);

    at(180'000);  // three minutes later the tab is shown again
    schedule_.resume();
    EXPECT_FALSE(schedule_.held());
    EXPECT_EQ(alarm_.ahead, 25 * kMs);  // the tick at 90 is still 25 ms away
    at(180'000 - 65 + 90);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60, 90}));
}

TEST_F(TickScheduleTest, AStallBeforeAnOutsideEventCountsAsAPauseToo) {
    timer_.setEnabled(true);
    schedule_.start();
    at(20'000);
    schedule_.input([] {});
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30}));
}

// A handler that opens a modal dialog: the dialog's own loop delivers the
// wake-ups, so the ticks after it run inside the handler, on time.
TEST_F(TickScheduleTest, TicksGoOnInsideAHandlerThatWaitsOnADialog) {
    timer_.setEnabled(true);
    schedule_.start();
    bool inDialog = false;
    onTick_ = [&] {
        if (inDialog) {
            return;
        }
        inDialog = true;
        EXPECT_EQ(alarm_.ahead, 0);  // the dialog's loop gets a wake-up at once
        for (std::int64_t ms : {35, 60, 90}) {
            at(ms);
            schedule_.wake();
        }
        inDialog = false;
    };
    at(30);
    schedule_.wake();
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30, 60, 90}));
    EXPECT_EQ(alarm_.ahead, 30 * kMs);
}

TEST_F(TickScheduleTest, StopsAskingForWakeUpsWhenNoTimerRuns) {
    timer_.setEnabled(true);
    schedule_.start();
    onTick_ = [&] { timer_.setEnabled(false); };
    at(30);
    schedule_.wake();
    EXPECT_FALSE(alarm_.armed);
    at(90);
    schedule_.wake();  // a stray wake-up changes nothing
    EXPECT_EQ(ticks_, (std::vector<Clock::Ms>{30}));
}

TEST_F(TickScheduleTest, CatchingUpMovesTheClockToRealTimeRoundedDown) {
    schedule_.catchUp();  // not started: nothing moves
    EXPECT_EQ(clock_.now(), 0);
    schedule_.start();
    at(1234, 999'999);
    schedule_.catchUp();
    EXPECT_EQ(clock_.now(), 1234);
}

}  // namespace

// The schedule with a lead, on an alarm that goes off a fixed time after the
// time asked (as the waitable timer does under Wine) or on time; an
// immediate wake-up comes one event-loop turn later. Each tick's lateness is
// the fake time at its run against its due time.
class LeadTest : public testing::TestWithParam<std::int64_t> {
  protected:
    static constexpr std::int64_t kStart = 7'000'000'000'000;
    static constexpr std::int64_t kTurnNs = 20'000;
    static constexpr std::int64_t kMaxLeadNs = 2'000'000;

    LeadTest() {
        timer_.onTimer = [this] { lateness_.push_back(now_ - (kStart + clock_.now() * kMs)); };
    }

    // Delivers the wake-ups the schedule asks for until `untilMs`.
    void runUntil(std::int64_t untilMs, std::int64_t alarmLateNs) {
        while (now_ < kStart + untilMs * kMs && alarm_.armed) {
            alarm_.armed = false;
            if (alarm_.ahead == 0) {
                now_ += kTurnNs;
                ++immediate_;
            } else {
                now_ += alarm_.ahead + alarmLateNs;
                ++timed_;
            }
            schedule_.wake();
        }
    }

    std::int64_t now_ = kStart;
    Clock clock_;
    Timer timer_{clock_, 16};
    FakeAlarm alarm_;
    TickSchedule schedule_{clock_, [this](Clock::Ms ms) { clock_.advanceTo(ms); },
                           alarm_, [this] { return now_; },
                           50'000, kMaxLeadNs};
    std::vector<std::int64_t> lateness_;
    int immediate_ = 0;
    int timed_ = 0;
};

// Once the lead is learnt (a few ticks) every tick runs within the margin
// for running early and a loop turn late, the lead settles a margin above
// the alarm's lateness, and the rest is waited out in a few loop turns, not
// a spin through the whole lead.
TEST_P(LeadTest, LearnsHowLateTheAlarmIsAndRunsTicksOnTime) {
    const std::int64_t alarmLateNs = GetParam();
    timer_.setEnabled(true);
    schedule_.start();
    runUntil(2'000, alarmLateNs);
    ASSERT_GT(lateness_.size(), 100U);
    for (std::size_t i = 20; i < lateness_.size(); ++i) {
        EXPECT_GE(lateness_[i], -50'000) << "tick " << i;
        EXPECT_LE(lateness_[i], kTurnNs) << "tick " << i;
    }
    EXPECT_NEAR(static_cast<double>(schedule_.lead()),
                static_cast<double>(alarmLateNs + TickSchedule::kLeadMarginNs), 20'000.0);
    // One timed wake-up a tick (the last one's tick lies past the end).
    EXPECT_EQ(timed_, static_cast<int>(lateness_.size()) + 1);
    EXPECT_LE(immediate_, static_cast<int>(lateness_.size()) *
                              static_cast<int>(TickSchedule::kLeadMarginNs / kTurnNs + 2));
}

INSTANTIATE_TEST_SUITE_P(AlarmLateness, LeadTest, testing::Values(0, 300'000, 1'100'000));

// One stall of the alarm (50 ms late) raises the lead no further than its
// greatest, and the lead comes back down once the alarm is punctual again.
TEST_F(LeadTest, AStallOfTheAlarmRaisesTheLeadOnlyToItsGreatestAndForAWhile) {
    timer_.setEnabled(true);
    schedule_.start();
    runUntil(500, 1'100'000);
    runUntil(520, 50'000'000);
    EXPECT_LE(schedule_.lead(), kMaxLeadNs);
    runUntil(3'000, 1'100'000);
    EXPECT_NEAR(static_cast<double>(schedule_.lead()),
                static_cast<double>(1'100'000 + TickSchedule::kLeadMarginNs), 20'000.0);
}

// Without a lead the schedule asks for the tick's own time, as on a platform
// whose timer is punctual.
TEST_F(TickScheduleTest, WithoutALeadTheAlarmIsAskedForTheTicksOwnTime) {
    EXPECT_EQ(schedule_.lead(), 0);
    timer_.setEnabled(true);
    schedule_.start();
    EXPECT_EQ(alarm_.ahead, 30 * kMs);
}
