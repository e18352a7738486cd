// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/conversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "support/text.h"

using namespace board;

namespace {

// Pins down the conversions between text and numbers, the rounding to 16 and 32 bits and two small
// helpers, mostly through tables of inputs and results. The cases dwell on the limits: malformed
// text, halves, NaN and values too large for the target, which give a defined result instead of an
// error. A round trip ties writing and reading together.
struct NumberCase {
    const char16_t* text;
    double expected;
};

TEST(NumberOfText, ReadsTheDoubleAtTheStartOfAnyText) {
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before, or 0 if there was nothing. Blanks are skipped even between digits, D marks an
    // exponent as E does, and an exponent without digits is dropped.
    const NumberCase cases[] = {
        {u"", 0},        {u"   ", 0},    {u"abc", 0},    {u"60", 60},       {u" 59 ", 59},
        {u"1 2 3", 123}, {u"\t-7", -7},  {u"- 7", -7},   {u"+5", 5},        {u"3.75", 3.75},
        {u".5", 0.5},    {u"5.", 5},     {u"1e3", 1000}, {u"2.5E-1", 0.25}, {u"1D2", 100},
        {u"1e", 1},      {u"1e+", 1},    {u"12abc", 12}, {u"4-2", 4},       {u"-", 0},
        {u".", 0},       {u"--1", 0},    {u"0x10", 0},   {u"１２", 0},      {u"-0", 0},
        {u"1 e 2", 100}, {u"00042", 42}, {u"7,5", 7},
    };
    for (const NumberCase& c : cases) {
        EXPECT_DOUBLE_EQ(numberOf(std::u16string(c.text)), c.expected)
            << testing_support::utf8(c.text);
    }
}

TEST(NumberOfText, SaturatesHugeNumbersInsteadOfOverflowing) {
    EXPECT_EQ(numberOf(u"1e999"), DBL_MAX);
    EXPECT_EQ(numberOf(u"-1e999"), -DBL_MAX);
    EXPECT_EQ(numberOf(std::u16string(5000, u'9')), DBL_MAX);
    EXPECT_EQ(numberOf(u"1e-999"), 0.0);
    // Negative zero compares equal to zero, so the sign bit needs its own check.
    EXPECT_FALSE(std::signbit(numberOf(u"-0")));
}

TEST(TextOfNumber, WritesPlainDecimalsWithAMinusForNegatives) {
    EXPECT_EQ(textOf(0), u"0");
    EXPECT_EQ(textOf(-0.0), u"0");
    EXPECT_EQ(textOf(59), u"59");
    EXPECT_EQ(textOf(-1), u"-1");
    EXPECT_EQ(textOf(32767), u"32767");
    EXPECT_EQ(textOf(0.25), u"0.25");
    EXPECT_EQ(textOf(-2.5), u"-2.5");
    EXPECT_EQ(textOf(123456789012345.0), u"123456789012345");
    EXPECT_EQ(textOf(1e20), u"1E+20");
    EXPECT_EQ(textOf(-1e300), u"-1E+300");
    // Fifteen significant digits are written, which rounds this text slightly above DBL_MAX;
    // reading it back depends on the saturation tested above.
    EXPECT_EQ(textOf(DBL_MAX), u"1.79769313486232E+308");
    EXPECT_EQ(textOf(std::numeric_limits<double>::infinity()), u"1.79769313486232E+308");
    EXPECT_EQ(textOf(std::nan("")), u"0");
}

TEST(TextOfNumber, SpacedFormPutsABlankBeforeNonNegatives) {
    EXPECT_EQ(spacedTextOf(3), u" 3");
    EXPECT_EQ(spacedTextOf(0), u" 0");
    EXPECT_EQ(spacedTextOf(10), u" 10");
    EXPECT_EQ(spacedTextOf(-5), u"-5");
    EXPECT_EQ(spacedTextOf(-32768), u"-32768");
}

TEST(TextOfNumber, RoundTripsThroughTheNumberConversion) {
    // Each value needs at most 15 significant digits, so writing it loses nothing.
    for (double v : {0.0, 1.0, -1.0, 59.0, -32768.0, 0.1, 1e20, -3.25, 1e15, 123.456}) {
        EXPECT_DOUBLE_EQ(numberOf(textOf(v)), v) << v;
    }
}

TEST(Rounding, TakesTheNearestAndHalvesToEven) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},  {1.5, 2},    {2.5, 2}, {-2.5, -2}, {-1.5, -2}, {0.49, 0},
                 {0.51, 1}, {-0.51, -1}, {7, 7},   {34.5, 34}, {35.5, 36}, {-0.5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundTo16(c.in), c.out) << c.in;
        EXPECT_EQ(roundTo32(c.in), c.out) << c.in;
    }
}

TEST(Rounding, SaturatesOutOfRangeValuesAndNaN) {
    EXPECT_EQ(roundTo16(32767.4), 32767);
    // To the even neighbour this would be 32768, one past the range, so it is held at 32767.
    EXPECT_EQ(roundTo16(32767.5), 32767);
    EXPECT_EQ(roundTo16(1e9), 32767);
    EXPECT_EQ(roundTo16(-32768.5), -32768);
    EXPECT_EQ(roundTo16(-1e300), -32768);
    EXPECT_EQ(roundTo16(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(roundTo16(std::nan("")), 0);
    EXPECT_EQ(roundTo32(3e9), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(roundTo32(-3e9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(roundTo32(40999.0), 40999);
}

TEST(WholeAndRightPart, FloorAndLastCharacters) {
    EXPECT_EQ(wholePart(2.7), 2);
    // The whole part goes down, not towards zero, hence -3 and not -2.
    EXPECT_EQ(wholePart(-2.2), -3);
    EXPECT_EQ(wholePart(5), 5);
    // Seven characters cut to the last six lose one leading blank; a shorter text comes back
    // whole, and a count of zero or less gives an empty one.
    EXPECT_EQ(rightPart(u"     42", 6), u"    42");
    EXPECT_EQ(rightPart(u"ab", 6), u"ab");
    EXPECT_EQ(rightPart(u"abc", 0), u"");
    EXPECT_EQ(rightPart(u"abc", -1), u"");
}

}  // namespace
