// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <variant>

#include "board/conversions.h"
#include "board/form.h"
#include "board/form_host.h"
#include "board/layout.h"
#include "support/fakes.h"

using board::Form;

namespace {

// Each test gets its own newly opened form. Members initialise in declaration order, so `clock`
// and `metrics` must stay above `host`, which is built from them, and `form` must come last
// because it binds to what `host.open()` returns.
struct LayoutTest : ::testing::Test {
    board::Clock clock;
    testing_support::FixedMetrics metrics;
    board::FormHost host{clock, metrics};
    Form& form = host.open();

    // Place in the drawing order, front first.
    int place(const void* control) const {
        const auto& order = form.drawingOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Entries hold pointers of different control types, and a visitor must return one type
            // for them all, so each becomes a plain address. Controls are matched by identity, not
            // by name or place.
            const void* drawn = std::visit([](auto* c) -> const void* { return c; }, order[i]);
            if (drawn == control) {
                return static_cast<int>(i);
            }
        }
        // Not drawn at all. Callers must test for this, since -1 would otherwise sort before the
        // frontmost entry at 0.
        return -1;
    }
    // Both controls have to be in the order: a missing `front` at -1 would otherwise pass as being
    // in front of everything. A control is not in front of itself.
    bool inFront(const void* front, const void* back) const {
        return place(front) >= 0 && place(back) >= 0 && place(front) < place(back);
    }
};

// One label's expected state on a new form. `label` is a function rather than a pointer because
// the cases are written without a particular form and looked up in the fixture's one.
struct LabelCase {
    std::string name;
    const board::Label& (*label)(const Form&);
    double left, top, width, height;
    const char16_t* caption;
    board::Color fore;
    bool visible, enabled;
};

TEST_F(LayoutTest, LabelsStandAsLaidOut) {
    // Widths of self-sizing pieces depend on the fixture's metrics as well as on the layout: "O 2"
    // gives 1440 and "10Co2" gives 2400, both 480 a character. Changing either the metrics or a
    // caption moves these numbers.
    const LabelCase cases[] = {
        {"Gas(0)", [](const Form& f) -> const board::Label& { return f.Gas[0]; }, 6480, 2820, 1440,
         960, u"O 2", 0x00FFFF, true, false},
        {"Gas(3)", [](const Form& f) -> const board::Label& { return f.Gas[3]; }, 6090, 6540, 1440,
         960, u"Co2", 0x00FFFF, true, false},
        {"Gas(6)", [](const Form& f) -> const board::Label& { return f.Gas[6]; }, 6780, 6240, 2400,
         960, u"10Co2", 0x80FFFF, false, false},
        {"Toku(4)", [](const Form& f) -> const board::Label& { return f.Toku[4]; }, 9600, 1200, 360,
         405, u"－", 0x0000FF, true, true},
        {"Toku(7)",
         [](const Form& f) -> const board::Label& { return f.Toku[board::layout::kTokuNetScore]; },
         12120, 1200, 1290, 405, u"", 0x00FF00, true, true},
        {"Toku(8)",
         [](const Form& f) -> const board::Label& { return f.Toku[board::layout::kTokuTip]; }, 8940,
         1740, 4770, 1935, u"二酸化炭素", 0x80FF80, false, true},
        {"Toku(10)",
         [](const Form& f) -> const board::Label& { return f.Toku[board::layout::kTokuTimeLabel]; },
         2070, 1920, 1260, 585, u"Time", 0xFF00FF, true, true},
        {"Toku(11)",
         [](const Form& f) -> const board::Label& { return f.Toku[board::layout::kTokuEndBanner]; },
         5730, 2460, 2880, 960, u"おわり", 0x80C0FF, false, true},
        {"Sam(4)", [](const Form& f) -> const board::Label& { return f.Sam[4]; }, 9540, 6030, 4260,
         510, u"", 0x80FFFF, false, true},
        {"Sam(11)", [](const Form& f) -> const board::Label& { return f.Sam[11]; }, 3240, 9000,
         1530, 300, u"♯ ポイント", 0x000000, false, true},
    };
    for (const LabelCase& c : cases) {
        // Names the label in every failure below, as the checks themselves show only values.
        SCOPED_TRACE(c.name);
        const board::Label& label = c.label(form);
        EXPECT_EQ(label.left(), c.left);
        EXPECT_EQ(label.top(), c.top);
        EXPECT_EQ(label.width(), c.width);
        EXPECT_EQ(label.height(), c.height);
        EXPECT_EQ(label.caption(), std::u16string(c.caption));
        EXPECT_EQ(label.foreColor(), c.fore);
        EXPECT_EQ(label.visible(), c.visible);
        EXPECT_EQ(label.enabled(), c.enabled);
    }
    EXPECT_EQ(form.Gas.size(), 7);
    EXPECT_EQ(form.Toku.size(), 12);
    EXPECT_EQ(form.Sam.size(), 13);
    EXPECT_EQ(form.Maru.size(), 7);
    EXPECT_EQ(form.Batu.size(), 14);
    EXPECT_EQ(form.Sam[8].caption(), u"♯ い");
    // The Tag goes with the caption: "1" for "O 2" and "0" for "Co2", a pairing the whole-game
    // test relies on throughout play.
    EXPECT_EQ(form.Gas[1].tag(), u"1");
    EXPECT_EQ(form.Gas[2].tag(), u"0");
}

