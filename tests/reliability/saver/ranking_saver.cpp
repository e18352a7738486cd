// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game at its saves, for the tests of many copies sharing
// one RankingData.dat: a process that ends game after game in the folder it
// is given, each time loading the ranking, placing an entry of its own and
// saving, or one that takes the saves' lock and holds it until it is killed.
//
//   kelvora_ranking_saver save FOLDER ID ROUNDS START_MS
//       From START_MS (milliseconds of the system clock since 1970, so that
//       every copy starts at the same moment), ROUNDS games of copy ID
//       (0 to 99): game r enters score 100 * r + ID under the name "pIDrR".
//       Prints "saved SCORE NAME MICROSECONDS" after each save, with the time
//       the save took; exits 2 when a save failed.
//   kelvora_ranking_saver hold FOLDER
//       Takes the lock, prints "held", and waits to be killed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "ranking/ranking.h"
#include "ranking/ranking_entry.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"

namespace {

using Clock = std::chrono::steady_clock;

// A copy without a window waits for the lock in real time.
class SleepingWaiting : public board::Waiting {
  public:
    double letEventsRun(double ms) override {
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    double nowMs() override {
        return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
    }
};

std::u16string nameOf(int id, int round) {
    char name[16];
    std::snprintf(name, sizeof name, "p%02dr%02d", id, round);
    return std::u16string(name, name + std::char_traits<char>::length(name));
}

void waitUntil(long long startMs) {
    const auto start = std::chrono::system_clock::time_point(std::chrono::milliseconds(startMs));
    std::this_thread::sleep_until(start);
}

int save(const std::filesystem::path& folder, int id, int rounds, long long startMs) {
    testing_support::StdDesktopFiles files(folder);
    SleepingWaiting waiting;
    ranking::DesktopRanking storage(files, waiting);
    const testing_support::TableCodePage932 codePage;
    ranking::RankingFiles rankingFiles(storage, codePage);
    testing_support::FakeDialogs dialogs;
    std::mt19937 random(static_cast<unsigned>(id));
    std::uniform_int_distribution<int> playUs(0, 2000);

    waitUntil(startMs);
    for (int round = 0; round < rounds; ++round) {
        // The window's Load, a game in which other copies may save, its
        // entry, and the save at its end.
        ranking::RankingTable table;
        ranking::LoadRanking(table, rankingFiles);
        const ranking::GameResult result{
            table,
            ranking::RankingEntry{static_cast<std::int16_t>(100 * round + id), nameOf(id, round)}};
        ranking::placeEntry(table, result.entry->score, result.entry->name);
        std::this_thread::sleep_for(std::chrono::microseconds(playUs(random)));
        const Clock::time_point saveStart = Clock::now();
        ranking::SaveRanking(table, result, rankingFiles, dialogs, u"");
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - saveStart);
        if (!dialogs.shown.empty()) {
            std::cerr << "copy " << id << ": save " << round << " failed\n";
            return 2;
        }
        std::printf("saved %d p%02dr%02d %lld\n", result.entry->score, id, round,
                    static_cast<long long>(took.count()));
        std::fflush(stdout);
    }
    return 0;
}

int hold(const std::filesystem::path& folder) {
    testing_support::StdDesktopFiles files(folder);
    const std::filesystem::path lockFile =
        ranking::DesktopRanking::lockPathFor(folder / "RankingData.dat");
    board::LockTry lock = files.tryLock(lockFile);
    if (!lock.lock) {
        std::cerr << "cannot take the lock: " << (lock.busy ? "busy" : lock.failure) << "\n";
        return 2;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save" && argc == 6) {
        const int id = std::atoi(argv[3]);
        const int rounds = std::atoi(argv[4]);
        if (id < 0 || id > 99 || rounds < 0 || rounds > 300) {
            return 1;
        }
        return save(argv[2], id, rounds, std::atoll(argv[5]));
    }
    if (mode == "hold" && argc == 3) {
        return hold(argv[2]);
    }
    std::cerr << "usage: kelvora_ranking_saver save FOLDER ID ROUNDS START_MS\n"
                 "       kelvora_ranking_saver hold FOLDER\n";
    return 1;
}
