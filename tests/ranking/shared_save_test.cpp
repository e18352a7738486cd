// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ranking/ranking.h"
#include "ranking/ranking_entry.h"
#include "ranking/ranking_file.h"
#include "ranking_fixtures.h"
#include "support/fakes.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"
#include "support/temporary_folder.h"

// The save at the end of a game when other copies of the game share the
// file: it places the game's entry into the file as it is now, under the
// saves' lock.
namespace ranking_test {
namespace {

namespace fs = std::filesystem;
using ranking::GameResult;
using ranking::RankingEntry;
using ranking::RankingTable;
using testing_support::fileBytes;
using testing_support::writeBytes;

class SharedSaveTest : public ::testing::Test {
  protected:
    fs::path path() const { return folder.filePath("RankingData.dat"); }
    fs::path lockPath() const { return folder.filePath(".RankingData.dat.lock"); }
    std::string recordsOf(const RankingTable& table) const {
        std::string bytes;
        for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
            bytes += std::to_string(table.RankScore[slot]) + ",\"" +
                     testing_support::utf8(table.RankName[slot]) + "\"\r\n";
        }
        return bytes;
    }
    // The end of a game that loaded `atLoad` and entered `entry` into it.
    void endAGame(const RankingTable& atLoad, const std::optional<RankingEntry>& entry) {
        RankingTable table = atLoad;
        if (entry) {
            ranking::placeEntry(table, entry->score, entry->name);
        }
        ranking::SaveRanking(table, GameResult{atLoad, entry}, files, dialogs, u"二酸化炭素");
    }

