// SPDX-License-Identifier: GPL-3.0-or-later
// The save of a ranking that many copies of the game share, on this machine's
// files: how long one save takes with one copy saving, and with eight copies
// saving game after game in the same folder and waiting on each other's lock
// (kelvora_ranking_saver, the tests' saver, one process a copy); and how late
// the board's ticks come in the real window while its saves wait on seven
// other copies. A tool of ours, not the game.
//   kelvora_bench_shared_ranking SAVER [ROUNDS]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "board/clock.h"
#include "frontend/tick_schedule.h"
#include "qt/code_page_932.h"
#include "qt/realtime_driver.h"
#include "ranking/ranking.h"
#include "ranking/ranking_entry.h"
#include "ranking/ranking_file.h"
#include "real_window.h"

extern char** environ;

namespace {

struct Figures {
    std::size_t count = 0;
    double median = 0, p99 = 0, worst = 0;
};

Figures figuresOf(std::vector<double> values) {
    Figures f;
    f.count = values.size();
    if (values.empty()) {
        return f;
    }
    std::sort(values.begin(), values.end());
    f.median = values[values.size() / 2];
    f.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    f.worst = values.back();
    return f;
}

long long systemMsFromNow(int ms) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + ms;
}

struct Copy {
    pid_t pid = -1;
    int output = -1;
};

