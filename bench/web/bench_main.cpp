// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module for the browser game's real-time benchmark: the game as
// shipped, on the browser's clock, played as the desktop benchmarks' player
// plays (a click on "Start" a second after the first frame, then one every
// 250 ms on a piece that is out, the end's dialogs answered through the
// page's own controls by the script beside this module). Every game timer
// tick's lateness against its due time is written down; once the game has
// ended, the bare reference loop runs on the same page: the same loop and
// the same wait on the browser, the game's recorded schedule of ticks on 26
// timers that do nothing. Each run prints its figures, one "name value" a
// line, between "kelvora-bench RUN" and "kelvora-bench end", for the driver
// (bench/web/realtime.mjs) to read. A tool of ours, not the game.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/web/web_game.h"
#include "bare_host.h"
#include "run_figures.h"
#include "support/scripted_player.h"
#include "tick_recorder.h"
#include "timer_schedule.h"
#include "web/page_events.h"
#include "web/page_loop.h"
#include "web/page_time.h"

namespace {

using bench::kNsPerMs;

// The Tool events the script beside the module posts (1 is the tests').
constexpr int kPressStart = 2;
constexpr int kClickAPiece = 3;

// "Start" through the page's own button; a click on the board through the
// page's own pointer listener, at CSS pixels of the board.
EM_JS(void, jsPressStart, (), { document.getElementById('start').click(); });
EM_JS(void, jsClickBoard, (double x, double y), { kelvoraBench.clickBoard(x, y); });
// The end has begun: the script stops clicking and looks for dialogs.
EM_JS(void, jsEndBegan, (), { kelvoraBench.endBegan(); });
// A moment the driver takes the renderer's CPU time at.
EM_JS(void, jsMark, (const char* what), { kelvoraBench.mark(UTF8ToString(what)); });
EM_JS(double, jsWasmBytes, (), { return wasmMemory.buffer.byteLength; });

double wasmMegabytes() {
    return jsWasmBytes() / (1024.0 * 1024.0);
}

// The browser's clock and its wait, as the game has them.
class BenchTime : public web::PageTime {
  public:
    std::int64_t now() override { return browser_.now(); }
    void wait(std::optional<std::int64_t> deadlineNs) override { browser_.wait(deadlineNs); }

  private:
    web::BrowserTime browser_;
};

// The game, played to its end; its timers' ticks go to `schedule`.
bool playTheGame(BenchTime& time, bench::TimerSchedule& schedule) {
    app::WebGame game({&time});
    bench::GameTicks ticks(game.window().form().timers(), game.window().form().Ed);
    bench::Run& run = ticks.run;
    int clicks = 0;
    bool endBegan = false;
    game.clock().onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        if (ticks.tick(timer, due, time.now(), game.loop().offset())) {
            jsMark("game-end");
            endBegan = true;
            jsEndBegan();
        }
    };
    game.onOtherEvent = [&](web::PageEvent& event) {
        if (event.kind != web::PageEventKind::Tool) {
            return;
        }
        if (event.value == kPressStart && run.startNs < 0) {
            jsMark("game-start");
            run.startNs = time.now();
            jsPressStart();
        } else if (event.value == kClickAPiece && !endBegan && game.window().isOpen()) {
            board::Form& form = game.window().form();
            const scene::DeviceGeometry& geometry = game.board().geometry();
            const std::optional<int> piece = testing_support::firstReachable(
                form, testing_support::piecesOut(form, testing_support::Aim::AnyPiece), geometry);
            if (!piece) {
                return;
            }
            if (const auto pixel = testing_support::pixelReachingPiece(form, *piece, geometry)) {
                const double ratio = game.board().deviceRatio();
                jsClickBoard(pixel->x / ratio, pixel->y / ratio);
                ++clicks;
            }
        }
    };
    game.run();
    if (run.startNs < 0 || !ticks.ended()) {
        std::printf("kelvora-bench failed: the game did not end\n");
        return false;
    }
    std::printf("kelvora-bench game\n");
    run.printFigures(wasmMegabytes());
    bench::print("clicks", clicks);
    std::printf("kelvora-bench end\n");
    // Every tick more than 3 ms late: when, against the end's tick, and how late.
    std::printf("kelvora-bench late-ticks\n");
    for (std::size_t i = 0; i < run.lateness.size(); ++i) {
        if (run.lateness[i] > 3 * kNsPerMs) {
            std::printf("%lld %.3f\n", static_cast<long long>(run.due[i] - run.endDue),
                        bench::milliseconds(run.lateness[i]));
        }
    }
    std::printf("kelvora-bench end\n");
    schedule = ticks.schedule;
    return true;
}

// The bare reference loop: the page's loop on the same clock and wait, with
// the recorded schedule of the game's 26 timers and nothing behind them.
void runTheReference(BenchTime& time, const bench::TimerSchedule& schedule) {
    bench::BareHost bare;
    web::PageLoop loop(bare.host, time);
    bench::ReferenceTimers timers(bare.clock, schedule);
    bench::ReferenceTicks ticks(schedule, timers);
    ticks.onStart = [] { jsMark("reference-start"); };
    ticks.onEnd = [] { jsMark("reference-end"); };
    bare.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        if (ticks.tick(timer, due, time.now(), loop.offset())) {
            loop.end();
        }
    };
    loop.start();
    loop.runUntil([] { return false; });
    if (const std::string failure = ticks.failure(); !failure.empty()) {
        std::printf("kelvora-bench failed: %s\n", failure.c_str());
        return;
    }
    std::printf("kelvora-bench reference\n");
    ticks.printFigures(wasmMegabytes());
    std::printf("kelvora-bench end\n");
}

}  // namespace

int main() {
    BenchTime time;
    bench::TimerSchedule schedule;
    if (playTheGame(time, schedule)) {
        runTheReference(time, schedule);
    }
    std::printf("kelvora-bench done\n");
    return 0;
}
