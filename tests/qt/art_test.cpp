// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qt/art.h"
#include "support/sky_arc.h"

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

// Drawn at a scale, the sky is the same picture that much smaller or larger:
// its arc crosses each row where the full-size arc crosses the row it scales
// from, to a pixel, as a line as thin and as bright as at full size (drawn
// at that scale, not resampled). A board fitted to a small screen (0.94, and
// 0.94 of a 125 % screen) has its sky drawn so.
TEST(NightSky, DrawnAtAScaleItsArcCrossesEachRowWhereTheFullSizeOneDoesScaled) {
    const QImage full = qt::nightSky(1).convertToFormat(QImage::Format_RGB32);
    const auto fullPixel = [&full](int x, int y) { return full.pixel(x, y) & 0xFFFFFFu; };
    for (const double scale : {0.75, 0.94, 0.94 * 1.25, 1.25, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage sky = qt::nightSky(scale).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(sky.width(), static_cast<int>(std::ceil(924 * scale)));
        const auto pixel = [&sky](int x, int y) { return sky.pixel(x, y) & 0xFFFFFFu; };
        for (const int fullRow : {40, 200, 400, 600, 690}) {
            SCOPED_TRACE(fullRow);
            const auto atFullSize = testing_support::arcCrossing(fullPixel, full.width(),
                                                                 full.height(), fullRow, 300, 924);
            ASSERT_TRUE(atFullSize);
            const int row = static_cast<int>(std::lround((fullRow + 0.5) * scale - 0.5));
            const auto scaled = testing_support::arcCrossing(pixel, sky.width(), sky.height(), row,
                                                             sky.width() / 3, sky.width());
            ASSERT_TRUE(scaled) << "no arc in row " << row;
            EXPECT_NEAR(scaled->column, (atFullSize->column + 0.5) * scale - 0.5, 1.5);
            // As thin as the pen at that scale, and as bright where it is not too thin.
            EXPECT_LE(scaled->width, static_cast<int>(std::ceil(scale)) + 1);
            if (scale >= 0.9) {
                EXPECT_GT(scaled->brightest, 150);
            }
        }
    }
}

}  // namespace
