// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The number and text conversions the game's handlers use everywhere. Every
// input has a defined result: nothing here is undefined for NaN, infinities,
// huge values or any text.
namespace board {

// The double at the start of a text. Blanks (space, tab, CR, LF) are skipped
// wherever they stand, also between digits, so " 1 2" reads 12. Accepts an
// optional sign, digits, a decimal point and an exponent (E or D). Anything
// else ends the number; no number at all reads 0. A value beyond the double
// range saturates to the largest finite double of that sign, so the result is
// always finite.
double numberOf(std::u16string_view text);

// Decimal text: "-" before a negative number, nothing before others. Whole
// numbers below 1e15 in magnitude are plain digits; other values use at most
// 15 significant digits, with an exponent such as "1E+20" for large ones.
// NaN gives "0" (no game value is ever NaN; this keeps the result defined).
std::u16string textOf(double value);

// The text form with one blank before a number that is not negative.
std::u16string spacedTextOf(double value);

// Nearest integer, halves to the even one. A value outside the type's range
// saturates to its nearest bound; NaN gives 0.
std::int16_t roundTo16(double value);
std::int32_t roundTo32(double value);

// The largest whole number not above x (x itself for NaN and infinities).
double wholePart(double x);

// The last n characters of a text (the whole text when it is shorter).
std::u16string rightPart(std::u16string_view text, int n);

}  // namespace board
