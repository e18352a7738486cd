// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "qt/geometry.h"
#include "support/printers.h"

namespace {

// The lowest byte is red and the highest blue: 0x80C0FF splits into blue 0x80, green 0xC0 and red
// 0xFF, giving QColor(255, 192, 128). Reading it as RGB would swap red and blue.
TEST(Geometry, ColoursAreBlueGreenRedWords) {
    const std::pair<board::Color, QColor> cases[] = {
        {0x0000C0, QColor(192, 0, 0)},     {0x00FFFF, QColor(255, 255, 0)},
        {0xFF00FF, QColor(255, 0, 255)},   {0x00FF00, QColor(0, 255, 0)},
        {0xFF8080, QColor(128, 128, 255)}, {0x80C0FF, QColor(255, 192, 128)},
        {0x0000FF, QColor(255, 0, 0)},     {0xFFFF00, QColor(0, 255, 255)},
    };
    for (const auto& [bgr, rgb] : cases) {
        EXPECT_EQ(qt::qtColor(bgr), rgb) << std::hex << bgr;
    }
}

}  // namespace