    testing_support::TemporaryFolder folder;
    testing_support::StdRanking desk{folder.path()};
    testing_support::TableCodePage932 codePage;
    ranking::RankingFiles files{desk.storage, codePage};
    testing_support::FakeDialogs dialogs;
};

struct MergeCase {
    const char* name;
    std::optional<std::string> stored;  // the file at the save; none: no file
    RankingTable atLoad;
    std::optional<RankingEntry> entry;
    RankingTable written;
};

// What the save writes, from what the file holds when it saves.
TEST_F(SharedSaveTest, PlacesTheGamesEntryIntoTheFileAsItIsNow) {
    const std::string empty = repeated("0,\"\"\r\n", 10);
    const MergeCase cases[] = {
        {"no file: the game's own table", std::nullopt, tableOf({{40, u"a"}}),
         RankingEntry{20, u"n"}, tableOf({{40, u"a"}, {20, u"n"}})},
        {"another copy saved since the load",
         "50,\"b\"\r\n30,\"c\"\r\n" + repeated("0,\"\"\r\n", 8), RankingTable{},
         RankingEntry{40, u"n"}, tableOf({{50, u"b"}, {40, u"n"}, {30, u"c"}})},
        {"the new entry wins a tie, as at the entry", "30,\"b\"\r\n" + repeated("0,\"\"\r\n", 9),
         RankingTable{}, RankingEntry{30, u"n"}, tableOf({{30, u"n"}, {30, u"b"}})},
        {"a score that took no place: the file as it stands",
         "50,\"b\"\r\n" + repeated("9,\"x\"\r\n", 11), tableOf({{5, u"gone"}}), std::nullopt,
         tableOf({{50, u"b"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"},
                  {9, u"x"}})},
        {"a short file fills the slots it reaches over the table at the load",
         "60,\"b\"\r\n55,\"c\"\r\n", tableOf({{8, u"l1"}, {7, u"l2"}, {6, u"l3"}}),
         RankingEntry{7, u"n"}, tableOf({{60, u"b"}, {55, u"c"}, {7, u"n"}, {6, u"l3"}})},
        {"a broken file: read as far as it goes", "60,\"b\"\r\n99999,\"c\"\r\n" + empty,
         tableOf({{8, u"l1"}, {7, u"l2"}}), RankingEntry{1, u"n"},
         tableOf({{60, u"b"}, {7, u"l2"}, {1, u"n"}})},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path());
        if (c.stored) {
            ASSERT_TRUE(writeBytes(path(), *c.stored));
        }
        dialogs.shown.clear();
        endAGame(c.atLoad, c.entry);
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(fileBytes(path()), recordsOf(c.written));
    }
}

// Two games loaded the same file; each save keeps the other's entry.
TEST_F(SharedSaveTest, TwoGamesEndingOneAfterTheOtherKeepBothEntries) {
    ASSERT_TRUE(writeBytes(path(), "10,\"old\"\r\n" + repeated("0,\"\"\r\n", 9)));
    RankingTable loaded;
    ranking::LoadRanking(loaded, files);
    endAGame(loaded, RankingEntry{30, u"first"});
    endAGame(loaded, RankingEntry{20, u"second"});
    EXPECT_EQ(fileBytes(path()),
              recordsOf(tableOf({{30, u"first"}, {20, u"second"}, {10, u"old"}})));
    EXPECT_EQ(desk.waiting.waits, 0);
    EXPECT_EQ(desk.log.str(), "");
}

// Another copy holds the lock for a while: the save waits with the window's
// events running, then saves under the lock.
TEST_F(SharedSaveTest, WaitsForAnotherCopysLockWithTheEventsRunning) {
    if (!testing_support::kRealLocks) {
        GTEST_SKIP() << "emscripten's file system never says another holds a lock";
    }
    board::LockTry other = desk.files.tryLock(lockPath());
    ASSERT_NE(other.lock, nullptr);
    desk.waiting.whileWaiting = [&](double) {
        if (desk.waiting.waits == 5) {
            // The other copy saves and lets go.
            writeBytes(path(), "50,\"other\"\r\n" + repeated("0,\"\"\r\n", 9));
            other.lock.reset();
        }
    };
    endAGame(RankingTable{}, RankingEntry{40, u"n"});
    EXPECT_EQ(desk.waiting.waits, 5);
    EXPECT_EQ(desk.waiting.waitedMs, 5 * ranking::DesktopRanking::kLockRetryMs);
    EXPECT_EQ(fileBytes(path()), recordsOf(tableOf({{50, u"other"}, {40, u"n"}})));
    EXPECT_EQ(desk.log.str(), "");
}

// A copy that never lets go (frozen, or on a share that keeps a dead
// client's lock) holds the save a few seconds at most; it then saves
// without the lock and says so in the log.
TEST_F(SharedSaveTest, SavesWithoutALockNobodyLetsGoAfterAFewSeconds) {
    if (!testing_support::kRealLocks) {
        GTEST_SKIP() << "emscripten's file system never says another holds a lock";
    }
    const board::LockTry other = desk.files.tryLock(lockPath());
    ASSERT_NE(other.lock, nullptr);
    endAGame(RankingTable{}, RankingEntry{40, u"n"});
    EXPECT_GE(desk.waiting.waitedMs, ranking::DesktopRanking::kLockWaitMs);
    EXPECT_LT(desk.waiting.waitedMs, ranking::DesktopRanking::kLockWaitMs + 10);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileBytes(path()), recordsOf(tableOf({{40, u"n"}})));
    EXPECT_NE(desk.log.str().find("still locked by another copy of the game"), std::string::npos)
        << desk.log.str();
    EXPECT_NE(desk.log.str().find(lockPath().filename().string()), std::string::npos);
}

// A lock file that cannot be made costs no wait: the save goes on without it.
TEST_F(SharedSaveTest, SavesAtOnceWithoutALockFileThatCannotBeMade) {
    ASSERT_TRUE(fs::create_directory(lockPath()));
    endAGame(RankingTable{}, RankingEntry{40, u"n"});
    EXPECT_EQ(desk.waiting.waits, 0);
    EXPECT_EQ(fileBytes(path()), recordsOf(tableOf({{40, u"n"}})));
    EXPECT_NE(desk.log.str().find("cannot lock"), std::string::npos) << desk.log.str();
}

// A failed save shows the game's message, and tells the log which file and why.
TEST_F(SharedSaveTest, AFailedSaveTellsTheLogTheFileAndTheSystemsReason) {
    ASSERT_TRUE(fs::create_directory(path()));
    endAGame(RankingTable{}, RankingEntry{40, u"n"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"ランキングファイルの保存に失敗しました。");
    const std::string log = desk.log.str();
    EXPECT_NE(log.find("cannot save the ranking to"), std::string::npos) << log;
    EXPECT_NE(log.find(path().string()), std::string::npos) << log;
    EXPECT_EQ(log.find("gave no reason"), std::string::npos) << log;
}

}  // namespace
}  // namespace ranking_test
