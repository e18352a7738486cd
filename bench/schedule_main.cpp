#include <cstdio>

#include "timer_schedule.h"
#include "virtual_round.h"

// Writes the timer schedule of a whole round played in virtual time, for the
// Windows build's reference loop, which runs where the core's test services
// are not built. A tool of ours, not the game.
//   kelvora_bench_schedule FILE
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvora_bench_schedule FILE\n");
        return 2;
    }
    const bench::TimerSchedule schedule = bench::virtualRoundSchedule();
    if (schedule.ticks.empty()) {
        std::fprintf(stderr, "the round did not end\n");
        return 1;
    }
    if (!bench::saveSchedule(schedule, argv[1])) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu ticks written to %s\n", schedule.ticks.size(), argv[1]);
    return 0;
}
