#include <gtest/gtest.h>

#include <filesystem>

#include "ranking_fixtures.h"
#include "support/harness.h"

using namespace ranking_fixtures;

namespace {

TEST(RankingWindow, FirstStartWithoutAFileOpensQuietlyWithTenEmptySlots) {
    CurrentFolderGuard currentFolder;
    testing_support::Harness harness;
    EXPECT_TRUE(harness.dialogs.shown.empty());
    EXPECT_EQ(slotsOf(harness.window.ranking), slotsOf(RankingTable{}));
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()),
              std::filesystem::canonical(harness.folder.path()));
    EXPECT_FALSE(std::filesystem::exists(harness.rankingPath()));
}

// The table lives with the window object: each showing of the window reads
// the file again over the slots it reaches and leaves the others, and the
// work slot, as they were.
TEST(RankingWindow, EveryShowingOfTheWindowReadsTheFileAgain) {
    CurrentFolderGuard currentFolder;
    testing_support::Harness harness;
    writeBytes(harness.rankingPath(), "42,\"a\"\r\n35,\"b\"\r\n");
    harness.window.ranking = heldTable();
    harness.window.close();
    harness.window.show();

    std::vector<Slot> expected = slotsOf(heldTable());
    expected[0] = {42, u"a"};
    expected[1] = {35, u"b"};
    EXPECT_EQ(slotsOf(harness.window.ranking), expected);
    EXPECT_TRUE(harness.dialogs.shown.empty());
}

}  // namespace
