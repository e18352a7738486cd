// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "qt/art.h"

namespace {

// The values index the array of counts in the star test, which has one slot for each, so a new
// tint needs a larger array there.
enum class Tint { Black, White, Orange, Green, Grey, Other };

// The order of the checks matters. Black means exactly zero and goes first, or it would fall under
// Grey; green goes before the spread check, since (165, 203, 165) has a spread of only 38 and
// would pass as Grey.
Tint tintOf(QColor c) {
    const int r = c.red(), g = c.green(), b = c.blue();
    if (r + g + b == 0) {
        return Tint::Black;
    }
    if (r > 200 && g > 120 && g < 200 && b < 110) {
        return Tint::Orange;
    }
    if (g > 200 && r < 170 && b < 170) {
        return Tint::Green;
    }
    if (std::max({r, g, b}) - std::min({r, g, b}) < 40) {
        return r > 180 ? Tint::White : Tint::Grey;
    }
    return Tint::Other;
}

TEST(NightSky, IsTheSamePictureEveryTimeAtItsSizeAndRatio) {
    const QImage once = qt::nightSky(1);
    EXPECT_EQ(once.size(), QSize(924, 695));
    EXPECT_EQ(once.devicePixelRatio(), 1.0);
    EXPECT_EQ(once, qt::nightSky(1));
    const QImage twice = qt::nightSky(2);
    EXPECT_EQ(twice.size(), QSize(1848, 1390));
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(924, 695));
}

TEST(NightSky, IsABlackSkyWithWhiteOrangeAndGreenStars) {
    const QImage sky = qt::nightSky(1);
    int counts[6] = {};
    for (int y = 0; y < sky.height(); ++y) {
        for (int x = 0; x < sky.width(); ++x) {
            ++counts[static_cast<int>(tintOf(sky.pixelColor(x, y)))];
        }
    }
    const int all = sky.width() * sky.height();
    EXPECT_GT(counts[int(Tint::Black)], all * 95 / 100);
    EXPECT_GT(counts[int(Tint::White)], 100);
    EXPECT_GT(counts[int(Tint::Orange)], 5);
    EXPECT_GT(counts[int(Tint::Green)], 5);
}

// Only x is checked against the picture, because the tracing may step sideways past an edge;
// callers keep y in range.
bool lit(const QImage& sky, int x, int y) {
    return x >= 0 && x < sky.width() && qGray(sky.pixel(x, y)) > 90;
}

// Follows a thin bright line down the picture from a start in the top row:
// where it is in each row, or -1 where it breaks off.
std::vector<int> traceDown(const QImage& sky, int startX) {
    std::vector<int> path{startX};
    for (int y = 1; y < sky.height(); ++y) {
        const int previous = path.back();
        int found = -1;
        // The nearest columns come first, so the path goes straight on where it can and does not
        // jump to a star beside the line.
        for (int dx : {0, -1, 1, -2, 2, -3, 3}) {
            if (lit(sky, previous + dx, y)) {
                found = previous + dx;
                break;
            }
        }
        if (found < 0) {
            // Nothing is added for the row that failed, so the path's length is the number of rows
            // followed.
            break;
        }
        path.push_back(found);
    }
    return path;
}

TEST(NightSky, AThinArcRunsFromNearTheTopRightDownToTheBottomNearTheMiddle) {
    const QImage sky = qt::nightSky(1).convertToFormat(QImage::Format_RGB32);
    std::vector<int> arc;
    for (int x = sky.width() - 1; x >= 700 && arc.size() < 695; --x) {
        if (lit(sky, x, 0)) {
            // A star in the top row gives a short path, and the scan goes on leftwards until one
            // has all 695 rows.
            arc = traceDown(sky, x);
        }
    }
    ASSERT_EQ(arc.size(), 695u) << "no unbroken line from the top row to the bottom one";
    EXPECT_GT(arc.front(), 850);        // near the top-right corner
    EXPECT_NEAR(arc.back(), 462, 100);  // at the bottom near the middle
    // Light grey and thin.
    for (int y = 0; y < 695; y += 10) {
        const QColor c = sky.pixelColor(arc[y], y);
        EXPECT_LT(
            std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}),
            30);
        EXPECT_FALSE(lit(sky, arc[y] - 4, y) && lit(sky, arc[y] + 4, y)) << y;
    }
    // The edge of a very large circle: it bends only a little, bulging to the upper right.
    for (std::size_t y = 10; y < arc.size(); y += 10) {
        EXPECT_LE(arc[y], arc[y - 10]) << y;
    }
    const double chordMiddle = (arc.front() + arc.back()) / 2.0;
    // Row 347 is halfway down. For an arc from 880 to 462 the chord's middle is 671, so it must
    // pass between 676 and 731 there.
    EXPECT_GT(arc[347], chordMiddle + 5);
    EXPECT_LT(arc[347], chordMiddle + 60);
}

}  // namespace
