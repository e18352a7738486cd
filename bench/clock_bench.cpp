// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/clock.h"

namespace {

// 26 timers at the game's own intervals, all enabled, through 60 virtual seconds.
void BM_ClockWith26TimersThroughAMinute(benchmark::State& state) {
    const int intervals[] = {100, 30,  30, 100,  30,  30,  100, 30,  30,   100, 30,   30,  100,
                             30,  100, 30, 5000, 100, 100, 300, 300, 5000, 200, 1000, 200, 60000};
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        board::Clock clock;
        std::vector<std::unique_ptr<board::Timer>> timers;
        int fired = 0;
        for (int interval : intervals) {
            timers.push_back(std::make_unique<board::Timer>(clock, interval));
            timers.back()->onTimer = [&fired] { ++fired; };
            timers.back()->setEnabled(true);
        }
        clock.advanceTo(60000);
        ticks += clock.ticksFired();
        benchmark::DoNotOptimize(fired);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClockWith26TimersThroughAMinute)->Unit(benchmark::kMicrosecond);

}  // namespace
