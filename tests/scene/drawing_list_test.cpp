// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <variant>

#include "board/form.h"
#include "board/layout.h"
#include "scene/drawing_list.h"
#include "scene_fixtures.h"
#include "support/fakes.h"
#include "support/printers.h"

namespace {

using scene::DeviceGeometry;
using scene::Item;

// Builds drawing lists from a real form with fixed text measures and checks what each kind of
// control turns into. Controls are set up on the form first; build then lists the visible ones
// that reach the painted area, from back to front, over the sky. An item has an origin in device
// pixels and parts placed relative to it, so the tests find an item by its origin and then examine
// its parts by type. A change to the form shows only in a list built after it. The form and the
// scene take the clock, metrics and measure by constructor, so those members are declared before
// them.
struct Board {
    board::Clock clock;
    testing_support::FixedMetrics metrics;
    board::Form form{clock, metrics};
    scene_test::FixedMeasure measure;
    scene::BoardScene scene{measure};

    const scene::DrawingList& build(const DeviceGeometry& geometry) {
        // The painted area is the whole client here, so nothing on the board is left out for lying
        // outside it; tests of a smaller area call scene.build themselves.
        return scene.build(&form, geometry, geometry.clientRect());
    }
};

template <typename Part>
std::vector<Part> partsOf(const Item& item) {
    std::vector<Part> found;
    // scene::Part is the variant over all kinds of part, while the template's Part is the one
    // alternative wanted. Matches are copied in the item's order, so the result stays usable after
    // another build.
    for (const scene::Part& part : item.parts) {
        if (const auto* p = std::get_if<Part>(&part)) {
            found.push_back(*p);
        }
    }
    return found;
}

// The item drawn at a device origin.
const Item* itemAt(const scene::DrawingList& list, board::PointF origin) {
    for (const Item& item : list.items) {
        // The comparison is exact, which works because the origins asked for are whole board
        // pixels and the ratios are 1 or 2. If two items share an origin, the one further back is
        // found; a control that is not listed gives null.
        if (item.origin == origin) {
            return &item;
        }
    }
    return nullptr;
}

TEST(DrawingList, TheSkyComesFirstUnstretchedFromTheTopLeftOverTheBackColour) {
    Board board;
    for (const double ratio : {1.0, 2.0}) {
        const scene::DrawingList& list = board.build(DeviceGeometry(ratio));
        // The sky is 695 board pixels high and the client 645, so its lowest 50 fall below the
        // client instead of being squeezed into it.
        EXPECT_EQ(list.sky.box, (board::RectF{0, 0, 924 * ratio, 695 * ratio}));
        // Colours have red in the lowest byte, which makes this a light blue and the time label's
        // 0x00FFFF yellow.
        EXPECT_EQ(list.sky.background, 0xFF8080u);
        EXPECT_EQ(list.client, (scene::DeviceRect{0, 0, static_cast<int>(924 * ratio),
                                                  static_cast<int>(645 * ratio)}));
    }
    // Without a form, only the sky.
    EXPECT_TRUE(board.scene.build(nullptr, DeviceGeometry{}, {0, 0, 924, 645}).items.empty());
}

TEST(DrawingList, ItemsComeBackToFrontInTheBoardsOrderOnlyWhileVisible) {
    Board board;
    const scene::DrawingList& list = board.build(DeviceGeometry{});
    // An edge piece lies at the very back, under the Earth; the title at the front.
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(list.items.front().origin, (board::PointF{406, 436}));  // Gas(3)
    EXPECT_EQ(list.items.back().origin, (board::PointF{54, 38}));     // Tai
    // The expected number of items is counted from the form itself, so the check holds whichever
    // controls start out visible.
    std::size_t visible = 0;
    for (const board::Drawable& drawn : board.form.drawingOrder()) {
        visible +=
            std::visit([](const auto* control) { return control->visible() ? 1 : 0; }, drawn);
    }
    EXPECT_EQ(list.items.size(), visible);
    // A mark shows once it is made visible, where the board puts it.
    EXPECT_EQ(itemAt(list, {432, 116}), nullptr);
    // The mark starts hidden, and the list has to be built again for it to appear.
    board.form.Maru[0].setVisible(true);
    EXPECT_NE(itemAt(board.build(DeviceGeometry{}), {432, 116}), nullptr);
}

TEST(DrawingList, TheEarthIsAFilledCircleWithItsOutlineInsideItsBox) {
    Board board;
    for (const double ratio : {1.0, 2.0}) {
        const scene::DrawingList& list = board.build(DeviceGeometry(ratio));
        const Item* earth = itemAt(list, {312 * ratio, 186 * ratio});
        ASSERT_NE(earth, nullptr) << ratio;
        EXPECT_EQ(earth->kind, Item::Shape);
        const std::vector<scene::Ellipse> circles = partsOf<scene::Ellipse>(*earth);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(circles[0].fill, 0x0000C0u);
        EXPECT_EQ(circles[0].pen, ratio);
        // A pen is drawn half to each side of its path, so the circle is inset by half a pen and
        // its diameter is one pen less than the box. At ratio 1 the path runs from 0.5 to 326.5
        // and the stroke fills 0 to 327 exactly.
        const double d = 327 * ratio - ratio;
        EXPECT_EQ(circles[0].box, (board::RectF{ratio / 2, ratio / 2, d, d}));
    }
}

TEST(DrawingList, ALabelIsItsBackgroundItsBorderAndOneTextRunALine) {
    Board board;
    for (const double ratio : {1.0, 2.0}) {
        // The time label: yellow with a border, "Time" in magenta, 24 pt.
        const Item* time = itemAt(board.build(DeviceGeometry(ratio)), {138 * ratio, 128 * ratio});
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->area, (board::RectF{0, 0, 84 * ratio, 39 * ratio}));
        const std::vector<scene::FillRect> fills = partsOf<scene::FillRect>(*time);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].colour, 0x00FFFFu);
        const std::vector<scene::FrameRect> frames = partsOf<scene::FrameRect>(*time);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].pen, ratio);
        const std::vector<scene::TextRun> runs = partsOf<scene::TextRun>(*time);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].text == u"Time");
        EXPECT_EQ(runs[0].colour, 0xFF00FFu);
        EXPECT_EQ(runs[0].pixels, 32 * ratio);
        EXPECT_EQ(runs[0].align, scene::TextAlign::Centre);
        // The run's box is the height of the text line, 24 pt = 480 twips = 32 pixels, at the top
        // of the label's 39.
        EXPECT_EQ(runs[0].box, (board::RectF{0, 0, 84 * ratio, 32 * ratio}));
        // "Time" at 24 pt: 4 x 240 twips = 64 pixels, centred in 84.
        EXPECT_EQ(runs[0].advance, 64 * ratio);
        EXPECT_EQ(runs[0].textLeft(), 10 * ratio);
        // The baseline lies four fifths of the line's height down, 25.6 pixels at ratio 1, and is
        // not rounded.
        EXPECT_DOUBLE_EQ(runs[0].baseline, 32 * 0.8 * ratio);
    }
}

