// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/clock.h"

// What the real-time benchmarks of both front ends measure and print alike: a
// run's ticks, its end and its CPU, printed by the child run as one
// "name value" a line for the parent to read, and the game's run and the
// reference loop's side by side. Standard library only.
namespace bench {

inline constexpr std::int64_t kNsPerMs = 1'000'000;

double milliseconds(std::int64_t ns);

// What a child run printed.
using Printed = std::map<std::string, double>;
void print(const char* name, double value);
Printed parse(const std::string& text);

// The figures both runs share: lateness, the end, CPU and memory.
struct Run {
    std::vector<std::int64_t> lateness;  // ns, every tick from "Start" to the end's answer
    std::vector<board::Clock::Ms> due;   // of each of those ticks
    std::int64_t startNs = -1;           // monotonic time of "Start"
    std::int64_t endNs = -1;             // of the end's tick
    board::Clock::Ms endDue = -1;
    std::int64_t cpuAtStart = 0, cpuAtEnd = 0;

    void reserve(std::size_t n);
    void tick(std::int64_t late, board::Clock::Ms at);
    // The latest of the ticks from the end's tick on: those behind its dialogs.
    double worstFromEndMs() const;
    // Where the latest tick came, in virtual ms after the end's tick.
    double latestAfterEndMs() const;
    // Every figure, the memory as the platform tells it; then the three
    // latest ticks, how late and when after the end's tick.
    void printFigures(double peakMegabytes) const;
};

// One row of the side-by-side report.
struct FigureRow {
    std::string name;   // as printed by the runs
    std::string label;  // as shown
    std::string goal;
    bool ratio = false;  // the game's against the reference loop's
};
// The rows of both front ends' reports, with their own goals for the median
// and the 99th percentile and their own name for the peak memory.
std::vector<FigureRow> figureRows(const std::string& medianGoal, const std::string& p99Goal,
                                  const std::string& memoryLabel, const std::string& memoryGoal);
// The game's run and the reference loop's, a row each.
void printSideBySide(const Printed& game, const Printed& reference,
                     const std::vector<FigureRow>& rows);
// The three latest ticks of each.
void printLatestTicks(const Printed& game, const Printed& reference);

}  // namespace bench
