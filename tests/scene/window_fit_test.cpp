// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "scene/window_fit.h"

namespace {

using scene::DeviceGeometry;
using scene::DeviceSize;
using scene::windowFit;
using scene::WindowRoom;

// Each room is the screen's size, then what the frame adds to the client area, so 924 + 4 by 645 +
// 4 just fills the second case. The client sizes are 924 x 645 times ratio and fit, rounded to the
// nearest pixel: at 1.5 and 0.70 that is 970.2 x 677.25, hence 970 x 677.
struct FitCase {
    const char* screen;
    WindowRoom room;
    double deviceRatio;
    double fit;
    DeviceSize client;  // the board at that fit, in whole device pixels
};

// Logical pixels for Qt (ratio 1), the monitor's pixels for Win32.
const FitCase kCases[] = {
    {"a full HD screen holds the window", {{1920, 1040}, {4, 39}}, 1.0, 1.0, {924, 645}},
    {"exactly the window's size, frame included", {{928, 649}, {4, 4}}, 1.0, 1.0, {924, 645}},
    {"one pixel short in height", {{928, 648}, {4, 4}}, 1.0, 0.99, {915, 639}},
    {"one pixel short in width", {{927, 700}, {4, 4}}, 1.0, 0.99, {915, 639}},
    {"1366 x 768 at 125 %, a thin frame", {{1093, 614}, {4, 4}}, 1.0, 0.94, {869, 606}},
    {"1366 x 768 at 125 %, a title bar", {{1093, 614}, {4, 39}}, 1.0, 0.89, {822, 574}},
    {"a narrow screen: the width decides", {{800, 1000}, {0, 0}}, 1.0, 0.86, {795, 555}},
    {"Win32 at 150 % above a task bar", {{1366, 728}, {16, 47}}, 1.5, 0.70, {970, 677}},
    {"a frame that claims a negative size counts as none",
     {{924, 645}, {-8, -30}},
     1.0,
     1.0,
     {924, 645}},
    {"a screen too small for any readable board", {{200, 150}, {4, 30}}, 1.0, 0.25, {231, 161}},
    {"an unknown screen leaves the board as it is", {{0, 0}, {4, 39}}, 1.0, 1.0, {924, 645}},
};

TEST(WindowFit, IsTheLargestWholePercentAtWhichTheWindowFitsFrameIncluded) {
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.screen);
        const double fit = windowFit(c.room, c.deviceRatio);
        EXPECT_DOUBLE_EQ(fit, c.fit);
        // The fit goes back in with the same ratio, so the size checked is the one the window
        // would really get at that fit.
        const scene::DeviceRect client = DeviceGeometry(c.deviceRatio, fit).clientRect();
        EXPECT_EQ((DeviceSize{client.width, client.height}), c.client);
    }
}

// Asserts rather than expects, so the first size that fails ends the sweep instead of being
// followed by thousands more messages.
TEST(WindowFit, OnEveryScreenSizeTheWindowFitsAndOnePercentMoreWouldNot) {
    const DeviceSize frame{6, 37};
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (int width = 300; width <= 2200; width += 37) {
            for (int height = 250; height <= 1500; height += 13) {
                const double fit = windowFit({{width, height}, frame}, ratio);
                SCOPED_TRACE(testing::Message()
                             << width << " x " << height << " at " << ratio << ": fit " << fit);
                // A whole percent.
                ASSERT_DOUBLE_EQ(fit * 100, std::round(fit * 100));
                ASSERT_GE(fit, scene::kSmallestFit);
                ASSERT_LE(fit, 1.0);
                const scene::DeviceRect client = DeviceGeometry(ratio, fit).clientRect();
                const bool fits =
                    client.width + frame.width <= width && client.height + frame.height <= height;
                // At the smallest fit the window may still be too large: 924 x 2 x 0.25 is 462
                // pixels on a 300 pixel wide screen at ratio 2. Fitting is required only above it.
                if (fit > scene::kSmallestFit) {
                    ASSERT_TRUE(fits);
                }
                // A fit of 1.0 is the upper limit, so nothing larger is tried there. Below it, one
                // percent more must overflow in at least one direction, and this is checked at the
                // smallest fit too.
                if (fit < 1.0) {
                    const scene::DeviceRect larger = DeviceGeometry(ratio, fit + 0.01).clientRect();
                    ASSERT_TRUE(larger.width + frame.width > width ||
                                larger.height + frame.height > height);
                }
            }
        }
    }
}

}  // namespace
