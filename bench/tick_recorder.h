// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/clock.h"
#include "run_figures.h"
#include "timer_schedule.h"

// The recording of a real-time run's ticks that every front end's benchmark
// shares: each tick's lateness against its due time, "Start", the end's
// tick and the CPU time at both. The front end hands each tick over with the
// time it ran and the time its clock's virtual 0 lay at, both in ns on one
// monotonic clock. Nothing is allocated on a tick. Standard library only.
namespace bench {

// The process's CPU time in ns; empty where the platform's CPU is measured
// from outside (the browser's renderer).
using CpuTime = std::function<std::int64_t()>;

// The game's run: every tick of its clock, and the schedule of the form's
// timers for the reference loop to replay.
class GameTicks {
  public:
    // The form's timers, in the form's order, and the one whose first tick
    // is the end of the round.
    GameTicks(std::vector<board::Timer*> timers, const board::Timer& end, CpuTime cpu = {});

    // "Start" is about to be clicked: the CPU counts from here.
    void starting();
    // A tick of `timer` due at `due`, run at `nowNs`, on a clock whose
    // virtual 0 lay at `offsetNs`. True on the end's tick.
    bool tick(const board::Timer& timer, board::Clock::Ms due, std::int64_t nowNs,
              std::int64_t offsetNs);
    // Whether the end's tick came.
    bool ended() const { return run.endNs >= 0 && !run.lateness.empty(); }

    Run run;  // its startNs the front end's, from when "Start" was clicked
    TimerSchedule schedule;
    std::vector<int> places;  // of each tick's timer among the form's, -1 for none of them

  private:
    int placeOf(const board::Timer& timer) const;

    std::vector<board::Timer*> timers_;
    const board::Timer& end_;
    CpuTime cpu_;
};

// The bare reference loop's run of the game's recorded schedule: the ticks
// of its 26 timers, not those of the one that enables them.
class ReferenceTicks {
  public:
    ReferenceTicks(const TimerSchedule& schedule, const ReferenceTimers& timers, CpuTime cpu = {});

    // Beside the recording, at "Start" and at the end's tick.
    std::function<void()> onStart, onEnd;

    // As GameTicks::tick. True once the schedule's last tick has run.
    bool tick(const board::Timer& timer, board::Clock::Ms due, std::int64_t nowNs,
              std::int64_t offsetNs);
    // Empty once every tick ran, or what did not.
    std::string failure() const;
    // The run's figures, and how many of its ticks were off the schedule.
    void printFigures(double peakMegabytes) const;

    Run run;

  private:
    const TimerSchedule& schedule_;
    const ReferenceTimers& timers_;
    CpuTime cpu_;
    std::vector<ScheduledTick> ran_;  // to check the replay against the schedule
};

}  // namespace bench
