// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

// Many copies of the game in one folder, as separate processes saving
// through the real files and lock (kelvora_ranking_saver). POSIX processes
// here; the Windows build drives the same saver under Wine in tests/win32.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/ranking_tables.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"
#include "support/temporary_folder.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::shown;
using testing_support::Snapshot;
using testing_support::snapshotOf;
using testing_support::topTenOf;

// A saver process with its output on a pipe.
struct Copy {
    pid_t pid = -1;
    int output = -1;
};

Copy spawnSaver(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    std::vector<std::string> all{KELVORA_RANKING_SAVER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Copy copy;
    copy.pid = ::fork();
    if (copy.pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    copy.output = pipeEnds[0];
    return copy;
}

// Everything the process wrote until it closed its output.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return text;
}

int exitStatus(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long long systemMsFromNow(int ms) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + ms;
}

using Entries = std::map<int, std::u16string>;  // score -> name; every score is one copy's

// Eight copies end game after game at the same moments, each loading the
// file, playing a little while the others save, and saving its own entry.
// Watched all along, the file is always ten whole records, and never worse
// than before: no entry, once among the ten best, is lost while better ones
// are still to come. At the end it is the ten best of every entry saved.
TEST(SharedRanking, EightCopiesSavingTogetherKeepTheTenBestOfEveryEntry) {
    constexpr int kCopies = 8;
    constexpr int kRounds = 40;
    const testing_support::TemporaryFolder folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path file = folder.filePath("RankingData.dat");
    const testing_support::TableCodePage932 codePage;

    const std::string start = std::to_string(systemMsFromNow(300));
    std::vector<Copy> copies;
    for (int id = 0; id < kCopies; ++id) {
        copies.push_back(spawnSaver(
            {"save", folder.path().string(), std::to_string(id), std::to_string(kRounds), start}));
        ASSERT_GT(copies.back().pid, 0);
    }

    // Watches until every copy is done.
    std::vector<int> floor(ranking::kTopTen, 0);  // the worst each place has been
    int looks = 0;
    for (bool running = true; running;) {
        running = false;
        for (const Copy& copy : copies) {
            siginfo_t info{};
            running = running || (::waitid(P_PID, static_cast<id_t>(copy.pid), &info,
                                           WEXITED | WNOHANG | WNOWAIT) == 0 &&
                                  info.si_pid == 0);
        }
        const std::string bytes = testing_support::fileBytes(file);
        if (bytes.empty()) {
            continue;  // not saved yet
        }
        ++looks;
        const Snapshot now = snapshotOf(bytes, codePage);
        ASSERT_TRUE(now.whole) << "a torn or short file: " << shown(now.slots);
        for (int place = 0; place < ranking::kTopTen; ++place) {
            ASSERT_GE(now.slots[place].first, floor[place])
                << "place " << place + 1 << " got worse: " << shown(now.slots);
            floor[place] = now.slots[place].first;
        }
    }

    Entries saved;
    for (const Copy& copy : copies) {
        const std::string output = readAll(copy.output);
        EXPECT_EQ(exitStatus(copy.pid), 0);
        std::istringstream lines(output);
        std::string word, name;
        int score = 0;
        long long micros = 0;
        while (lines >> word >> score >> name >> micros) {
            saved[score] = std::u16string(name.begin(), name.end());
        }
    }
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(kCopies * kRounds));
    EXPECT_GT(looks, 0);

    const Snapshot last = snapshotOf(testing_support::fileBytes(file), codePage);
    EXPECT_TRUE(last.whole);
    EXPECT_EQ(shown(last.slots), shown(topTenOf(saved)));
}

// A copy that dies while it holds the lock (killed, or its machine gone)
// holds up nobody: the system lets go of its lock with it.
TEST(SharedRanking, ACopyKilledWhileHoldingTheLockHoldsUpNoSave) {
    const testing_support::TemporaryFolder folder;
    ASSERT_TRUE(folder.isValid());
    Copy holder = spawnSaver({"hold", folder.path().string()});
    ASSERT_GT(holder.pid, 0);
    char held[8] = {};
    ASSERT_EQ(::read(holder.output, held, 5), 5);
    ASSERT_EQ(std::string(held), "held\n");

    testing_support::StdRanking desk(folder.path());
    const fs::path lockFile = ranking::DesktopRanking::lockPathFor(desk.storage.path());
    EXPECT_TRUE(desk.files.tryLock(lockFile).busy) << "the holder holds it";
    ASSERT_EQ(::kill(holder.pid, SIGKILL), 0);
    EXPECT_EQ(exitStatus(holder.pid), -1);
    ::close(holder.output);

    const testing_support::TableCodePage932 codePage;
    ranking::RankingFiles files(desk.storage, codePage);
    testing_support::FakeDialogs dialogs;
    ranking::RankingTable table;
    table.RankScore[1] = 12;
    table.RankName[1] = u"after";
    ranking::SaveRanking(table, ranking::GameResult{ranking::RankingTable{}, {{12, u"after"}}},
                         files, dialogs, u"");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(desk.waiting.waits, 0) << "the save waited for a lock nobody held";
    EXPECT_EQ(desk.log.str(), "");
    ranking::RankingTable read;
    ranking::LoadRanking(read, files);
    EXPECT_EQ(read.RankName[1], u"after");
}

}  // namespace

#endif
