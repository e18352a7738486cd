// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "board/controls.h"
#include "scene/caption_lines.h"
#include "scene_fixtures.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/text.h"

namespace scene_test {

std::u16string joined(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (const std::u16string& line : lines) {
        out += (out.empty() ? u"" : u"|") + line;
    }
    return out;
}

}  // namespace scene_test

namespace {

using scene_test::FixedMeasure;
using testing_support::utf8;

board::LabelStyle styleOf(double points, bool autoSize, bool centred) {
    board::LabelStyle style;
    style.font = {u"HG創英角ｺﾞｼｯｸUB", points};
    style.autoSize = autoSize;
    style.centred = centred;
    return style;
}

std::string linesOf(const scene::CaptionLines& laid) {
    std::vector<std::u16string> texts;
    for (const scene::CaptionLine& line : laid.lines) {
        texts.push_back(line.text);
    }
    return utf8(scene_test::joined(texts));
}

// At 10 points a full-width character is 200 twips wide, a half-width one 100.
TEST(CaptionLines, ALabelThatDoesNotSizeItselfBreaksItsCaptionAtItsWidth) {
    struct Case {
        std::u16string caption;
        double width;
        std::string lines;
    };
    const Case cases[] = {
        // Japanese breaks anywhere, but a stop or a comma never starts a line.
        {u"部屋の電気はこまめに", 1000, "部屋の電気|はこまめに"},
        {u"部屋の電気。はこまめに", 1000, "部屋の電|気。はこま|めに"},
        {u"急発進を続けたら、通常", 1600, "急発進を続けた|ら、通常"},
        // Latin text breaks after its spaces, which hang at the line's end.
        {u"Hello world again", 600, "Hello|world|again"},
        {u"Hello world again", 1100, "Hello world|again"},
        // A word too long for a line of its own breaks where it reaches the edge.
        {u"Kelvoraaaa go", 500, "Kelvo|raaaa|go"},
        // A line feed always starts a line.
        {u"Co2\nO 2", 5000, "Co2|O 2"},
        // No room at all: a character to each line.
        {u"Co2", 0, "C|o|2"},
        {u"部屋", -50, "部|屋"},
    };
    // Measured line by line, or from the text's advances: the same lines.
    const FixedMeasure measure;
    const scene_test::AdvancingMeasure advancing;
    for (const board::TextMetrics* by : {static_cast<const board::TextMetrics*>(&measure),
                                         static_cast<const board::TextMetrics*>(&advancing)}) {
        for (const Case& c : cases) {
            const scene::CaptionLines laid =
                scene::layCaption(c.caption, styleOf(10, false, false), c.width, *by);
            EXPECT_EQ(linesOf(laid), c.lines) << utf8(c.caption) << " at " << c.width;
        }
    }
}

TEST(CaptionLines, WrappedLinesStackByTheirHeightAndCentreEachOnItsOwnWidth) {
    const FixedMeasure measure;
    const scene::CaptionLines laid =
        scene::layCaption(u"部屋の電気はこ", styleOf(10, false, true), 1000, measure);
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_EQ(laid.size, (board::SizeF{1000, 400}));
    const scene::CaptionLine& second = laid.lines[1];
    EXPECT_EQ(utf8(second.text), "はこ");
    EXPECT_EQ(second.box, (board::RectF{0, 200, 1000, 200}));
    EXPECT_EQ(second.width, 400);
    EXPECT_EQ(second.ascent, 160);
    EXPECT_TRUE(second.centred);
    EXPECT_EQ(second.textLeft(), 300);
    // Left-aligned, the same line starts at the box's left.
    const scene::CaptionLines left =
        scene::layCaption(u"部屋の電気はこ", styleOf(10, false, false), 1000, measure);
    EXPECT_EQ(left.lines[1].textLeft(), 0);
}

TEST(CaptionLines, ALabelThatSizesItselfKeepsItsCaptionOnOneLineCentredAsABlock) {
    const FixedMeasure measure;
    // A 48 pt piece: "Co2" measures 1440 twips, in a box of 2400.
    const scene::CaptionLines centred =
        scene::layCaption(u"Co2", styleOf(48, true, true), 2400, measure);
    ASSERT_EQ(centred.lines.size(), 1u);
    EXPECT_EQ(centred.size, (board::SizeF{1440, 960}));
    EXPECT_EQ(centred.lines[0].box, (board::RectF{480, 0, 1440, 960}));
    EXPECT_FALSE(centred.lines[0].centred);
    EXPECT_EQ(centred.lines[0].textLeft(), 480);
    // Wider than its box, it still stays on one line.
    const scene::CaptionLines wide =
        scene::layCaption(u"Hello world again", styleOf(10, true, false), 300, measure);
    EXPECT_EQ(linesOf(wide), "Hello world again");
    // Its lines start together, under the widest.
    const scene::CaptionLines two =
        scene::layCaption(u"Co2\n10Co2", styleOf(48, true, true), 2400, measure);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].box.left, two.lines[1].box.left);
    EXPECT_EQ(two.lines[1].box.left, 0);
}

TEST(CaptionLines, AnEmptyCaptionHasNoLines) {
    const FixedMeasure measure;
    const scene::CaptionLines laid = scene::layCaption({}, styleOf(10, false, false), 900, measure);
    EXPECT_TRUE(laid.lines.empty());
    EXPECT_EQ(measure.calls, 0);
}

TEST(CaptionLines, TheCacheLaysOutEachCaptionOnceUntilItChanges) {
    const FixedMeasure measure;
    scene::CaptionCache cache(measure);
    const testing_support::FixedMetrics metrics;
    board::Surface surface(metrics);
    board::LabelProps props;
    props.box = {0, 0, 1000, 600};
    props.style = styleOf(10, false, true);
    props.caption = u"部屋の電気はこまめに";
    board::Label label(surface, props);

    const scene::CaptionLines& first = cache.lines(label);
    EXPECT_EQ(linesOf(first), "部屋の電気|はこまめに");
    const int calls = measure.calls;
    EXPECT_EQ(&cache.lines(label), &first);
    EXPECT_EQ(measure.calls, calls);
    label.setCaption(u"節電しよう");
    EXPECT_EQ(linesOf(cache.lines(label)), "節電しよう");
    EXPECT_GT(measure.calls, calls);
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace

namespace {

TEST(CaptionLines, TheBoardsTextMetricsServeAsAMeasureWithTheBaselineAtTheBottom) {
    const testing_support::FixedMetrics metrics;
    const board::LineExtent extent = metrics.measure(u"Co2", {u"HG創英角ｺﾞｼｯｸUB", 48});
    EXPECT_EQ(extent, (board::LineExtent{1440, 960, 0}));
    // Enough to break captions with.
    const scene::CaptionLines laid =
        scene::layCaption(u"部屋の電気はこまめに", styleOf(10, false, false), 1000, metrics);
    EXPECT_EQ(linesOf(laid), "部屋の電気|はこまめに");
    EXPECT_EQ(laid.lines[1].box.top, 200);
}

}  // namespace
