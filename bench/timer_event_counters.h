// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Reports the game timer events a benchmark handled: per second of its run
// and per iteration.
inline void reportTimerEvents(benchmark::State& state, std::uint64_t events) {
    state.counters["timer events/s"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["events/game"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
