// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/text_metrics.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/layout.h"
#include "win32/fonts.h"

namespace {

using board::Font;
using board::SizeF;

const std::u16string kGothic = u"HG創英角ｺﾞｼｯｸUB";
const std::u16string kTimeBox = u"HGS創英角ｺﾞｼｯｸUB";
const std::u16string kPop = u"HG創英角ﾎﾟｯﾌﾟ体";
const std::u16string kButton = u"HGS創英角ﾎﾟｯﾌﾟ体";

struct MeasureCase {
    std::u16string caption;
    Font font;
    SizeF twips;
};

// Sizes as the Linux build measures them in the same faces (Qt on
// FreeType, rounded to whole pixels of 15 twips).
TEST(Win32TextMetrics, MeasuresCaptionsInTwipsAsTheLinuxBuildDoes) {
    const MeasureCase cases[] = {
        // The pieces' geometry was laid out for exactly these.
        {u"Co2", {kGothic, 48}, {1440, 960}},
        {u"O 2", {kGothic, 48}, {1440, 960}},
        {u"5Co2", {kGothic, 48}, {1920, 960}},
        {u"Co2削減", {kGothic, 20.25}, {1410, 405}},
        {u"", {kGothic, 48}, {0, 960}},
        {u"a\nbb", {kGothic, 12}, {240, 480}},
        {u"a\r\nbb", {kGothic, 12}, {240, 480}},
        // Reggae One, taller than its em.
        {u"おわり", {kPop, 48}, {2880, 1395}},
        {u"Start", {kButton, 15.75}, {825, 450}},
    };
    const win32::Fonts fonts(GetModuleHandleW(nullptr));
    const win32::Win32TextMetrics metrics(fonts);
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.caption) + " at " + std::to_string(c.font.points));
        const SizeF size = metrics.size(c.caption, c.font);
        EXPECT_EQ(size.width, c.twips.width);
        EXPECT_EQ(size.height, c.twips.height);
    }
}

// The lines the scene breaks captions into, in the faces the game carries:
// one layout's partial extents agree with measuring each line.
TEST(Win32TextMetrics, TheAdvancesOfATipAgreeWithItsLinesMeasuredOneByOne) {
    const win32::Fonts fonts(GetModuleHandleW(nullptr));
    const win32::Win32TextMetrics metrics(fonts);
    const Font tipFont{board::layout::gothicFace(), 18};
    const std::u16string tip = u"アイドリングストップは２０秒以上であれば効果があります。";
    const std::vector<double> at = metrics.advances(tip, tipFont);
    ASSERT_EQ(at.size(), tip.size() + 1);
    EXPECT_EQ(at.front(), 0);
    for (const std::size_t length : {std::size_t{1}, std::size_t{7}, tip.size()}) {
        EXPECT_EQ(at[length], metrics.measure(tip.substr(0, length), tipFont).width) << length;
    }
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GT(at[i], at[i - 1]);
    }
    // A 48 pt piece's caption measures as the layout made it: 1440 twips wide.
    EXPECT_EQ(metrics.measure(u"Co2", {board::layout::gothicFace(), 48}).width, 1440);
    EXPECT_EQ(metrics.advances(u"", tipFont), std::vector<double>{0});
}

}  // namespace