TEST_F(LayoutTest, ShapesLinesTextBoxesButtonsAndTimersAsLaidOut) {
    // Boxes are left, top, width, height, so the disc spans 4680 to 9585 across.
    EXPECT_EQ(form.Earth.rect(), (board::RectF{4680, 2790, 4905, 4905}));
    EXPECT_EQ(form.Earth.fillColor(), 0x0000C0u);
    EXPECT_TRUE(form.Earth.style().filled);
    EXPECT_EQ(form.Maru[2].style().borderPixels, 7);
    // The circle is drawn in front of its piece, so a filled one would cover the caption.
    EXPECT_FALSE(form.Maru[2].style().filled);
    EXPECT_EQ(form.Batu[5].pixels(), 7);
    EXPECT_EQ(form.Batu[5].color(), 0x0000FFu);
    EXPECT_EQ(form.Time.text(), u"60");
    EXPECT_EQ(form.Time.rect(), (board::RectF{3240, 1920, 1095, 585}));
    EXPECT_FALSE(form.Text1.visible());
    EXPECT_EQ(form.Start.rect(), (board::RectF{2040, 2820, 1155, 645}));
    EXPECT_EQ(form.Command1.caption(), u"HP");
    EXPECT_EQ(form.Reset.backColor(), 0x00FF00u);
    EXPECT_EQ(form.caption(), u"二酸化炭素");
    // The widest reach among the labels checked above is Sam(4), whose right edge is 9540 + 4260 =
    // 13800, just inside this width.
    EXPECT_EQ(Form::clientSize(), (board::SizeF{13860, 9675}));
    // Milliseconds. Other tests count on them: T04 at 200 ticks five times by 1000, and T01 at 100
    // gives the first appearance at 100.
    const std::pair<board::Timer*, int> intervals[] = {
        {&form.T01, 100}, {&form.T02, 30},  {&form.T33, 30},     {&form.T41, 100},
        {&form.T52, 30},  {&form.T61, 0},   {&form.T64, 300},    {&form.T66, 5000},
        {&form.T04, 200}, {&form.Ca, 1000}, {&form.Tenmetu, 200}};
    for (const auto& [timer, interval] : intervals) {
        EXPECT_EQ(timer->interval(), interval);
    }
}

// Each piece's marks at their own fixed places: the circle's box and line
// width, and the two lines of the cross end to end.
TEST_F(LayoutTest, EveryMarkStandsAtItsPiecesPlace) {
    const struct {
        board::RectF box;
        int pixels;
    } circles[] = {
        {{6480, 1740, 1515, 1335}, 7},  {{3420, 4860, 1515, 1335}, 7},
        {{9210, 4020, 1515, 1335}, 7},  {{6060, 7440, 1515, 1335}, 7},
        {{5640, 3900, 1515, 1335}, 7},  {{7290, 5220, 1515, 1335}, 7},
        {{9420, 6390, 2535, 2535}, 10},
    };
    // Stops the test here on a mismatch, because the loop indexes `circles` by the form's count
    // and could run past its end.
    ASSERT_EQ(form.Maru.size(), std::ssize(circles));
    for (int i = 0; i < form.Maru.size(); ++i) {
        EXPECT_EQ(form.Maru[i].rect(), circles[i].box) << "Maru(" << i << ")";
        EXPECT_EQ(form.Maru[i].style().borderPixels, circles[i].pixels) << "Maru(" << i << ")";
    }
    // Consecutive pairs make one cross: Batu(2i) and Batu(2i + 1) belong to Maru(i). Batu(0) and
    // Batu(1), for instance, lie within Maru(0)'s box, 6480 to 7995 by 1740 to 3075. The two
    // strokes are not mirror images (1260 and 1200 wide), and direction counts, since `from` and
    // `to` are compared separately.
    const std::pair<board::PointF, board::PointF> lines[] = {
        {{7860, 1800}, {6600, 2940}},   {{6660, 1800}, {7860, 2940}},
        {{4770, 4890}, {3510, 6030}},   {{3570, 4890}, {4770, 6030}},
        {{10620, 4110}, {9360, 5250}},  {{9420, 4110}, {10620, 5250}},
        {{7410, 7500}, {6150, 8640}},   {{6210, 7500}, {7410, 8640}},
        {{6960, 4080}, {5700, 5220}},   {{5760, 4080}, {6960, 5220}},
        {{8700, 5310}, {7440, 6450}},   {{7500, 5310}, {8700, 6450}},
        {{10110, 7050}, {11310, 8190}}, {{11310, 7050}, {10050, 8190}},
    };
    ASSERT_EQ(form.Batu.size(), std::ssize(lines));
    for (int i = 0; i < form.Batu.size(); ++i) {
        EXPECT_EQ(form.Batu[i].from(), lines[i].first) << "Batu(" << i << ")";
        EXPECT_EQ(form.Batu[i].to(), lines[i].second) << "Batu(" << i << ")";
    }
}

