// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/clock.h"
#include "board/layout.h"

namespace {

// The layout's 26 timers at their intervals, all enabled, through a round. The
// bonus's delay, which the game draws at "Start", ticks every 5 s here.
void BM_ClockWith26TimersThroughAMinute(benchmark::State& state) {
    constexpr int kDrawnDelay = 5000;
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        board::Clock clock;
        std::vector<std::unique_ptr<board::Timer>> timers;
        int fired = 0;
        for (const board::TimerProps& row : board::layout::kTimers) {
            const int interval = row.interval > 0 ? row.interval : kDrawnDelay;
            timers.push_back(std::make_unique<board::Timer>(clock, interval));
            timers.back()->onTimer = [&fired] { ++fired; };
            timers.back()->setEnabled(true);
        }
        clock.advanceTo(board::layout::kRoundMs);
        ticks += clock.ticksFired();
        benchmark::DoNotOptimize(fired);
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClockWith26TimersThroughAMinute)->Unit(benchmark::kMicrosecond);

}  // namespace