TEST(DrawingList, ALineIsASegmentOfItsWidthWithRoomForItsRoundEnds) {
    Board board;
    board.form.Batu[0].setVisible(true);
    for (const double ratio : {1.0, 2.0}) {
        const Item* cross = itemAt(board.build(DeviceGeometry(ratio)), {524 * ratio, 120 * ratio});
        ASSERT_NE(cross, nullptr);
        EXPECT_EQ(cross->kind, Item::Line);
        const std::vector<scene::Segment> segments = partsOf<scene::Segment>(*cross);
        ASSERT_EQ(segments.size(), 1u);
        // The origin is the line's first end, so a stroke running down to the left has a negative
        // x at its other end, and the item's area starts left of the origin.
        EXPECT_EQ(segments[0].from, (board::PointF{0, 0}));
        EXPECT_EQ(segments[0].to, (board::PointF{-84 * ratio, 76 * ratio}));
        EXPECT_EQ(segments[0].width, 7 * ratio);
        EXPECT_EQ(segments[0].colour, 0x0000FFu);
        // The area holds the whole stroke.
        const board::RectF area = cross->area;
        // Half the width of 7 sticks out beyond each end, so at ratio 1 the area must reach at
        // least from -87.5 to 3.5 across and from -3.5 to 79.5 down. A larger area is allowed.
        EXPECT_LE(area.left, -84 * ratio - 3.5 * ratio);
        EXPECT_GE(area.right(), 3.5 * ratio);
        EXPECT_LE(area.top, -3.5 * ratio);
        EXPECT_GE(area.bottom(), 76 * ratio + 3.5 * ratio);
    }
}

TEST(DrawingList, ItemsThatLookAlikeHaveOneLookWhereverTheyAre) {
    Board board;
    const scene::DrawingList& list = board.build(DeviceGeometry{});
    const Item* first = itemAt(list, {432, 188});   // Gas(0), "O 2"
    const Item* second = itemAt(list, {314, 336});  // Gas(1), "O 2"
    const Item* other = itemAt(list, {520, 280});   // Gas(2), "Co2"
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(first->look, second->look);
    // The parts can be equal although the pieces lie apart, because positions inside an item do
    // not include its origin.
    EXPECT_EQ(first->parts, second->parts);
    EXPECT_NE(first->look, other->look);
}

TEST(DrawingList, OnlyWhatReachesThePaintedAreaIsListedAndLaidOut) {
    Board board;
    board.form.Toku[board::layout::kTokuTip].setCaption(
        u"部屋の電気はこまめにスイッチを切り、節電しよう。");
    board.form.Toku[board::layout::kTokuTip].setVisible(true);
    // The bottom left corner: nothing but the sky.
    EXPECT_TRUE(board.scene.build(&board.form, DeviceGeometry{}, {0, 560, 250, 85}).items.empty());
    // The form measures its labels with metrics, so this counter sees only the scene's own layout.
    // It stays at 0 although the tip is visible, since a caption outside the painted area is not
    // laid out.
    EXPECT_EQ(board.measure.calls, 0);
    // The bonus piece far away takes nothing.
    board.form.Gas[6].setVisible(true);
    // The piece is visible, so only its distance can keep it out of the list, and its position is
    // too large for an int pixel.
    board.form.Gas[6].setLeft(1e12);
    const scene::DrawingList& all = board.build(DeviceGeometry{});
    for (const Item& item : all.items) {
        EXPECT_LT(item.origin.x, 924);
    }
    // The tip, wrapped at its box.
    const Item* tip = itemAt(all, {596, 116});
    ASSERT_NE(tip, nullptr);
    // The caption contains no line feed, so more than one text run can come only from wrapping.
    EXPECT_GT(partsOf<scene::TextRun>(*tip).size(), 1u);
}

}  // namespace
