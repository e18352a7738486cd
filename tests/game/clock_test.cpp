#include <gtest/gtest.h>

#include "board/conversions.h"
#include "game_steps.h"

namespace game_tests {
namespace {

using board::Form;

struct Pauses {
    std::int16_t wait1, wait2;
    bool operator==(const Pauses&) const = default;
};

Pauses pauses(Harness& h) {
    return {h.settings().Wait1, h.settings().Wait2};
}

void PrintTo(const Pauses& p, std::ostream* os) {
    *os << p.wait1 << " / " << p.wait2;
}

constexpr Pauses kAtStart{10000, 7000};
constexpr Pauses kFrom40{1000, 3000};
constexpr Pauses kFrom20{500, 1500};

TEST(Countdown, runsTheTimeDownOnceASecondAndShortensThePausesAt40And20) {
    Harness h;
    h.pressStart();
    ASSERT_EQ(h.form().Time.text(), QStringLiteral("60"));
    for (int s = 1; s < 60; ++s) {
        h.advanceTo(s * 1000 - 1);
        ASSERT_EQ(h.form().Time.text(), board::textOf(61 - s)) << "just before second " << s;
        h.advanceTo(s * 1000);
        const int left = 60 - s;
        ASSERT_EQ(h.form().Time.text(), board::textOf(left)) << "after second " << s;
        const Pauses expected = left > 40 ? kAtStart : left > 20 ? kFrom40 : kFrom20;
        EXPECT_EQ(pauses(h), expected) << "time shows " << left;
    }
}

struct PaceCase {
    QString typed;
    bool changes;
    Pauses pauses;
};

// A typed time goes through the same Change event as the countdown's writes.
TEST(Pace, includesBothBoundsOfBothBandsAndIgnoresEveryOtherTime) {
    constexpr Pauses kBefore{1234, 4321};
    const PaceCase cases[] = {
        {QStringLiteral("41"), false, {}},
        {QStringLiteral("40"), true, kFrom40},
        {QStringLiteral("21"), true, kFrom40},
        {QStringLiteral("20.5"), false, {}},
        {QStringLiteral("20"), true, kFrom20},
        {QStringLiteral("0"), true, kFrom20},
        {QStringLiteral("-1"), false, {}},
        {QStringLiteral("-0.5"), false, {}},
        {QStringLiteral("40.5"), false, {}},
        {QStringLiteral("abc"), true, kFrom20},
        {QString(), true, kFrom20},
        {QStringLiteral("1e1"), true, kFrom20},
        {QStringLiteral(" 3 0"), true, kFrom40},
        {QStringLiteral("1e400"), false, {}},
        {QStringLiteral("-1e400"), false, {}},
        {QStringLiteral("20.0000001"), false, {}},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Harness h;
        h.pressStart();
        h.advance(500);
        h.settings().Wait1 = kBefore.wait1;
        h.settings().Wait2 = kBefore.wait2;
        h.type(c.typed);
        EXPECT_EQ(pauses(h), c.changes ? c.pauses : kBefore);
    }
}

struct TypedCase {
    QString label;  // for the failure message
    QString typed;
    QString afterOne, afterTwo;  // the time after the next two ticks of Ca
    Pauses pauses;               // after them
};

QString repeated(char c, qsizetype n) {
    return QString(n, QChar::fromLatin1(c));
}

const QString kLargest = QStringLiteral("1.79769313486232E+308");

std::vector<TypedCase> typedCases() {
    return {
        {"a number", "30", "29", "28", kFrom40},
        {"a number that moves into a band", "41", "40", "39", kFrom40},
        {"the upper bound of the last band", "21", "20", "19", kFrom20},
        {"a fraction between the bands", "20.5", "19.5", "18.5", kFrom20},
        {"a fraction", "12.5", "11.5", "10.5", kFrom20},
        {"a signed number", "+7", "6", "5", kFrom20},
        {"blanks between digits", " 2 5 ", "24", "23", kFrom40},
        {"an exponent", "5e1", "49", "48", kAtStart},
        {"a D exponent", "1D2", "99", "98", kAtStart},
        {"a comma ends the number", "1,5", "0", "-1", kFrom20},
        {"hex is no number", "0x10", "-1", "-2", kFrom20},
        {"garbage", "abc", "-1", "-2", kFrom20},
        {"nothing", QString(), "-1", "-2", kFrom20},
        {"full-width digits", QStringLiteral(u"３０"), "-1", "-2", kFrom20},
        {"a NUL character", QString(QChar(0)) + QStringLiteral("42"), "-1", "-2", kFrom20},
        {"inf is no number", "inf", "-1", "-2", kFrom20},
        {"an underflow", "1e-400", "-1", "-2", kFrom20},
        {"negative", "-5", "-6", "-7", kAtStart},
        {"large", "1000000", "999999", "999998", kAtStart},
        {"beyond exact whole numbers", "99999999999999999999", "1E+20", "1E+20", kAtStart},
        {"beyond the double range", "1" + repeated('0', 400), kLargest, kLargest, kAtStart},
        {"an overflowing exponent", "1e400", kLargest, kLargest, kAtStart},
        {"hugely negative", "-" + repeated('9', 400), "-" + kLargest, "-" + kLargest, kAtStart},
        {"100000 digits", repeated('9', 100000), kLargest, kLargest, kAtStart},
        {"100000 letters", repeated('x', 100000), "-1", "-2", kFrom20},
    };
}

TEST(TypedTime, becomesTheRemainingTimeAndTheCountdownAndPaceGoOnFromIt) {
    for (const TypedCase& c : typedCases()) {
        SCOPED_TRACE(c.label.toStdString());
        Harness h;
        h.pressStart();
        h.advanceTo(5500);
        h.type(c.typed);
        EXPECT_EQ(h.form().Time.text(), c.typed);
        h.advanceTo(6000);
        EXPECT_EQ(h.form().Time.text(), c.afterOne);
        h.advanceTo(7000);
        EXPECT_EQ(h.form().Time.text(), c.afterTwo);
        EXPECT_EQ(pauses(h), c.pauses);
    }
}

TEST(TypedTime, worksBeforeStartTooAndStartDoesNotResetIt) {
    Harness h;
    h.type(QStringLiteral("15"));
    h.pressStart();
    h.advance(1000);
    EXPECT_EQ(h.form().Time.text(), QStringLiteral("14"));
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
    return {h.form().Time.foreColor(), h.form().Toku[10].foreColor()};
}

struct BlinkOrder {
    const char* name;
    int tenmetuPriority;  // at a tie with Ca's tick
    Ms firstRed;
};

// At 51 s the countdown writes "9" at the same moment as a tick of Tenmetu:
// the blink starts at that tick or the next one, depending on which comes first.
TEST(Blink, startsAtNineRedFirstAndAlternatesEvery200Ms) {
    const BlinkOrder orders[] = {
        {"countdown first", 0, 51000},
        {"blink first", -1, 51200},
    };
    for (const BlinkOrder& order : orders) {
        SCOPED_TRACE(order.name);
        Harness h;
        h.pressStart();
        h.form().Tenmetu.setTiePriority(order.tenmetuPriority);
        for (Ms at = 200; at <= 54000; at += 200) {
            h.advanceTo(at);
            const bool red = at >= order.firstRed && (at - order.firstRed) % 400 == 0;
            ASSERT_EQ(colours(h), red ? (Colours{kRed, kRed}) : (Colours{kMagenta, kMagenta}))
                << "at " << at << " ms, time " << h.form().Time.text().toStdString();
        }
    }
}

TEST(Blink, testsOnlyTheTimeBoxAndItsLabelFollows) {
    Harness h;
    h.pressStart();
    h.type(QStringLiteral("5"));
    h.advanceTo(200);
    ASSERT_EQ(colours(h), (Colours{kRed, kRed}));
    h.form().Toku[10].setForeColor(kMagenta);
    h.advanceTo(400);
    EXPECT_EQ(colours(h), (Colours{kMagenta, kMagenta}));
}

TEST(Blink, waitsAtTenAndBlinksBelowIt) {
    struct Case {
        QString typed;
        Ms firstRed;
    };
    // Typed just after a blink tick; the countdown's next write, at 6000 ms, is one less.
    const Case cases[] = {
        {QStringLiteral("10"), 6000}, {QStringLiteral("9.99"), 5200}, {QStringLiteral("-3"), 5200},
        {QStringLiteral("x"), 5200},  {QStringLiteral("11"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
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
}  // namespace game_tests
