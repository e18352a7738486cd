// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bare_host.h"
#include "board/layout.h"
#include "qt/realtime_driver.h"
#include "real_player.h"
#include "real_window.h"
#include "run_figures.h"
#include "run_self.h"
#include "scene/device_geometry.h"
#include "tick_recorder.h"
#include "timer_schedule.h"

// A whole game in the real window, offscreen, on the real monotonic clock:
// how late each game timer tick comes against its due time, how late the
// end comes against the round's length after "Start", the paints per second, the CPU
// time and the peak memory. Then, in a process of its own, a bare reference
// loop that arms the very schedule of timer ticks that game ran, on the same
// event loop and driver with nothing behind them, for what the machine
// allows. Each pair takes two minutes. A tool of ours, not the game.
//   kelvora_bench_realtime [PAIRS]
namespace {

using bench::milliseconds;
using bench::print;
constexpr int kBeforeStartMs = 1000;  // the window settles before "Start"
constexpr const char* kGameFlag = "--game";
constexpr const char* kReferenceFlag = "--reference";

std::int64_t cpuNanoseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_usec * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Counts the board's paints, and those that painted an area where nothing
// had changed: neither on the board (the model reports every changed area)
// nor under one of its widgets repainting itself (Qt paints the board under
// a widget that is not opaque). A free-running frame timer would show here.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& board) : board_(board) {
        board.installEventFilter(this);
        for (QWidget* child : board.findChildren<QWidget*>()) {
            child->installEventFilter(this);
        }
        check_.setSingleShot(true);
        QObject::connect(&check_, &QTimer::timeout, [this] { endOfPass(); });
    }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        if (target == &board_) {
            ++paints_;
            unexplained_ += region.subtracted(changed_);
            changed_ -= region;
            check_.start(0);  // once this pass of paints is over
        } else if (auto* widget = qobject_cast<QWidget*>(target)) {
            unexplained_ -= widget->geometry();
        }
        return false;
    }
    // The model reports an area of the board to paint again.
    void changed(const board::RectF& twips) {
        const scene::DeviceGeometry geometry;
        if (const std::optional<scene::DeviceRect> area =
                geometry.pixelArea(twips, geometry.clientRect(), 2.0)) {
            changed_ += QRect(area->left, area->top, area->width, area->height);
        }
    }
    void startCounting() {
        paints_ = 0;
        withoutChange_ = 0;
    }
    int paints() const { return paints_; }
    int withoutChange() const { return withoutChange_; }

  private:
    void endOfPass() {
        withoutChange_ += unexplained_.isEmpty() ? 0 : 1;
        unexplained_ = QRegion();
    }

    QWidget& board_;
    QRegion changed_;
    QRegion unexplained_;
    QTimer check_;
    int paints_ = 0;
    int withoutChange_ = 0;
};

// Passes the form's dirty areas on to the board, noting them.
void watchChanges(board::Form& form, PaintCounter& counter) {
    board::Surface& surface = form.surface();
    surface.onDirty = [&counter, next = surface.onDirty](const board::RectF& twips) {
        counter.changed(twips);
        next(twips);
    };
}

// The game in the real window, played by the scripted player; its timers'
// ticks are written to `schedulePath` for the reference loop.
int playTheGame(int argc, char** argv, const std::string& schedulePath) {
    QApplication application(argc, argv);
    bench::RealWindow real;
    bench::RealPlayer player(real, {});
    PaintCounter paints(real.frame().board());
    watchChanges(real.form(), paints);
    bench::GameTicks ticks(real.form().timers(), real.form().Ed, cpuNanoseconds);
    int paintsToEnd = 0;
    real.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        if (ticks.tick(timer, due, frontend::steadyNanoseconds(), real.frame().driver().offset())) {
            paintsToEnd = paints.paints();
            player.endBegan();
        }
    };
    real.frame().onEnded = [] { QCoreApplication::exit(0); };
    real.open();
    QTimer::singleShot(kBeforeStartMs, [&] {
        ticks.starting();
        paints.startCounting();
        player.start();
    });
    QApplication::exec();
    if (!ticks.ended() || !bench::saveSchedule(ticks.schedule, schedulePath)) {
        std::fprintf(stderr, "the game did not end\n");
        return 1;
    }
    bench::Run& run = ticks.run;
    run.startNs = player.startedNs();
    run.printFigures(peakResidentMegabytes());
    print("clicks", player.clicks());
    print("paints_per_s", paintsToEnd / (milliseconds(run.endNs - run.startNs) / 1000.0));
    print("paints_without_change", paints.withoutChange());
    return 0;
}

// The bare reference loop: the same event loop, the same real-time driver and
// the recorded schedule of the game's 26 timers, with nothing behind them.
int runTheReference(int argc, char** argv, const std::string& schedulePath) {
    const bench::TimerSchedule schedule = bench::loadSchedule(schedulePath);
    if (schedule.ticks.empty()) {
        std::fprintf(stderr, "no schedule in %s\n", schedulePath.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    bench::BareHost bare;
    qt::RealTimeDriver driver(bare.host);
    bench::ReferenceTimers timers(bare.clock, schedule);
    bench::ReferenceTicks ticks(schedule, timers, cpuNanoseconds);
    bare.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        if (ticks.tick(timer, due, frontend::steadyNanoseconds(), driver.offset())) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
    };
    driver.start();
    QApplication::exec();
    if (const std::string failure = ticks.failure(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    ticks.printFigures(peakResidentMegabytes());
    return 0;
}

// The two runs side by side, with the game's figures as a share of the
// reference loop's.
void report(const std::vector<std::pair<bench::Printed, bench::Printed>>& pairs) {
    const std::vector<bench::FigureRow> rows =
        bench::figureRows("<= 0.5; 1.5x", "<= 2; 1.5x", "peak resident memory (MB)", "<= 60");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [game, reference] = pairs[i];
        std::printf(
            "Run %zu of %zu: the real window, offscreen, %.0f clicks; then the bare "
            "reference loop on the game's recorded timer schedule\n",
            i + 1, pairs.size(), game.at("clicks"));
        bench::printSideBySide(game, reference, rows);
        std::printf("%-40s %10.1f\n", "paints per second", game.at("paints_per_s"));
        std::printf("%-40s %10s %10.0f\n", "ticks off the game's schedule", "",
                    reference.at("schedule_differences"));
        bench::printLatestTicks(game, reference);
        std::printf("%-40s %10.0f %10s %8s %14s\n", "paints where nothing changed",
                    game.at("paints_without_change"), "", "", "0");
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", KELVORA_BENCH_PLATFORM);
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == kGameFlag) {
        return playTheGame(argc, argv, argv[2]);
    }
    if (mode == kReferenceFlag) {
        return runTheReference(argc, argv, argv[2]);
    }
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const QTemporaryDir scratch;
    const std::string schedulePath = QFile::encodeName(scratch.filePath("schedule")).toStdString();
    std::vector<std::pair<bench::Printed, bench::Printed>> pairs;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> game = bench::runSelf({kGameFlag, schedulePath}, false);
        const std::optional<std::string> reference =
            game ? bench::runSelf({kReferenceFlag, schedulePath}, false) : std::nullopt;
        if (!reference) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        pairs.emplace_back(bench::parse(*game), bench::parse(*reference));
    }
    report(pairs);
    return 0;
}