// The saver with these arguments, its output on a pipe.
Copy startSaver(const std::string& saver, std::vector<std::string> all) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    all.insert(all.begin(), saver);
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Copy copy;
    if (posix_spawn(&copy.pid, saver.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        copy.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    copy.output = ends[0];
    return copy;
}

// Copy `id` of the game saving `rounds` games from `startMs` on.
Copy startCopy(const std::string& saver, const std::string& folder, int id, int rounds,
               long long startMs) {
    return startSaver(saver, {"save", folder, std::to_string(id), std::to_string(rounds),
                              std::to_string(startMs)});
}

// A copy that holds the lock until it is killed, once it holds it.
Copy startHolder(const std::string& saver, const std::string& folder) {
    const Copy holder = startSaver(saver, {"hold", folder});
    std::string said;
    char held[8];
    for (ssize_t got; said.size() < 5 && (got = ::read(holder.output, held, sizeof held)) != 0;) {
        if (got > 0) {
            said.append(held, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    if (said != "held\n") {
        std::fprintf(stderr, "the holder did not take the lock: \"%s\"\n", said.c_str());
    }
    return holder;
}

// The milliseconds each of the copy's saves took, once it is done.
std::vector<double> saveTimes(Copy copy) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(copy.output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(copy.output);
    int status = 0;
    ::waitpid(copy.pid, &status, 0);
    std::istringstream lines(text);
    std::vector<double> times;
    std::string word, name;
    int score = 0;
    long long micros = 0;
    while (lines >> word >> score >> name >> micros) {
        times.push_back(static_cast<double>(micros) / 1000.0);
    }
    return times;
}

// `copies` copies saving `rounds` games each, all at once, in a new folder:
// every save's time.
std::vector<double> contendedSaves(const std::string& saver, int copies, int rounds) {
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString();
    const long long start = systemMsFromNow(200);
    std::vector<Copy> started;
    for (int id = 0; id < copies; ++id) {
        started.push_back(startCopy(saver, path, id, rounds, start));
    }
    std::vector<double> all;
    for (const Copy& copy : started) {
        const std::vector<double> times = saveTimes(copy);
        all.insert(all.end(), times.begin(), times.end());
    }
    return all;
}

void printFigures(const char* what, const Figures& f) {
    std::printf("| %s | %zu | %.2f | %.2f | %.2f |\n", what, f.count, f.median, f.p99, f.worst);
}

// The real window with its round running, while other copies save in its
// folder: its own saves at the end of a game, through the game's own
// storage and the real nested event loop, and how late each tick of the
// board came meanwhile. A probe timer on the game's clock ticks every 10 ms
// beside the game's own timers, measuring how late it is woken.
struct BoardDuringSaves {
    Figures saves;
    Figures lateness;         // of the probe's ticks due during the saves, ms
    Figures latenessBetween;  // and between them, from the first on
};

// With `holdMs`, a copy holds the lock when the window's first save starts,
// and is killed that long after.
BoardDuringSaves boardDuringSaves(const std::string& saver, int others, int saves, int holdMs = 0) {
    bench::RealWindow real;
    real.open();
    const std::string path = QFile::encodeName(real.folder.path()).toStdString();
    qt::RealTimeDriver& driver = real.frame().driver();

    // Each probe tick: when it was due and how late it ran, in steady ns.
    std::vector<std::pair<std::int64_t, std::int64_t>> ticks;
    std::vector<std::pair<std::int64_t, std::int64_t>> savesFromTo;
    std::vector<double> saveMs;
    board::Timer probe(real.clock, 10);
    probe.onTimer = [&] {
        const std::int64_t due = driver.offset() + real.clock.now() * 1'000'000;
        ticks.emplace_back(due, frontend::steadyNanoseconds() - due);
    };
    // Started as a click starts the round, so that the driver wakes for it.
    driver.input([&] {
        real.window.host().clickButton(&board::Form::Start);
        probe.setEnabled(true);
    });

    const qt::QtCodePage932 codePage;
    const long long start = systemMsFromNow(300);
    std::vector<Copy> copies;
    for (int id = 1; id <= others; ++id) {
        copies.push_back(startCopy(saver, path, id, 300, start));
    }
    Copy holder;
    if (holdMs > 0) {
        holder = startHolder(saver, path);
    }
    int done = 0;
    QTimer saver_;
    QObject::connect(&saver_, &QTimer::timeout, [&] {
        if (done == saves) {
            QApplication::quit();
            return;
        }
        // The end of a game: the table read at its load, an entry, the save.
        ranking::RankingFiles& files = real.window.rankingFiles();
        ranking::RankingTable table;
        ranking::LoadRanking(table, files);
        const ranking::GameResult result{
            table, ranking::RankingEntry{static_cast<std::int16_t>(30000 + done), u"board"}};
        ranking::placeEntry(table, result.entry->score, result.entry->name);
        if (holder.pid > 0 && done == 0) {
            QTimer::singleShot(holdMs, [&] { ::kill(holder.pid, SIGKILL); });
        }
        const std::int64_t from = frontend::steadyNanoseconds();
        ranking::SaveRanking(table, result, files, real.window.dialogs(), u"二酸化炭素");
        const std::int64_t to = frontend::steadyNanoseconds();
        savesFromTo.emplace_back(from, to);
        saveMs.push_back(static_cast<double>(to - from) / 1e6);
        ++done;
    });
    QTimer::singleShot(300, [&] { saver_.start(23); });
    QApplication::exec();
    for (const Copy& copy : copies) {
        saveTimes(copy);
    }
    if (holder.pid > 0) {
        saveTimes(holder);
    }
    // A tick due while a save ran counts for the save, however late it came.
    std::vector<double> during, between;
    // Counted from the first save on: the window's first frames and the
    // copies' start are not the saves' doing.
    const std::int64_t first = savesFromTo.empty() ? 0 : savesFromTo.front().first;
    for (const auto& [due, late] : ticks) {
        if (due < first) {
            continue;
        }
        const bool inASave = std::any_of(savesFromTo.begin(), savesFromTo.end(), [due](auto span) {
            return due >= span.first && due <= span.second;
        });
        (inASave ? during : between).push_back(static_cast<double>(late) / 1e6);
    }
    return {figuresOf(saveMs), figuresOf(during), figuresOf(between)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvora_bench_shared_ranking SAVER [ROUNDS]\n");
        return 1;
    }
    // By its full path: the window's Load makes its own folder the current one.
    const std::string saver = std::filesystem::absolute(argv[1]).string();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    QApplication application(argc, argv);

    std::printf("| saves | count | median ms | p99 ms | worst ms |\n|---|---|---|---|---|\n");
    printFigures("one copy alone", figuresOf(contendedSaves(saver, 1, rounds)));
    printFigures("each of eight copies at once", figuresOf(contendedSaves(saver, 8, rounds)));
    const BoardDuringSaves board = boardDuringSaves(saver, 7, 40);
    printFigures("the window's, seven other copies saving", board.saves);
    const BoardDuringSaves held = boardDuringSaves(saver, 0, 1, 500);
    printFigures("the window's, another copy holding the lock for 500 ms", held.saves);
    std::printf(
        "\n| the board's probe tick, 10 ms | count | median late ms | p99 | worst |\n"
        "|---|---|---|---|---|\n");
    printFigures("during the window's saves", board.lateness);
    printFigures("between them", board.latenessBetween);
    printFigures("during the save that waited 500 ms", held.lateness);
    return 0;
}
