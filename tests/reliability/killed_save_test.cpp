// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

// Killing a process at a random moment is fork and SIGKILL here; the Windows
// build tests its own saves against TerminateProcess in tests/win32.
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include "board/conversions.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"
#include "support/temporary_folder.h"

namespace {

ranking::RankingTable tableOf(std::int16_t base, const std::u16string& name) {
    ranking::RankingTable table;
    for (int slot = 1; slot <= 10; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(base - slot);
        table.RankName[slot] = name + board::textOf(slot) + u"、\"" + board::textOf(base) + u"\"";
    }
    return table;
}

bool sameTopTen(const ranking::RankingTable& a, const ranking::RankingTable& b) {
    for (int slot = 1; slot <= 10; ++slot) {
        if (a.RankScore[slot] != b.RankScore[slot] || a.RankName[slot] != b.RankName[slot]) {
            return false;
        }
    }
    return true;
}

// A process that saves the ranking over and over is killed at random
// moments; whatever it leaves behind must read as one whole table.
TEST(KilledMidSave, TheFileAlwaysReadsAsAWholeTableOldOrNew) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "emscripten's POSIX emulation has no fork";
#endif
    const testing_support::TemporaryFolder folder;
    ASSERT_TRUE(folder.isValid());
    testing_support::StdRanking desk(folder.path());
    const testing_support::TableCodePage932 codePage;
    ranking::RankingFiles files(desk.storage, codePage);
    testing_support::FakeDialogs dialogs;
    const ranking::RankingTable older = tableOf(30000, u"たろう");
    const ranking::RankingTable newer = tableOf(-100, u"はなこ");
    ranking::SaveRanking(older, files, dialogs, u"二酸化炭素");
    ASSERT_TRUE(dialogs.shown.empty());

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int kills = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool flip = false;; flip = !flip) {
                ranking::SaveRanking(flip ? older : newer, files, dialogs, u"");
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;

        ranking::RankingTable read;
        read.RankScore.fill(12345);  // anything not read from the file shows
        ranking::LoadRanking(read, files);
        ASSERT_TRUE(sameTopTen(read, older) || sameTopTen(read, newer))
            << "round " << round << ", seed " << seed;
        // A killed save leaves nothing in sight: at most a hidden new file.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            ASSERT_TRUE(name == "RankingData.dat" || name.starts_with('.'))
                << name << ", round " << round << ", seed " << seed;
        }
    }
    EXPECT_EQ(kills, 300);
    // The next save takes away whatever the killed ones left but the lock
    // file, and finds the lock free: the system let it go with each kill.
    ranking::SaveRanking(older, files, dialogs, u"");
    EXPECT_EQ(desk.waiting.waits, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace

#endif  // _WIN32
