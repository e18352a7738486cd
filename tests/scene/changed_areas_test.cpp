// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scene/changed_areas.h"
#include "support/printers.h"

namespace {

using scene::ChangedAreas;
using scene::DeviceGeometry;
using scene::DeviceRect;

// Checks how changed boxes, given in twips, become the device pixels to repaint. A box passed to
// add is scaled, grown by a margin that follows the scale, and clipped to the board; it comes back
// as that area, or as nullopt when nothing of it is on the board. Areas collect, overlapping ones
// joined, until take hands them over and leaves the set empty.
TEST(ChangedAreas, AChangeIsRepaintedInWholePixelsGrownForAntialiasing) {
    ChangedAreas once;
    EXPECT_EQ(once.add({150, 150, 150, 150}), (DeviceRect{8, 8, 14, 14}));
    ChangedAreas twice{DeviceGeometry(2)};
    EXPECT_EQ(twice.add({150, 150, 150, 150}), (DeviceRect{16, 16, 28, 28}));
    // Clipped to the board; off the board nothing at all.
    EXPECT_EQ(once.add({-300, -300, 600, 600}), (DeviceRect{0, 0, 22, 22}));
    EXPECT_EQ(once.add({1e12, 0, 100, 100}), std::nullopt);
}

TEST(ChangedAreas, OverlappingChangesJoinAndTakingThemClearsThem) {
    ChangedAreas changed;
    EXPECT_TRUE(changed.empty());
    changed.add({1500, 1500, 300, 300});  // 98, 98 .. 122, 122
    changed.add({1650, 1650, 300, 300});  // 108, 108 .. 132, 132
    changed.add({9000, 6000, 150, 150});  // apart from them
    std::vector<DeviceRect> areas = changed.take();
    ASSERT_EQ(areas.size(), 2u);
    // The joined area runs from 98 to 132 on both axes, so it is 34 wide.
    EXPECT_EQ(areas[0], (DeviceRect{98, 98, 34, 34}));
    EXPECT_EQ(areas[1], (DeviceRect{598, 398, 14, 14}));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(changed.take().empty());
}

TEST(ChangedAreas, ManySeparateChangesBecomeOneBox) {
    ChangedAreas changed;
    // The loop adds one change more than kMostAreas, each 40 pixels after the last so that none
    // overlap.
    for (int i = 0; i <= static_cast<int>(ChangedAreas::kMostAreas); ++i) {
        changed.add({i * 600.0, 0, 15, 15});
    }
    // bounds must be read before take, which clears the areas.
    const DeviceRect bounds = changed.bounds();
    const std::vector<DeviceRect> areas = changed.take();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], bounds);
    EXPECT_EQ(bounds.left, 0);
    // The last change starts at pixel 640, is one pixel wide and grows by 2, so it ends at 643.
    EXPECT_EQ(bounds.right(), 16 * 40 + 3);
}

TEST(ChangedAreas, ANewScaleOrANewFormRepaintsTheWholeBoard) {
    ChangedAreas changed;
    changed.addAll();
    EXPECT_EQ(changed.take(), (std::vector<DeviceRect>{{0, 0, 924, 645}}));
    changed.setGeometry(DeviceGeometry(1.5));
    EXPECT_EQ(changed.take(), (std::vector<DeviceRect>{{0, 0, 1386, 968}}));
}

}  // namespace