// Every timer of a new form is off, with its interval from the layout's
// timer table, and Form::timers() lists them in the table's order.
TEST_F(LayoutTest, TimersComeFromTheTimerTableInItsOrder) {
    const std::vector<board::Timer*> timers = form.timers();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(timers.size(), board::layout::kTimers.size());
    for (std::size_t i = 0; i < timers.size(); ++i) {
        EXPECT_EQ(timers[i]->name(), board::layout::kTimers[i].name);
        EXPECT_EQ(timers[i]->interval(), board::layout::kTimers[i].interval)
            << board::layout::kTimers[i].name;
        EXPECT_FALSE(timers[i]->enabled()) << board::layout::kTimers[i].name;
    }
    // Each timer once.
    for (std::size_t i = 0; i < timers.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a timer with itself.
        for (std::size_t j = i + 1; j < timers.size(); ++j) {
            EXPECT_NE(timers[i], timers[j]) << i << " and " << j;
        }
    }
    // The loop above reaches timers only through the list, so these lines check that the named
    // members are the timers of those names.
    EXPECT_EQ(form.T61.name(), "T61");
    EXPECT_EQ(form.Tenmetu.name(), "Tenmetu");
    EXPECT_EQ(form.Ed.interval(), 60000);  // the game's length
}

TEST_F(LayoutTest, DrawingOrderPutsEachThingWhereTheGameNeedsIt) {
    // The two single entries are Tai and Earth; the rest are the label, circle and line arrays, 55
    // in all. Text boxes and buttons are not part of this order.
    EXPECT_EQ(form.drawingOrder().size(), 1u + 12 + 7 + 13 + 7 + 14 + 1);
    // These pieces rest behind the disc, while Gas(4) and Gas(5) belong in front of it.
    for (int i : {0, 1, 2, 3, 6}) {
        EXPECT_TRUE(inFront(&form.Earth, &form.Gas[i])) << "Gas(" << i << ") behind the disc";
    }
    for (const void* front : std::initializer_list<const void*>{
             &form.Gas[4], &form.Gas[5], &form.Toku[9], &form.Toku[board::layout::kTokuTip],
             &form.Toku[board::layout::kTokuEndBanner]}) {
        EXPECT_TRUE(inFront(front, &form.Earth));
    }
    // Order decides clicks too: Gas(4) covers 4140 to 5100 and Toku(9) starts at 4530, so the
    // piece has to win where they overlap.
    EXPECT_TRUE(inFront(&form.Gas[4], &form.Toku[9]));
    EXPECT_TRUE(inFront(&form.Gas[5], &form.Toku[9]));
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(inFront(&form.Maru[i], &form.Gas[i])) << i;
        EXPECT_TRUE(inFront(&form.Maru[i], &form.Earth)) << i;
        EXPECT_TRUE(inFront(&form.Batu[2 * i], &form.Gas[i])) << i;
        EXPECT_TRUE(inFront(&form.Batu[2 * i + 1], &form.Gas[i])) << i;
    }
    // Sam(4) ends at 6030 + 510 = 6540 and Maru(6) starts at 6390, so they share a strip 150 high
    // where the text must stay on top.
    EXPECT_TRUE(inFront(&form.Sam[4], &form.Maru[6]));
    EXPECT_TRUE(inFront(&form.Sam[4], &form.Gas[6]));
    const std::initializer_list<const void*> underTheEndBanner{&form.Maru[0], &form.Batu[0],
                                                               &form.Batu[1], &form.Gas[0]};
    for (const void* back : underTheEndBanner) {
        EXPECT_TRUE(inFront(&form.Toku[board::layout::kTokuEndBanner], back));
    }
    EXPECT_EQ(place(&form.Tai), 0);
    // The time box covers the right-hand 90 twips of its label.
    const board::RectF label = form.Toku[board::layout::kTokuTimeLabel].rect();
    const board::RectF box = form.Time.rect();
    // Right edges are 3330 and 4335, left edges 2070 and 3240, so the overlap is 3330 - 3240 = 90.
    // Boxes standing apart would give a negative number.
    EXPECT_EQ(std::min(label.right(), box.right()) - std::max(label.left, box.left), 90);
}

}  // namespace
