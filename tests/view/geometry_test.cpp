// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/printers.h"
#include "view/geometry.h"

namespace {

TEST(Geometry, ColoursAreBlueGreenRedWords) {
    // Red is the lowest byte: 0xFF8080 has blue 0xFF, green 0x80 and red 0x80, so QColor(128, 128,
    // 255).
    const std::pair<board::Color, QColor> cases[] = {
        {0x0000C0, QColor(192, 0, 0)},     {0x00FFFF, QColor(255, 255, 0)},
        {0xFF00FF, QColor(255, 0, 255)},   {0x00FF00, QColor(0, 255, 0)},
        {0xFF8080, QColor(128, 128, 255)}, {0x80C0FF, QColor(255, 192, 128)},
        {0x0000FF, QColor(255, 0, 0)},     {0xFFFF00, QColor(0, 255, 255)},
    };
    for (const auto& [bgr, rgb] : cases) {
        EXPECT_EQ(view::qtColor(bgr), rgb) << std::hex << bgr;
    }
}

TEST(Geometry, TwipsAreFifteenToThePixel) {
    // The last two numbers are width and height, not right and bottom: 4905 / 15 = 327 for both.
    EXPECT_EQ(view::toPixels(board::RectF{4680, 2790, 4905, 4905}), QRectF(312, 186, 327, 327));
    EXPECT_EQ(view::toTwips(QPointF(600, 290)), board::PointF(9000, 4350));
}

TEST(Geometry, AreasAreClippedToTheClientAndGrownByTheMargin) {
    const QRect client = view::clientRect();
    // 150 / 15 = 10, so a square of 10 at (10, 10); 2 more on each side make it 14 at (8, 8).
    EXPECT_EQ(view::pixelArea(board::RectF{150, 150, 150, 150}, client, 2), QRect(8, 8, 14, 14));
    EXPECT_EQ(view::pixelArea(board::RectF{-300, -300, 600, 600}, client, 0), QRect(0, 0, 20, 20));
    // Half a pixel to one and a half: the area is rounded outwards, so both pixels touched are in
    // it.
    EXPECT_EQ(view::pixelArea(board::RectF{7.5, 7.5, 15, 15}, client, 0), QRect(0, 0, 2, 2));
    EXPECT_EQ(view::pixelArea(board::RectF{0, 0, 1e30, 1e30}, client, 0), client);
}

TEST(Geometry, AreasFarAwayOrNotANumberAreNothing) {
    const QRect client = view::clientRect();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        board::RectF twips;
        double margin;
    };
    // Besides the huge and the undefined, these hold near misses: {-100, 0, 100, 100} ends exactly
    // at 0 and so covers nothing, and {-140, 0, 100, 100} ends at -40 / 15, about -2.7 pixels,
    // which a margin of 2 does not bring back.
    const Case cases[] = {
        {{1e12, 6240, 2400, 960}, 2}, {{-1e12, 6240, 2400, 960}, 2}, {{6780, 1e300, 2400, 960}, 2},
        {{nan, 6240, 2400, 960}, 2},  {{inf, 6240, 2400, 960}, 2},   {{-inf, 0, inf, 960}, 2},
        {{0, 0, nan, 960}, 2},        {{13860, 0, 100, 100}, 0},     {{0, 9675, 100, 100}, 0},
        {{-100, 0, 100, 100}, 0},     {{-140, 0, 100, 100}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view::pixelArea(c.twips, client, c.margin), std::nullopt)
            << c.twips.left << "," << c.twips.top;
    }
    for (const Case& c : cases) {
        // reaches() is given no margin, and the cases without one, which lie right at the client's
        // edges, are left out here.
        if (c.margin == 2) {
            EXPECT_FALSE(view::reaches(view::toPixels(c.twips), QRectF(client))) << c.twips.left;
        }
    }
}

}  // namespace
