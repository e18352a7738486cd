#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "real_player.h"
#include "real_window.h"
#include "view/geometry.h"

// A whole game in the real window, offscreen, on the real monotonic clock:
// how late each game timer tick comes against its due time, how late the
// end comes against 60,000 ms after "Start", the paints per second, the CPU
// time and the peak memory. A tool of ours, not the game.
//   kelvora_bench_realtime
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kGameNs = 60'000 * kNsPerMs;
constexpr int kBeforeStartMs = 1000;  // the window settles before "Start"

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
        if (const std::optional<QRect> area = view::pixelArea(twips, view::clientRect(), 2.0)) {
            changed_ += *area;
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

double milliseconds(std::int64_t ns) {
    return static_cast<double>(ns) / kNsPerMs;
}

// The value below which the given share of the sorted values lie.
std::int64_t percentile(const std::vector<std::int64_t>& sorted, double share) {
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, at == 0 ? 0 : at - 1)];
}

struct Figures {
    std::vector<std::int64_t> lateness;  // ns, every tick from "Start" to the end's answer
    std::int64_t endNs = -1;             // steady time of the end's tick
    std::int64_t cpuAtStart = 0, cpuAtEnd = 0;
    int paints = 0;  // of the board from "Start" to the end's tick
};

void report(const Figures& f, int withoutChange, std::int64_t startedNs, int clicks) {
    std::vector<std::int64_t> off = f.lateness;
    for (std::int64_t& l : off) {
        l = std::abs(l);
    }
    std::sort(off.begin(), off.end());
    const auto [early, late] = std::minmax_element(f.lateness.begin(), f.lateness.end());
    const std::int64_t gameNs = f.endNs - startedNs;
    std::printf("Real time in the real window, offscreen: %zu game timer ticks, %d clicks\n",
                f.lateness.size(), clicks);
    std::printf("%-40s %10s %12s\n", "figure", "measured", "goal");
    std::printf("%-40s %10.3f %12s\n", "tick off its due time, median (ms)",
                milliseconds(percentile(off, 0.5)), "<= 0.5");
    std::printf("%-40s %10.3f %12s\n", "tick off its due time, 99th pct (ms)",
                milliseconds(percentile(off, 0.99)), "<= 2");
    std::printf("%-40s %10.3f %12s\n", "tick off its due time, worst (ms)",
                milliseconds(off.back()), "");
    std::printf("%-40s %10.3f %12s\n", "  earliest tick (ms, negative = early)",
                milliseconds(*early), "");
    std::printf("%-40s %10.3f %12s\n", "  latest tick (ms)", milliseconds(*late), "");
    std::printf("%-40s %10.3f %12s\n", "end against Start + 60,000 ms (ms)",
                milliseconds(gameNs - kGameNs), "within 2");
    std::printf("%-40s %10.1f %12s\n", "paints per second",
                f.paints / (milliseconds(gameNs) / 1000.0), "");
    std::printf("%-40s %10d %12s\n", "paints where nothing changed", withoutChange, "0");
    std::printf(
        "%-40s %10.2f %12s\n", "CPU over the game (% of one core)",
        100.0 * static_cast<double>(f.cpuAtEnd - f.cpuAtStart) / static_cast<double>(gameNs),
        "<= 3");
    std::printf("%-40s %10.1f %12s\n", "peak resident memory (MB)", peakResidentMegabytes(),
                "<= 60");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::RealWindow real;
    bench::RealPlayer player(real, {});
    PaintCounter paints(real.frame().board());
    watchChanges(real.form(), paints);
    Figures figures;
    figures.lateness.reserve(20'000);  // the recorder allocates nothing on a tick
    real.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        const std::int64_t now = view::steadyNanoseconds();
        figures.lateness.push_back(now - (real.frame().driver().offset() + due * kNsPerMs));
        if (figures.endNs < 0 && &timer == &real.form().Ed) {
            figures.endNs = now;
            figures.cpuAtEnd = cpuNanoseconds();
            figures.paints = paints.paints();
            player.endBegan();
        }
    };
    real.frame().onEnded = [] { QCoreApplication::exit(0); };
    real.open();
    QTimer::singleShot(kBeforeStartMs, [&] {
        figures.cpuAtStart = cpuNanoseconds();
        paints.startCounting();
        player.start();
    });
    QApplication::exec();
    if (figures.endNs < 0 || figures.lateness.empty()) {
        std::fprintf(stderr, "the game did not end\n");
        return 1;
    }
    report(figures, paints.withoutChange(), player.startedNs(), player.clicks());
    return 0;
}
