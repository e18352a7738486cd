// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "board/layout.h"
#include "ranking_fixtures.h"
#include "support/harness.h"

using namespace ranking_test;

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

// A FIFO named RankingData.dat beside the program: the window opens at
// once with its table as it was, and the save at the end of the next game
// puts a whole file in the FIFO's place.
TEST(RankingWindow, AFifoInPlaceOfTheFileNeverHoldsTheWindowUp) {
    KELVORA_SKIP_WITHOUT_SPECIAL_FILES();
    CurrentFolderGuard currentFolder;
    testing_support::Harness harness;
    harness.window.close();
    ASSERT_TRUE(testing_support::makeFifo(harness.rankingPath()));
    harness.window.ranking = heldTable();
    ASSERT_TRUE(returnsWithoutAWriter(harness.rankingPath(), [&] { harness.window.show(); }));
    ASSERT_TRUE(harness.window.isOpen());
    EXPECT_EQ(slotsOf(harness.window.ranking), slotsOf(heldTable()));

    harness.window.ranking = RankingTable{};
    harness.dialogs.names.push_back(u"たろう");
    harness.pressStart();
    harness.advance(board::layout::kRoundMs);
    EXPECT_FALSE(harness.window.isOpen());  // No: the program ends
    // Reading a FIFO left in place would wait for a writer for ever.
    ASSERT_TRUE(std::filesystem::is_regular_file(harness.rankingPath()));
    EXPECT_EQ(fileBytes(harness.rankingPath()),
              "0,\"\x82\xBD\x82\xEB\x82\xA4\"\r\n" + repeated("0,\"\"\r\n", 9));
}

}  // namespace
