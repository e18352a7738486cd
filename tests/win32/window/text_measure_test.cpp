// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/window/text_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "board/layout.h"
#include "win32/fonts.h"
#include "win32/text_metrics.h"

// The text measure the scene breaks captions with, in the faces the game
// carries: one layout's partial extents agree with measuring each line.
namespace window_test {
namespace {

TEST(GdiTextMeasure, TheAdvancesOfATipAgreeWithItsLinesMeasuredOneByOne) {
    const win32::Fonts fonts(GetModuleHandleW(nullptr));
    const win32::Win32TextMetrics metrics(fonts);
    const win32::GdiTextMeasure measure(fonts, metrics);
    const board::Font tipFont{board::layout::gothicFace(), 18};
    const std::u16string tip = u"アイドリングストップは２０秒以上であれば効果があります。";
    const std::vector<double> at = measure.advances(tip, tipFont);
    ASSERT_EQ(at.size(), tip.size() + 1);
    EXPECT_EQ(at.front(), 0);
    for (const std::size_t length : {std::size_t{1}, std::size_t{7}, tip.size()}) {
        EXPECT_EQ(at[length], measure.measure(tip.substr(0, length), tipFont).width) << length;
    }
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GT(at[i], at[i - 1]);
    }
    // A 48 pt piece's caption measures as the layout made it: 1440 twips wide.
    EXPECT_EQ(measure.measure(u"Co2", {board::layout::gothicFace(), 48}).width, 1440);
    EXPECT_EQ(measure.advances(u"", tipFont), std::vector<double>{0});
}

}  // namespace
}  // namespace window_test
