// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "timer_event_counters.h"

#include <memory>

#include "actors/actor_start.h"
#include "board/layout.h"
#include "support/harness.h"

namespace {

// The seven pieces through a round of a game, with nothing else of the
// game attached: what the edge, centre and bonus actors cost on their own.
void BM_ActorsThroughOneGame(benchmark::State& state) {
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testing_support::Harness>(actors_test::actorRules());
        actors_test::startActors(*h, actors_test::allActorTimers());
        const std::uint64_t before = h->clock.ticksFired();
        state.ResumeTiming();

        h->advance(board::layout::kRoundMs);
        ticks += h->clock.ticksFired() - before;

        resetUntimed(state, h);
    }
    reportTimerEvents(state, ticks);
}
BENCHMARK(BM_ActorsThroughOneGame)->Unit(benchmark::kMicrosecond);

// A day of the actors with the window open, the bonus far outside it: the
// cost of one timer event must not grow with the piece's distance.
void BM_ActorsThroughADay(benchmark::State& state) {
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        testing_support::Harness h(actors_test::actorRules());
        actors_test::startActors(h, actors_test::allActorTimers());
        const std::uint64_t before = h.clock.ticksFired();
        h.advance(24 * 3600 * 1000);
        ticks += h.clock.ticksFired() - before;
    }
    state.counters["timer events/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ActorsThroughADay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
