// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scene/night_sky.h"

namespace {

// Sum of the three low bytes, 0 to 765, with the top byte left out: 0x646464 gives 300.
int brightness(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
}

TEST(NightSky, TheDescriptionIsTheSameEveryTimeStarsOnBlackUnderALargeArc) {
    const scene::SkyPicture& sky = scene::nightSky();
    EXPECT_EQ(sky.width, 924);
    EXPECT_EQ(sky.height, 695);
    EXPECT_EQ(sky.background, (scene::Rgba{0, 0, 0, 255}));
    EXPECT_GT(sky.discs.size(), 320u + 6 * 14 + 18);
    for (const scene::SkyDisc& disc : sky.discs) {
        EXPECT_GT(disc.radius, 0);
        EXPECT_LT(disc.radius, 4);
    }
    ASSERT_EQ(sky.rings.size(), 2u);
    EXPECT_GT(sky.rings[0].radius, 2000);
    // Equal addresses: a second call hands back the same object, not an equal copy.
    EXPECT_EQ(&scene::nightSky(), &sky);
}

TEST(NightSky, TheBitmapIsMostlyBlackWithStarsAndTheArcAtAnyScale) {
    for (const double scale : {1.0, 2.0}) {
        const scene::SkyBitmap bitmap = scene::renderNightSky(scale);
        ASSERT_EQ(bitmap.width, static_cast<int>(924 * scale));
        ASSERT_EQ(bitmap.height, static_cast<int>(695 * scale));
        ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
        std::size_t black = 0;
        std::size_t bright = 0;
        for (const std::uint32_t pixel : bitmap.pixels) {
            // With the top byte zero, comparing the whole pixel with 0 below is a test for black
            // alone.
            EXPECT_EQ(pixel >> 24, 0u);
            black += pixel == 0;
            bright += brightness(pixel) > 300;
        }
        EXPECT_GT(black, bitmap.pixels.size() * 9 / 10) << scale;
        // The floor grows with the scale, not with the area: 300 at scale 1 and 600 at 2, while
        // the pixel count is four times as large.
        EXPECT_GT(bright, 300u * scale) << scale;
        // The arc reaches the bottom edge near the middle: a light grey pixel there.
        int arc = 0;
        const int row = bitmap.height - 1;
        // Only the middle fifth of the bottom row is searched: columns 369 to 553 at scale 1, by
        // integer division.
        for (int x = bitmap.width * 4 / 10; x < bitmap.width * 6 / 10; ++x) {
            arc +=
                brightness(bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width + x]) > 200;
        }
        EXPECT_GE(arc, 1) << scale;
    }
    // A scale that makes no sense draws at 1.
    EXPECT_EQ(scene::renderNightSky(0).width, 924);
}

}  // namespace
