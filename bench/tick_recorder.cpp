// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_recorder.h"

#include <algorithm>
#include <utility>

namespace bench {
namespace {

// Room for every tick of a round and its end, so that none allocates.
constexpr std::size_t kTicksOfARound = 20'000;

// An empty `CpuTime` gives 0, so the CPU readings at the start and the end are then both 0.
std::int64_t cpuNow(const CpuTime& cpu) {
    return cpu ? cpu() : 0;
}

}  // namespace

GameTicks::GameTicks(std::vector<board::Timer*> timers, const board::Timer& end, CpuTime cpu)
    : timers_(std::move(timers)), end_(end), cpu_(std::move(cpu)) {
    // Stays -1 if `end` is not among the timers; no replayed tick then counts as the end.
    schedule.endTimer = placeOf(end);
    run.reserve(kTicksOfARound);
    schedule.ticks.reserve(kTicksOfARound);
    places.reserve(kTicksOfARound);
}

// Matches by address, so the timers must be the very objects the clock ticks, not copies.
int GameTicks::placeOf(const board::Timer& timer) const {
    const auto at = std::find(timers_.begin(), timers_.end(), &timer);
    return at == timers_.end() ? -1 : static_cast<int>(at - timers_.begin());
}

void GameTicks::starting() {
    run.cpuAtStart = cpuNow(cpu_);
}

bool GameTicks::tick(const board::Timer& timer, board::Clock::Ms due, std::int64_t nowNs,
                     std::int64_t offsetNs) {
    // Lateness is signed: with virtual 0 at 5,000 ms, a tick due at 30 and run at 5,029.6 ms gives
    // -400,000 ns.
    run.tick(nowNs - (offsetNs + due * kNsPerMs), due);
    const int place = placeOf(timer);
    // Foreign timers get their -1 here too, which keeps `places` in step with the run's ticks; the
    // schedule leaves them out.
    places.push_back(place);
    if (place >= 0) {
        schedule.ticks.push_back({place, timer.interval(), due});
    }
    // A negative `endNs` means no end yet. Later ticks of the end's timer are still recorded
    // above, but cannot move the end.
    if (run.endNs >= 0 || &timer != &end_) {
        return false;
    }
    run.endNs = nowNs;
    run.endDue = due;
    run.cpuAtEnd = cpuNow(cpu_);
    return true;
}

// Keeps references to the schedule and the timers, so both must outlive this object.
ReferenceTicks::ReferenceTicks(const TimerSchedule& schedule, const ReferenceTimers& timers,
                               CpuTime cpu)
    : schedule_(schedule), timers_(timers), cpu_(std::move(cpu)) {
    run.reserve(schedule.ticks.size());
    ran_.reserve(schedule.ticks.size());
}

bool ReferenceTicks::tick(const board::Timer& timer, board::Clock::Ms due, std::int64_t nowNs,
                          std::int64_t offsetNs) {
    // "Start" is when the round's first timers are enabled, whichever tick
    // comes first from then on.
    if (run.startNs < 0 && due >= timers_.startsAt()) {
        // Taken from the due time, not `nowNs`, so a late first tick does not shift the start.
        run.startNs = offsetNs + timers_.startsAt() * kNsPerMs;
        run.cpuAtStart = cpuNow(cpu_);
        if (onStart) {
            onStart();
        }
    }
    const int place = timers_.placeOf(timer);
    // The enabling timer's tick may mark the start above, but adds no lateness.
    if (place < 0) {
        return false;
    }
    run.tick(nowNs - (offsetNs + due * kNsPerMs), due);
    ran_.push_back({place, timer.interval(), due});
    if (run.endNs < 0 && place == schedule_.endTimer) {
        run.endNs = nowNs;
        run.endDue = due;
        run.cpuAtEnd = cpuNow(cpu_);
        if (onEnd) {
            onEnd();
        }
    }
    // Equality holds on one tick only: with 60 scheduled, the 60th returns true and a 61st would
    // not.
    return run.lateness.size() == schedule_.ticks.size();
}

std::string ReferenceTicks::failure() const {
    if (run.endNs >= 0 && run.lateness.size() == schedule_.ticks.size()) {
        return {};
    }
    return "the reference loop ran " + std::to_string(run.lateness.size()) + " of " +
           std::to_string(schedule_.ticks.size()) + " ticks";
}

void ReferenceTicks::printFigures(double peakMegabytes) const {
    run.printFigures(peakMegabytes);
    print("schedule_differences", static_cast<double>(scheduleDifferences(schedule_, ran_)));
}

}  // namespace bench
