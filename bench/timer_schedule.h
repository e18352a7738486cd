// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/clock.h"

// The game's timer schedule as a round really runs it, kept apart from the
// game so that a bare reference loop can arm the very same schedule on a
// front end's event loop and nothing else. Standard library only, so that
// both front ends' benchmarks share it.
namespace bench {

// One tick of one of the game's timers: which (its place among the form's
// 26), its interval at that moment, and its due virtual time.
struct ScheduledTick {
    int timer = 0;
    int interval = 0;
    board::Clock::Ms due = 0;
};
struct TimerSchedule {
    int endTimer = -1;  // the place of the timer whose first tick is the end of the round
    std::vector<ScheduledTick> ticks;
};

// A first line "end TIMER", then one line per tick, "timer interval due";
// loading gives no ticks on failure.
bool saveSchedule(const TimerSchedule& schedule, const std::string& path);
TimerSchedule loadSchedule(const std::string& path);

// The round of the game's timers replayed on a clock: 26 timers that do
// nothing, enabled with the intervals, and at the moments, that give the
// recorded ticks, and disabled after the last tick of each run. A 27th timer
// does the enabling when it falls between ticks (where the game's enabling
// came from a click); its ticks are not the game's and are not counted.
class ReferenceTimers {
  public:
    static constexpr int kTimers = 26;

    ReferenceTimers(board::Clock& clock, const TimerSchedule& schedule);
    ~ReferenceTimers();
    ReferenceTimers(const ReferenceTimers&) = delete;
    ReferenceTimers& operator=(const ReferenceTimers&) = delete;

    // The timer's place among the 26, or -1 for the one that enables them.
    int placeOf(const board::Timer& timer) const;
    // The virtual time the round's first timers are enabled ("Start").
    board::Clock::Ms startsAt() const { return startsAt_; }

  private:
    struct Run {
        int timer;
        int interval;
        board::Clock::Ms start;
        int ticks;
    };
    void direct();

    board::Clock& clock_;
    std::vector<std::unique_ptr<board::Timer>> timers_;
    std::vector<int> ticksLeft_;  // of each timer's present run
    board::Timer director_;
    std::vector<Run> runs_;  // by start
    std::size_t nextRun_ = 0;
    board::Clock::Ms startsAt_ = -1;
};

// How many of the ticks that ran differ from the schedule's, in which timer
// ticked when (the order of ticks due at the same moment aside).
std::size_t scheduleDifferences(const TimerSchedule& schedule, std::vector<ScheduledTick> ran);

// The figures of one run of ticks, in nanoseconds of lateness (negative:
// early) against each tick's due time.
struct LatenessFigures {
    std::size_t ticks = 0;
    std::int64_t medianNs = 0, p99Ns = 0, worstNs = 0;  // of the distance from the due time
    std::int64_t earliestNs = 0, latestNs = 0;
};
LatenessFigures latenessFigures(const std::vector<std::int64_t>& lateness);

}  // namespace bench
