// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

// Killing a process at a random moment is fork and SIGKILL here; the Windows
// build tests its own saves against TerminateProcess in tests/win32.
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "board/conversions.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/ranking_tables.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"
#include "support/temporary_folder.h"

namespace {

using testing_support::sameTopTen;

ranking::RankingTable tableOf(std::int16_t base, const std::u16string& name) {
    ranking::RankingTable table;
    for (int slot = 1; slot <= 10; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(base - slot);
        table.RankName[slot] = name + board::textOf(slot) + u"、\"" + board::textOf(base) + u"\"";
    }
    return table;
}

// The saving process tells the test through a pipe when it begins a save
// ('b') and when it has finished one ('f').
void tell(int pipe, char what) {
    if (write(pipe, &what, 1) != 1) {
        _exit(1);
    }
}

// Reads what the saver told until it has told `what` (false: it ended first).
bool readUntil(int pipe, char what, int& begun, int& finished) {
    for (char told = 0; read(pipe, &told, 1) == 1;) {
        begun += told == 'b' ? 1 : 0;
        finished += told == 'f' ? 1 : 0;
        if (told == what) {
            return true;
        }
    }
    return false;
}

// A process that saves the ranking over and over is killed at random
// moments once its first save has begun, and in every tenth round once one
// has finished; whatever it leaves behind must read as one whole table. Most
// kills land inside a save, and the file read back is the newer table in
// some rounds (the first save of each round writes it), so saves were
// really made.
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
    int midSave = 0;    // kills that landed inside a save
    int newerRead = 0;  // rounds that read the newer table back
    for (int round = 0; round < 300; ++round) {
        int told[2] = {-1, -1};
        ASSERT_EQ(pipe(told), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(told[0]);
            for (bool flip = false;; flip = !flip) {
                tell(told[1], 'b');
                ranking::SaveRanking(flip ? older : newer, files, dialogs, u"");
                tell(told[1], 'f');
            }
        }
        close(told[1]);
        int begun = 0;
        int finished = 0;
        const bool saving = readUntil(told[0], round % 10 == 9 ? 'f' : 'b', begun, finished);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        readUntil(told[0], 0, begun, finished);  // the rest, up to the kill
        close(told[0]);
        ASSERT_TRUE(saving) << "round " << round << ": the saver ended before saving";
        kills += WIFSIGNALED(status) ? 1 : 0;
        midSave += begun > finished ? 1 : 0;

        ranking::RankingTable read;
        read.RankScore.fill(12345);  // anything not read from the file shows
        ranking::LoadRanking(read, files);
        ASSERT_TRUE(sameTopTen(read, older) || sameTopTen(read, newer))
            << "round " << round << ", seed " << seed;
        newerRead += sameTopTen(read, newer) ? 1 : 0;
        // A killed save leaves nothing in sight: at most a hidden new file.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            ASSERT_TRUE(name == "RankingData.dat" || name.starts_with('.'))
                << name << ", round " << round << ", seed " << seed;
        }
    }
    EXPECT_EQ(kills, 300);
    EXPECT_GT(midSave, 150) << "seed " << seed;
    EXPECT_GT(newerRead, 0) << "seed " << seed;
    std::cout << midSave << " of 300 kills inside a save; the newer table read back " << newerRead
              << " times\n";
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
