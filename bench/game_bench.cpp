// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "timer_event_counters.h"

#include "support/harness.h"

namespace {

// The first piece that is out (visible and enabled), or -1.
int pieceOut(board::Form& form) {
    for (int i = 0; i < form.Gas.size(); ++i) {
        if (form.Gas[i].visible() && form.Gas[i].enabled()) {
            return i;
        }
    }
    return -1;
}

// "Start" to the end's dialogs answered, with a click every 250 ms on
// whatever piece is out; the player enters a name and quits.
void BM_WholeGameInVirtualTime(benchmark::State& state) {
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testing_support::Harness>();
        h->dialogs.names.push_back(u"ベンチ");
        h->dialogs.answers.push_back(board::AnswerNo);
        const std::uint64_t before = h->clock.ticksFired();
        state.ResumeTiming();

        h->pressStart();
        const board::Clock::Ms giveUp = h->now() + 120'000;
        while (h->window.isOpen() && h->now() < giveUp) {
            h->advance(250);
            if (h->window.isOpen()) {
                if (const int piece = pieceOut(h->form()); piece >= 0) {
                    h->clickPiece(piece);
                }
            }
        }
        ticks += h->clock.ticksFired() - before;
        if (h->window.isOpen()) {
            state.SkipWithError("the game did not end within two virtual minutes");
            break;
        }

        resetUntimed(state, h);
    }
    reportTimerEvents(state, ticks);
}
BENCHMARK(BM_WholeGameInVirtualTime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
