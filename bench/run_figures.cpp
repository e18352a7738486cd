// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_figures.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "board/layout.h"
#include "timer_schedule.h"

namespace bench {
namespace {

constexpr std::int64_t kRoundNs = board::layout::kRoundMs * kNsPerMs;

}  // namespace

// The cast comes before the division so that fractions survive: 1,500,000 ns gives 1.5, not 1.
double milliseconds(std::int64_t ns) {
    return static_cast<double>(ns) / kNsPerMs;
}

// Writes one "name value" line, the form parse() reads back in the parent process, so a name must
// not contain spaces.
void print(const char* name, double value) {
    std::printf("%s %.6f\n", name, value);
}

// Reads name and number pairs until one fails to parse, and drops whatever follows that point. A
// name that comes twice keeps its last value.
Printed parse(const std::string& text) {
    Printed values;
    std::istringstream in(text);
    std::string name;
    double value = 0;
    while (in >> name >> value) {
        values[name] = value;
    }
    return values;
}

// Both vectors get their room up front, so that tick() does not allocate during the run until n
// ticks are exceeded.
void Run::reserve(std::size_t n) {
    lateness.reserve(n);
    due.reserve(n);
}

// The two vectors run in parallel: index i in each belongs to the same tick, which the figures
// below rely on.
void Run::tick(std::int64_t late, board::Clock::Ms at) {
    lateness.push_back(late);
    due.push_back(at);
}

// The largest distance from the due time, early or late, among ticks due at or after the end's
// tick: 3 ms early and 2 ms late give 3. Without such ticks it is 0.
double Run::worstFromEndMs() const {
    std::int64_t worst = 0;
    for (std::size_t i = 0; i < lateness.size(); ++i) {
        if (due[i] >= endDue) {
            worst = std::max(worst, lateness[i] < 0 ? -lateness[i] : lateness[i]);
        }
    }
    return milliseconds(worst);
}

double Run::latestAfterEndMs() const {
    if (lateness.empty()) {
        return 0;
    }
    // Of equally late ticks the first is taken. The result is negative when that tick was due
    // before the end's.
    const auto latest = std::max_element(lateness.begin(), lateness.end());
    return static_cast<double>(due[static_cast<std::size_t>(latest - lateness.begin())] - endDue);
}

// The start and end times, endDue and both CPU readings must be set before this is called, and the
// end must differ from the start, since the game's length is a divisor.
void Run::printFigures(double peakMegabytes) const {
    const LatenessFigures f = latenessFigures(lateness);
    const std::int64_t gameNs = endNs - startNs;
    print("ticks", static_cast<double>(f.ticks));
    print("median_ms", milliseconds(f.medianNs));
    print("p99_ms", milliseconds(f.p99Ns));
    print("worst_ms", milliseconds(f.worstNs));
    print("earliest_ms", milliseconds(f.earliestNs));
    print("latest_ms", milliseconds(f.latestNs));
    print("end_ms", milliseconds(gameNs - kRoundNs));
    // CPU time as a share of the time elapsed: 1.2 s of CPU over a 60 s game prints 2.
    print("cpu_percent",
          100.0 * static_cast<double>(cpuAtEnd - cpuAtStart) / static_cast<double>(gameNs));
    print("peak_mb", peakMegabytes);
    print("latest_after_end_ms", latestAfterEndMs());
    print("worst_from_end_ms", worstFromEndMs());
    // Indices are sorted instead of the lateness values, so that each of the latest ticks can
    // still be matched with its due time.
    std::vector<std::size_t> order(lateness.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // A run with fewer than three ticks prints fewer late entries, and printLatestTicks() allows
    // for that.
    const std::size_t n = std::min<std::size_t>(3, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [this](std::size_t a, std::size_t b) { return lateness[a] > lateness[b]; });
    for (std::size_t k = 0; k < n; ++k) {
        const std::string name = "late" + std::to_string(k + 1);
        print((name + "_ms").c_str(), milliseconds(lateness[order[k]]));
        print((name + "_after_end_ms").c_str(), static_cast<double>(due[order[k]] - endDue));
    }
}

std::vector<FigureRow> figureRows(const std::string& medianGoal, const std::string& p99Goal,
                                  const std::string& memoryLabel, const std::string& memoryGoal) {
    // Each name must be one that printFigures() prints, because printSideBySide() looks it up with
    // at(), which throws for a missing key. The last field says whether a ratio to the reference
    // is shown.
    return {
        {"median_ms", "tick off its due time, median (ms)", medianGoal, true},
        {"p99_ms", "tick off its due time, 99th pct (ms)", p99Goal, true},
        {"worst_ms", "tick off its due time, worst (ms)", "<= 5", true},
        {"earliest_ms", "  earliest tick (ms, negative = early)", "", false},
        {"latest_ms", "  latest tick (ms)", "", false},
        {"latest_after_end_ms", "  it came, after the end's tick (ms)", "", false},
        {"worst_from_end_ms", "worst from the end's tick on (ms)", "<= 5", true},
        {"end_ms", "end against Start + " + std::to_string(board::layout::kRoundMs) + " ms (ms)",
         "within 2", false},
        {"cpu_percent", "CPU over the game (% of one core)", "<= 3", true},
        {"peak_mb", memoryLabel, memoryGoal, true},
        {"ticks", "timer ticks", "", false},
    };
}

void printSideBySide(const Printed& game, const Printed& reference,
                     const std::vector<FigureRow>& rows) {
    std::printf("%-40s %10s %10s %8s %14s\n", "figure", "game", "reference", "ratio", "goal");
    for (const FigureRow& row : rows) {
        const double g = game.at(row.name), r = reference.at(row.name);
        std::printf("%-40s %10.3f %10.3f ", row.label.c_str(), g, r);
        // A reference of zero has no ratio. The blank is eight wide, like the seven digits and the
        // "x", so the goal column stays aligned.
        if (row.ratio && r != 0) {
            std::printf("%7.2fx", g / r);
        } else {
            std::printf("%8s", "");
        }
        std::printf(" %14s\n", row.goal.c_str());
    }
}

void printLatestTicks(const Printed& game, const Printed& reference) {
    for (const Printed* side : {&game, &reference}) {
        std::printf("%s's three latest ticks (ms late, at ms after the end's tick):",
                    side == &game ? "the game" : "the reference");
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "late" + std::to_string(k);
            if (side->count(name + "_ms") != 0) {
                std::printf(" %.2f at %+.0f;", side->at(name + "_ms"),
                            side->at(name + "_after_end_ms"));
            }
        }
        std::printf("\n");
    }
}

}  // namespace bench
