// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bare_host.h"
#include "qt/realtime_driver.h"
#include "real_window.h"
#include "run_self.h"

// From process start to the first painted frame of the real window,
// offscreen. Run without arguments, it starts itself as a child process
// again and again: "process start" is the moment just before posix_spawn in
// the parent, so the figure includes exec, dynamic loading and everything up
// to the end of the event-loop pass that painted the first frame, which the
// child reports on its monotonic clock (CLOCK_MONOTONIC is one clock for
// every process). The child sets the game up as the program does.
//   kelvora_bench_startup [RUNS]
namespace {

constexpr const char* kChildFlag = "--child";
constexpr const char* kReferenceFlag = "--reference-child";

std::int64_t now() {
    return frontend::steadyNanoseconds();
}

// Notes when the first paint of the board has been drawn and flushed.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QWidget& board) { board.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once the whole pass, the board's widgets and the flush, is over.
            QTimer::singleShot(0, [this] {
                doneNs = now();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
    std::int64_t doneNs = -1;

  private:
    bool seen_ = false;
};

int child(int argc, char** argv, std::int64_t mainNs) {
    qputenv("QT_QPA_PLATFORM", KELVORA_BENCH_PLATFORM);
    QApplication application(argc, argv);
    bench::RealWindow real;
    FirstFrame first(real.frame().board());
    real.open();
    QApplication::exec();
    std::printf("%lld %lld\n", static_cast<long long>(mainNs),
                static_cast<long long>(first.doneNs));
    return first.doneNs < 0 ? 1 : 0;
}

int referenceChild(int argc, char** argv, std::int64_t mainNs) {
    qputenv("QT_QPA_PLATFORM", KELVORA_BENCH_PLATFORM);
    QApplication application(argc, argv);
    bench::BareHost bare;
    qt::RealTimeDriver driver(bare.host);
    driver.start();
    std::int64_t doneNs = -1;
    QTimer::singleShot(0, [&] {
        doneNs = now();
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    std::printf("%lld %lld\n", static_cast<long long>(mainNs), static_cast<long long>(doneNs));
    return 0;
}

struct Run {
    std::int64_t toMain, toFrame;
};

// Starts a child and reads back its times, relative to the spawn.
bool runChild(const char* flag, Run& run) {
    std::int64_t spawnNs = 0;
    const std::optional<std::string> text = bench::runSelf({flag}, true, &spawnNs);
    long long mainNs = 0, frameNs = 0;
    if (!text || std::sscanf(text->c_str(), "%lld %lld", &mainNs, &frameNs) != 2) {
        return false;
    }
    run = {mainNs - spawnNs, frameNs - spawnNs};
    return true;
}

double ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

std::int64_t median(const std::vector<Run>& runs, std::int64_t Run::*field) {
    std::vector<std::int64_t> values;
    for (const Run& run : runs) {
        values.push_back(run.*field);
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const std::vector<Run>& runs, const std::vector<Run>& reference) {
    const auto column = [&](const std::vector<Run>& of, auto field) {
        std::vector<std::int64_t> values;
        for (const Run& run : of) {
            values.push_back(field(run));
        }
        std::sort(values.begin(), values.end());
        std::printf("%10.1f %10.1f %10.1f", ms(values.front()), ms(values[values.size() / 2]),
                    ms(values.back()));
    };
    std::printf("Start-up, offscreen, %zu runs (the first run: %.1f ms to the first frame)\n",
                runs.size(), ms(runs.front().toFrame));
    std::printf("%-36s %10s %10s %10s %10s\n", "ms from posix_spawn", "best", "median", "worst",
                "goal");
    std::printf("%-36s ", "to main()");
    column(runs, [](const Run& r) { return r.toMain; });
    std::printf("\n%-36s ", "to main(), then to the first frame");
    column(runs, [](const Run& r) { return r.toFrame - r.toMain; });
    std::printf("\n%-36s ", "to the first painted frame");
    column(runs, [](const Run& r) { return r.toFrame; });
    std::printf(" %10s\n", "<= 200");
    std::printf("%-36s ", "reference loop: to main()");
    column(reference, [](const Run& r) { return r.toMain; });
    std::printf("\n%-36s ", "reference loop: to its first pass");
    column(reference, [](const Run& r) { return r.toFrame; });
    std::printf("\n%-36s %10.2fx\n", "first frame against reference, median",
                static_cast<double>(median(runs, &Run::toFrame)) /
                    static_cast<double>(median(reference, &Run::toFrame)));
}

}  // namespace

int main(int argc, char** argv) {
    const std::int64_t mainNs = now();
    if (argc > 1 && std::string(argv[1]) == kChildFlag) {
        return child(argc, argv, mainNs);
    }
    if (argc > 1 && std::string(argv[1]) == kReferenceFlag) {
        return referenceChild(argc, argv, mainNs);
    }
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<Run> runs, reference;
    for (int i = 0; i < count; ++i) {
        Run run{}, bare{};
        if (!runChild(kChildFlag, run) || !runChild(kReferenceFlag, bare)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        runs.push_back(run);
        reference.push_back(bare);
    }
    report(runs, reference);
    return 0;
}
