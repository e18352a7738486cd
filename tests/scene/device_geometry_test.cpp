// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/device_geometry.h"
#include "support/printers.h"

namespace {

using scene::DeviceGeometry;
using scene::DeviceRect;

// Checks the conversions between the board's twips and device pixels, where fifteen twips make a
// board pixel and the scale is the device ratio times the fit. Positions and boxes convert as real
// numbers in both directions. Rounding comes in only for whole-pixel results: the client rectangle
// and the areas to paint, which are also clipped and may turn out to be nothing. Ratios and fits
// outside their range are replaced by 1 before they can reach any of this.
TEST(DeviceGeometry, ScalesTheBoardsPixelsByTheDeviceRatioAndTheFit) {
    struct Case {
        double ratio, fit;
        double scale;
        DeviceRect client;
    };
    // The client's sides round to the nearest pixel, a half going up: 645 x 1.25 = 806.25 gives
    // 806, while 645 x 1.5 = 967.5 gives 968. toDevice does not round, so the Earth's side at 1.25
    // stays 408.75.
    const Case cases[] = {
        {1, 1, 1, {0, 0, 924, 645}},      {2, 1, 2, {0, 0, 1848, 1290}},
        {1.5, 1, 1.5, {0, 0, 1386, 968}}, {1.25, 1, 1.25, {0, 0, 1155, 806}},
        {2, 0.5, 1, {0, 0, 924, 645}},    {1, 0.75, 0.75, {0, 0, 693, 484}},
    };
    for (const Case& c : cases) {
        const DeviceGeometry geometry(c.ratio, c.fit);
        EXPECT_DOUBLE_EQ(geometry.scale(), c.scale) << c.ratio << " x " << c.fit;
        EXPECT_EQ(geometry.clientRect(), c.client) << c.ratio << " x " << c.fit;
        // The Earth's box: 4680, 2790, 4905 twips square is 312, 186, 327 board pixels.
        EXPECT_EQ(geometry.toDevice(board::RectF{4680, 2790, 4905, 4905}),
                  (board::RectF{312 * c.scale, 186 * c.scale, 327 * c.scale, 327 * c.scale}));
    }
}

TEST(DeviceGeometry, RatiosAndFitsThatMakeNoSenseCountAsOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity need their own cases, because a plain test for values of zero or less lets
    // both through.
    for (const double ratio : {0.0, -2.0, nan, inf}) {
        EXPECT_EQ(DeviceGeometry(ratio).deviceRatio(), 1.0) << ratio;
    }
    // A fit only ever shrinks the board.
    for (const double fit : {0.0, -0.5, 1.5, nan, inf}) {
        EXPECT_EQ(DeviceGeometry(2, fit).fit(), 1.0) << fit;
    }
    EXPECT_EQ(DeviceGeometry(2, 0.5).fit(), 0.5);
}

TEST(DeviceGeometry, AClickMapsBackToTheTwipsItWasDrawnAt) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const double fit : {1.0, 0.8}) {
            const DeviceGeometry geometry(ratio, fit);
            const board::PointF twips{9000, 4350};
            const board::PointF back = geometry.toTwips(geometry.toDevice(twips));
            // The trip there and back multiplies and divides by scales such as 0.8 that binary
            // fractions cannot hold exactly, hence a tolerance instead of equality.
            EXPECT_NEAR(back.x, twips.x, 1e-9) << ratio << " x " << fit;
            EXPECT_NEAR(back.y, twips.y, 1e-9) << ratio << " x " << fit;
        }
    }
    // At one device pixel to the board's pixel, exactly fifteen twips to it.
    EXPECT_EQ(DeviceGeometry{}.toTwips(board::PointF{600, 290}), (board::PointF{9000, 4350}));
    EXPECT_EQ(DeviceGeometry(2).toTwips(board::PointF{1200, 580}), (board::PointF{9000, 4350}));
}

TEST(DeviceGeometry, AreasAreWholePixelsClippedToTheClientAndGrownByTheMargin) {
    const DeviceGeometry once;
    const DeviceRect client = once.clientRect();
    // The box covers pixels 10 to 20; the margin of 2 device pixels makes that 8 to 22, a side of
    // 14.
    EXPECT_EQ(once.pixelArea({150, 150, 150, 150}, client, 2), (DeviceRect{8, 8, 14, 14}));
    EXPECT_EQ(once.pixelArea({-300, -300, 600, 600}, client, 0), (DeviceRect{0, 0, 20, 20}));
    // Edges round outwards: 0.5 to 1.5 touches two pixels, so the area is 0 to 2.
    EXPECT_EQ(once.pixelArea({7.5, 7.5, 15, 15}, client, 0), (DeviceRect{0, 0, 2, 2}));
    // A box far beyond the range of an int must still clip to the client.
    EXPECT_EQ(once.pixelArea({0, 0, 1e30, 1e30}, client, 0), client);
    const DeviceGeometry twice(2);
    EXPECT_EQ(twice.pixelArea({150, 150, 150, 150}, twice.clientRect(), 4),
              (DeviceRect{16, 16, 28, 28}));
}

TEST(DeviceGeometry, AreasFarAwayOrNotANumberAreNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        board::RectF twips;
        double margin;
    };
    // Infinite and NaN edges stand beside finite ones; a left of -inf with a width of inf has NaN
    // as its right edge. The boxes with no margin end exactly on an edge of the client, as 13860 /
    // 15 = 924 does. The last one ends 2.67 pixels to the left, just too far for a margin of 2.
    const Case far[] = {
        {{1e12, 6240, 2400, 960}, 2}, {{-1e12, 6240, 2400, 960}, 2}, {{6780, 1e300, 2400, 960}, 2},
        {{nan, 6240, 2400, 960}, 2},  {{inf, 6240, 2400, 960}, 2},   {{-inf, 0, inf, 960}, 2},
        {{0, 0, nan, 960}, 2},        {{13860, 0, 100, 100}, 0},     {{0, 9675, 100, 100}, 0},
        {{-100, 0, 100, 100}, 0},     {{-140, 0, 100, 100}, 2},
    };
    for (const double ratio : {1.0, 2.0}) {
        const DeviceGeometry geometry(ratio);
        const DeviceRect client = geometry.clientRect();
        const board::RectF clientBox{0, 0, static_cast<double>(client.width),
                                     static_cast<double>(client.height)};
        for (const Case& c : far) {
            EXPECT_EQ(geometry.pixelArea(c.twips, client, c.margin), std::nullopt)
                << c.twips.left << "," << c.twips.top << " at " << ratio;
            // The boxes without a margin touch the client's edge, so reaches is asked only about
            // those that lie clear of it or are not finite.
            if (c.margin > 0) {
                EXPECT_FALSE(scene::reaches(geometry.toDevice(c.twips), clientBox))
                    << c.twips.left << "," << c.twips.top << " at " << ratio;
            }
        }
    }
}

}  // namespace
