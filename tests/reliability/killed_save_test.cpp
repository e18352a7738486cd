#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <csignal>
#include <random>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"

namespace {

ranking::RankingTable tableOf(std::int16_t base, const QString& name) {
    ranking::RankingTable table;
    for (int slot = 1; slot <= 10; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(base - slot);
        table.RankName[slot] = QStringLiteral("%1%2、\"%3\"").arg(name).arg(slot).arg(base);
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
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ranking::FolderRankingFiles files(folder.path());
    testing_support::FakeDialogs dialogs;
    const ranking::RankingTable older = tableOf(30000, QStringLiteral("たろう"));
    const ranking::RankingTable newer = tableOf(-100, QStringLiteral("はなこ"));
    ranking::SaveRanking(older, files, dialogs, QStringLiteral("二酸化炭素"));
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
                ranking::SaveRanking(flip ? older : newer, files, dialogs, QString());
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
    }
    EXPECT_EQ(kills, 300);
}

}  // namespace
