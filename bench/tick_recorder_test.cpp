// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/clock.h"

// The recorder the real-time benchmarks report from, in virtual time: each
// tick handed over as having run a chosen time off its due time.
namespace {

using board::Clock;
using Ms = board::Clock::Ms;
constexpr std::int64_t kNs = bench::kNsPerMs;
constexpr std::int64_t kOffsetNs = 5'000 * kNs;  // where the clock's virtual 0 lies

// How far off its due time the tick due at `due` ran: early, on time and
// late by turns.
std::int64_t offBy(Ms due) {
    return (due % 3 - 1) * 400'000;
}

// A round of two of the form's timers, the end's one of them, and a timer
// that is not the form's, played to `until`. The piece's timer goes from 30
// to 50 ms at 600 ms, a run of its own that the reference loop's replay
// enables between ticks.
struct PlayedGame {
    explicit PlayedGame(Ms until) {
        ticks.starting();
        clock.onTick = [this](const board::Timer& timer, Ms due) {
            expectedLateness.push_back(offBy(due));
            expectedPlaces.push_back(&timer == &piece ? 0 : &timer == &end ? 1 : -1);
            ++cpuNs;
            ends += ticks.tick(timer, due, kOffsetNs + due * kNs + offBy(due), kOffsetNs) ? 1 : 0;
            if (&timer == &piece && due == 600) {
                piece.setInterval(50);
            }
        };
        for (board::Timer* timer : {&piece, &end, &other}) {
            timer->setEnabled(true);
        }
        clock.advanceTo(until);
    }

    Clock clock;
    board::Timer piece{clock, 30};
    board::Timer end{clock, 1'000};
    board::Timer other{clock, 70};
    std::int64_t cpuNs = 100;
    bench::GameTicks ticks{{&piece, &end}, end, [this] { return cpuNs; }};
    std::vector<std::int64_t> expectedLateness;
    std::vector<int> expectedPlaces;
    int ends = 0;
};

TEST(GameTicks, RecordsEveryTicksLatenessTheFormsScheduleAndTheEndOnce) {
    const PlayedGame game(2'500);
    const bench::Run& run = game.ticks.run;
    EXPECT_EQ(run.lateness, game.expectedLateness);
    EXPECT_EQ(game.ends, 1) << "the end's timer ticks twice; only its first tick is the end";
    EXPECT_EQ(run.endDue, 1'000);
    EXPECT_EQ(run.endNs, kOffsetNs + 1'000 * kNs + offBy(1'000));
    EXPECT_EQ(run.cpuAtStart, 100);
    EXPECT_GT(run.cpuAtEnd, run.cpuAtStart);
    EXPECT_LT(run.cpuAtEnd, game.cpuNs) << "the CPU at the end is taken at the end's tick";
    EXPECT_TRUE(game.ticks.ended());

    // The schedule holds the form's timers' ticks, by place, and nothing of the other timer's.
    const bench::TimerSchedule& schedule = game.ticks.schedule;
    EXPECT_EQ(schedule.endTimer, 1);
    EXPECT_EQ(game.ticks.places, game.expectedPlaces);
    const auto ofTheForm = static_cast<std::size_t>(std::count_if(
        game.expectedPlaces.begin(), game.expectedPlaces.end(), [](int p) { return p >= 0; }));
    ASSERT_EQ(schedule.ticks.size(), ofTheForm);
    EXPECT_EQ(schedule.ticks.size(), 600 / 30 + (2'500 - 650) / 50 + 1 + 2);
    for (const bench::ScheduledTick& tick : schedule.ticks) {
        EXPECT_EQ(tick.interval, tick.timer == 1 ? 1'000 : tick.due <= 600 ? 30 : 50) << tick.due;
    }
}

TEST(GameTicks, AGameWithoutItsEndHasNotEnded) {
    const PlayedGame game(999);
    EXPECT_FALSE(game.ticks.ended());
    EXPECT_EQ(game.ends, 0);
}

// The bare loop replays the game's schedule, its ticks all 1 ms late.
struct ReplayedSchedule {
    ReplayedSchedule(const bench::TimerSchedule& recorded, Ms until) : schedule(recorded) {
        ticks.onStart = [this] { ++starts; };
        ticks.onEnd = [this] { ++endsSeen; };
        clock.onTick = [this](const board::Timer& timer, Ms due) {
            lasts += ticks.tick(timer, due, due * kNs + kNs, 0) ? 1 : 0;
        };
        clock.advanceTo(until);
    }

    const bench::TimerSchedule schedule;
    Clock clock;
    bench::ReferenceTimers timers{clock, schedule};
    bench::ReferenceTicks ticks{schedule, timers};
    int starts = 0, endsSeen = 0, lasts = 0;
};

TEST(ReferenceTicks, CountsTheSchedulesTicksAndNotTheOnesThatEnableThem) {
    const PlayedGame game(2'500);
    const ReplayedSchedule reference(game.ticks.schedule, 3'000);
    const bench::Run& run = reference.ticks.run;
    EXPECT_EQ(reference.ticks.failure(), "");
    EXPECT_EQ(run.lateness, std::vector<std::int64_t>(game.ticks.schedule.ticks.size(), kNs));
    EXPECT_EQ(reference.lasts, 1);
    EXPECT_EQ(run.due.back(), game.ticks.schedule.ticks.back().due);
    EXPECT_EQ(run.startNs, reference.timers.startsAt() * kNs);
    EXPECT_EQ(run.endDue, 1'000);
    EXPECT_EQ(run.endNs, 1'001 * kNs);
    EXPECT_EQ(reference.starts, 1);
    EXPECT_EQ(reference.endsSeen, 1);
}

TEST(ReferenceTicks, SaysHowManyTicksALoopCutShortRan) {
    const PlayedGame game(2'500);
    const ReplayedSchedule reference(game.ticks.schedule, 1'500);
    const std::size_t ran = reference.ticks.run.lateness.size();
    EXPECT_EQ(ran, 600 / 30 + (1'500 - 650) / 50 + 1 + 1);
    EXPECT_EQ(reference.ticks.failure(), "the reference loop ran " + std::to_string(ran) + " of " +
                                             std::to_string(game.ticks.schedule.ticks.size()) +
                                             " ticks");
    EXPECT_EQ(reference.lasts, 0);
}

}  // namespace
