// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "board/conversions.h"
#include "game_steps.h"

namespace game_test {
namespace {

using board::Form;

// The two pauses that the pace sets together, compared as a pair so that a change to only one of
// them fails too.
struct Pauses {
    std::int16_t wait1, wait2;
    bool operator==(const Pauses&) const = default;
};

Pauses pauses(Harness& h) {
    return {h.settings().Wait1, h.settings().Wait2};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Pauses;
// without it a failure would print raw bytes.
void PrintTo(const Pauses& p, std::ostream* os) {
    *os << p.wait1 << " / " << p.wait2;
}

constexpr Pauses kAtStart{10000, 7000};
constexpr Pauses kFrom40{1000, 3000};
constexpr Pauses kFrom20{500, 1500};

TEST(Countdown, RunsTheTimeDownOnceASecondAndShortensThePausesAt40And20) {
    Harness h;
    h.pressStart();
    ASSERT_EQ(h.form().Time.text(), firstTime());
    // Stops with 1 second left, so the end of the round is not reached here.
    for (int s = 1; s < kRoundSeconds; ++s) {
        // One millisecond before second s the box must still show what the previous second wrote,
        // kRoundSeconds - (s - 1).
        h.advanceTo(s * 1000 - 1);
        ASSERT_EQ(h.form().Time.text(), board::textOf(kRoundSeconds + 1 - s))
            << "just before second " << s;
        h.advanceTo(s * 1000);
        const int left = kRoundSeconds - s;
        ASSERT_EQ(h.form().Time.text(), board::textOf(left)) << "after second " << s;
        // The bounds belong to the lower band: 41 keeps the starting pauses, 40 and 21 give the
        // middle ones, 20 the shortest.
        const Pauses expected = left > 40 ? kAtStart : left > 20 ? kFrom40 : kFrom20;
        EXPECT_EQ(pauses(h), expected) << "time shows " << left;
    }
}

struct PaceCase {
    std::u16string typed;
    // When false, the pauses must stay as they were and the next field is not looked at.
    bool changes;
    Pauses pauses;
};

// A typed time goes through the same Change event as the countdown's writes.
TEST(Pace, IncludesBothBoundsOfBothBandsAndIgnoresEveryOtherTime) {
    // Equal to no band's pauses, so settings left alone can be told from settings written again
    // with the same values.
    constexpr Pauses kBefore{1234, 4321};
    // The bands are 21 to 40 and 0 to 20, bounds included, so 20.5 and 20.0000001 fall between
    // them and change nothing. The text is read as a number first: " 3 0" is 30, "1e1" is 10, and
    // "abc" or nothing counts as 0, which lies in the last band.
    const PaceCase cases[] = {
        {u"41", false, {}},
        {u"40", true, kFrom40},
        {u"21", true, kFrom40},
        {u"20.5", false, {}},
        {u"20", true, kFrom20},
        {u"0", true, kFrom20},
        {u"-1", false, {}},
        {u"-0.5", false, {}},
        {u"40.5", false, {}},
        {u"abc", true, kFrom20},
        {std::u16string(), true, kFrom20},
        {u"1e1", true, kFrom20},
        {u" 3 0", true, kFrom40},
        {u"1e400", false, {}},
        {u"-1e400", false, {}},
        {u"20.0000001", false, {}},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(testing_support::utf8(c.typed));
        Harness h;
        h.pressStart();
        // Half a second in, no countdown tick falls between here and the check, so only the typed
        // text can change the pauses.
        h.advance(500);
        h.settings().Wait1 = kBefore.wait1;
        h.settings().Wait2 = kBefore.wait2;
        h.type(c.typed);
        EXPECT_EQ(pauses(h), c.changes ? c.pauses : kBefore);
    }
}

struct TypedCase {
    std::u16string label;  // for the failure message
    std::u16string typed;
    std::u16string afterOne, afterTwo;  // the time after the next two ticks of Ca
    Pauses pauses;                      // after them
};

std::u16string repeated(char16_t c, std::size_t n) {
    return std::u16string(n, c);
}

// The largest double written with 15 digits. The last digit is rounded up, so this text read back
// lies beyond the double range again; the countdown must therefore hold it at the largest on the
// second tick as well as on the first.
const std::u16string kLargest = u"1.79769313486232E+308";

// Pauses are what the typed value and both ticks leave behind. "abc" counts as 0 and sets the last
// band's pauses; the -1 and -2 after it lie outside both bands and leave them. "-5" never enters a
// band, so the starting pauses stay. "20.5" changes nothing when typed, but 19.5 a tick later
// does. In "99999999999999999999" taking 1 away is lost in a double's precision, so both ticks
// show 1E+20.
std::vector<TypedCase> typedCases() {
    return {
        {u"a number", u"30", u"29", u"28", kFrom40},
        {u"a number that moves into a band", u"41", u"40", u"39", kFrom40},
        {u"the upper bound of the last band", u"21", u"20", u"19", kFrom20},
        {u"a fraction between the bands", u"20.5", u"19.5", u"18.5", kFrom20},
        {u"a fraction", u"12.5", u"11.5", u"10.5", kFrom20},
        {u"a signed number", u"+7", u"6", u"5", kFrom20},
        {u"blanks between digits", u" 2 5 ", u"24", u"23", kFrom40},
        {u"an exponent", u"5e1", u"49", u"48", kAtStart},
        {u"a D exponent", u"1D2", u"99", u"98", kAtStart},
        {u"a comma ends the number", u"1,5", u"0", u"-1", kFrom20},
        {u"hex is no number", u"0x10", u"-1", u"-2", kFrom20},
        {u"garbage", u"abc", u"-1", u"-2", kFrom20},
        {u"nothing", std::u16string(), u"-1", u"-2", kFrom20},
        {u"full-width digits", u"３０", u"-1", u"-2", kFrom20},
        {u"a NUL character", std::u16string(1, u'\0') + u"42", u"-1", u"-2", kFrom20},
        {u"inf is no number", u"inf", u"-1", u"-2", kFrom20},
        {u"an underflow", u"1e-400", u"-1", u"-2", kFrom20},
        {u"negative", u"-5", u"-6", u"-7", kAtStart},
        {u"large", u"1000000", u"999999", u"999998", kAtStart},
        {u"beyond exact whole numbers", u"99999999999999999999", u"1E+20", u"1E+20", kAtStart},
        {u"beyond the double range", u"1" + repeated(u'0', 400), kLargest, kLargest, kAtStart},
        {u"an overflowing exponent", u"1e400", kLargest, kLargest, kAtStart},
        {u"hugely negative", u"-" + repeated(u'9', 400), u"-" + kLargest, u"-" + kLargest,
         kAtStart},
        {u"100000 digits", repeated(u'9', 100000), kLargest, kLargest, kAtStart},
        {u"100000 letters", repeated(u'x', 100000), u"-1", u"-2", kFrom20},
    };
}

TEST(TypedTime, BecomesTheRemainingTimeAndTheCountdownAndPaceGoOnFromIt) {
    for (const TypedCase& c : typedCases()) {
        SCOPED_TRACE(testing_support::utf8(c.label));
        Harness h;
        h.pressStart();
        // Midway between two ticks, so the typed text stands untouched until the tick at 6000.
        h.advanceTo(5500);
        h.type(c.typed);
        // The box keeps the text exactly as typed; it takes the form of a number only when the
        // next tick writes it.
        EXPECT_EQ(h.form().Time.text(), c.typed);
        h.advanceTo(6000);
        EXPECT_EQ(h.form().Time.text(), c.afterOne);
        h.advanceTo(7000);
        EXPECT_EQ(h.form().Time.text(), c.afterTwo);
        EXPECT_EQ(pauses(h), c.pauses);
    }
}

TEST(TypedTime, WorksBeforeStartTooAndStartDoesNotResetIt) {
    Harness h;
    h.type(u"15");
    h.pressStart();
    h.advance(1000);
    EXPECT_EQ(h.form().Time.text(), u"14");
    EXPECT_EQ(pauses(h), kFrom20);
}

struct Colours {
    board::Color time, label;
    bool operator==(const Colours&) const = default;
};

void PrintTo(const Colours& c, std::ostream* os) {
    *os << std::hex << "time 0x" << c.time << ", label 0x" << c.label;
}

Colours colours(Harness& h) {
    return {h.form().Time.foreColor(), h.form().Toku[board::layout::kTokuTimeLabel].foreColor()};
}

struct BlinkOrder {
    const char* name;
    // With -1 the blink's tick at that moment runs before the countdown's, still reads 10 and
    // waits for its next tick, 200 ms later. With 0 the countdown has already written 9.
    int tenmetuPriority;  // at a tie with Ca's tick
    Ms firstRed;
};

// Nine seconds before the end the countdown writes "9" at the same moment as
// a tick of Tenmetu: the blink starts at that tick or the next one, depending
// on which comes first.
TEST(Blink, StartsAtNineRedFirstAndAlternatesEvery200Ms) {
    constexpr Ms kNine = (kRoundSeconds - 9) * 1000;
    const BlinkOrder orders[] = {
        {"countdown first", 0, kNine},
        {"blink first", -1, kNine + 200},
    };
    for (const BlinkOrder& order : orders) {
        SCOPED_TRACE(order.name);
        Harness h;
        h.pressStart();
        h.form().Tenmetu.setTiePriority(order.tenmetuPriority);
        for (Ms at = 200; at <= kNine + 3000; at += 200) {
            h.advanceTo(at);
            // Red and magenta take turns every 200 ms, so red comes back every 400 ms from the
            // first red.
            const bool red = at >= order.firstRed && (at - order.firstRed) % 400 == 0;
            ASSERT_EQ(colours(h), red ? (Colours{kRed, kRed}) : (Colours{kMagenta, kMagenta}))
                << "at " << at << " ms, time " << testing_support::utf8(h.form().Time.text());
        }
    }
}

TEST(Blink, TestsOnlyTheTimeBoxAndItsLabelFollows) {
    Harness h;
    h.pressStart();
    h.type(u"5");
    h.advanceTo(200);
    ASSERT_EQ(colours(h), (Colours{kRed, kRed}));
    // Puts the label out of step with the box. If the blink switched each by its own colour, the
    // label would turn red at 400 while the box turned magenta.
    h.form().Toku[board::layout::kTokuTimeLabel].setForeColor(kMagenta);
    h.advanceTo(400);
    EXPECT_EQ(colours(h), (Colours{kMagenta, kMagenta}));
}

TEST(Blink, WaitsAtTenAndBlinksBelowIt) {
    struct Case {
        std::u16string typed;
        // -1 where no red may show. "10" is not below ten, so it waits until the countdown writes
        // 9 at 6000, ahead of the blink's tick at the same moment. "11" has only come down to 10
        // by then. "x" counts as 0 and blinks at the next tick, at 5200.
        Ms firstRed;
    };
    // Typed just after a blink tick; the countdown's next write, at 6000 ms, is one less.
    const Case cases[] = {
        {u"10", 6000}, {u"9.99", 5200}, {u"-3", 5200}, {u"x", 5200}, {u"11", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing_support::utf8(c.typed));
        Harness h;
        h.pressStart();
        h.advanceTo(5100);
        h.type(c.typed);
        for (Ms at = 5200; at <= 6000; at += 200) {
            h.advanceTo(at);
            const bool red = c.firstRed >= 0 && at >= c.firstRed && (at - c.firstRed) % 400 == 0;
            EXPECT_EQ(colours(h), red ? (Colours{kRed, kRed}) : (Colours{kMagenta, kMagenta}))
                << "at " << at << " ms";
        }
    }
}

}  // namespace
}  // namespace game_test
