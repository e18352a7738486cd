// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

// Reports the game timer events a benchmark handled: per second of its run
// and per iteration.
inline void reportTimerEvents(benchmark::State& state, std::uint64_t events) {
    state.counters["timer events/s"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["events/game"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

// Takes down what an iteration set up, outside its timing: the harness's
// end is not what the benchmark measures.
template <typename T>
void resetUntimed(benchmark::State& state, std::unique_ptr<T>& owned) {
    state.PauseTiming();
    owned.reset();
    state.ResumeTiming();
}
