// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "board/conversions.h"
#include "support/text.h"

namespace reliability_test {
namespace {

using namespace std::string_view_literals;
using Texts = std::u16string_view;

template <std::size_t N>
std::u16string pickOf(Dice& dice, const std::array<Texts, N>& texts) {
    const Texts text =
        texts[static_cast<std::size_t>(dice.between(0, static_cast<std::int64_t>(N) - 1))];
    return std::u16string(text);
}

// Pieces joined into random texts: the length grows to the wanted size.
template <std::size_t N>
std::u16string joined(Dice& dice, const std::array<Texts, N>& pieces, std::size_t length) {
    std::u16string text;
    while (text.size() < length) {
        text += pickOf(dice, pieces);
    }
    text.resize(length);
    return text;
}

// Texts for the time box, by kind: the edges of the pace and blink bands,
// huge and tiny numbers, exponents, and text that holds no number.
const std::array<Texts, 11> kBandEdges{u"60"sv, u"41"sv, u"40"sv, u"21"sv, u"20"sv,    u"10"sv,
                                       u"9"sv,  u"0"sv,  u"-0"sv, u"-1"sv, u"-32769"sv};
const std::array<Texts, 9> kHugeNumbers{u"1e308"sv,
                                        u"1.7976931348623157e308"sv,
                                        u"1e309"sv,
                                        u"-1e308"sv,
                                        u"-1e309"sv,
                                        u"1e15"sv,
                                        u"99999999999999999999"sv,
                                        u"2147483648"sv,
                                        u"9223372036854775808"sv};
const std::array<Texts, 10> kExponents{u"1e-400"sv, u"4.9e-324"sv, u"1e-320"sv, u"2.5E3"sv,
                                       u"1D2"sv,    u"5e"sv,       u"5e-"sv,    u".5"sv,
                                       u"9.5"sv,    u"40.5"sv};
const std::array<Texts, 10> kNoNumber{u""sv,    u"abc"sv, u"12abc"sv, u" 1 2 "sv, u"\t\r\n"sv,
                                      u"--5"sv, u"NaN"sv, u"inf"sv,   u"0x1F"sv,  u"1,000"sv};
const std::array<Texts, 12> kFullWidth{u"６０"sv, u"－１"sv, u"１２３"sv, u"９"sv,
                                       u"４０"sv, u"０"sv,   u"１ｅ３"sv, u"６０秒"sv,
                                       u"二十"sv, u"＋５"sv, u"．５"sv,   u"　"sv};
// Characters of every sort, for random time texts.
const std::array<Texts, 20> kTimeCharacters{
    u"0"sv, u"1"sv,  u"5"sv, u"9"sv,  u"-"sv,  u"+"sv, u"."sv, u"e"sv,  u"E"sv,  u"D"sv,
    u" "sv, u"\t"sv, u"x"sv, u"１"sv, u"あ"sv, u"😀"sv, u","sv, u"\""sv, u"\n"sv, u"\u0000"sv};

// Names, by kind. Code page 932 holds the Japanese ones (the half-width kana,
// the NEC and IBM extensions and the wave dash's full-width form included).
const std::array<Texts, 12> kJapaneseNames{
    u"たろう"sv, u"はなこ"sv, u"山田　花子"sv, u"ﾀﾛｳ"sv,        u"～"sv,      u"①②"sv,
    u"髙橋"sv,   u"∑∞"sv,     u"ＡＢＣ"sv,     u"ランキング"sv, u"第 1 位"sv, u"taro"sv};
const std::array<Texts, 14> kQuotesAndCommas{
    u""sv,           u"a,b"sv,   u","sv,   u",,,"sv,   u"\""sv,     u"\"\""sv, u"a\"b"sv,
    u"\"quoted\""sv, u"\",\""sv, u"   "sv, u" lead"sv, u"trail "sv, u"\\"sv,   u"'"sv};
// Each holds a character code page 932 cannot hold; a lone surrogate is
// not even a character.
const std::array<Texts, 16> kNotInCodePage932{
    u"😀"sv,      u"𠮷野家"sv, u"한글"sv,    u"éçü"sv,
    u"\u00A5"sv, u"\u00A0"sv, u"\u2028"sv,  u"Ω≈√"sv,
    u"\uFFFD"sv, u"\uFEFF"sv, u"\uFFFE"sv,  u"\u0081"sv,
    u"\xD800"sv, u"\xDC00"sv, u"x\xD83D"sv, u"\U0001F1EF\U0001F1F5"sv};
// Characters Windows writes in a form of their own: the JIS forms, and the
// characters of the single bytes outside ASCII and the half-width katakana.
const std::array<Texts, 9> kOwnForms{u"〜"sv,     u"‖−"sv,     u"¢£¬"sv,
                                     u"—"sv,      u"\u0080"sv, u"\uF8F0"sv,
                                     u"\uF8F1"sv, u"\uF8F2"sv, u"\uF8F3〜"sv};
const std::array<Texts, 9> kControlNames{u"\r\n"sv,         u"a\tb"sv,      u"\u0001"sv,
                                         u"\u0000"sv,       u"a\u0000b"sv,  u"\u007F"sv,
                                         u"\u001A\u001C"sv, u"\u001B[0m"sv, u"\"\r\n\""sv};

std::u16string nameOfAnyKind(Dice& dice) {
    switch (dice.between(0, 4)) {
        case 0:
            return pickOf(dice, kJapaneseNames);
        case 1:
            return pickOf(dice, kQuotesAndCommas);
        case 2:
            return pickOf(dice, kNotInCodePage932);
        case 3:
            return pickOf(dice, kOwnForms);
        default:
            return pickOf(dice, kControlNames);
    }
}

// Names of every kind joined into one of the wanted length.
std::u16string mixedName(Dice& dice, std::size_t length) {
    std::u16string name;
    while (name.size() < length) {
        name += nameOfAnyKind(dice);
    }
    name.resize(length);  // may split a surrogate pair: a lone half is a case too
    return name;
}

// 10,000 characters: digits, a number beyond the double range, one below
// its smallest value, or characters of every sort.
std::u16string longTimeText(Dice& dice) {
    switch (dice.between(0, 3)) {
        case 0:
            return std::u16string(10000, u'9');
        case 1:
            return u'1' + std::u16string(9999, u'0');
        case 2:
            return u"0." + std::u16string(9997, u'0') + u'1';
        default:
            return joined(dice, kTimeCharacters, 10000);
    }
}

}  // namespace

std::int64_t Dice::spread(std::int64_t lo, std::int64_t hi) {
    const double logLo = std::log(static_cast<double>(lo));
    const double logHi = std::log(static_cast<double>(hi) + 1.0);
    const auto value = static_cast<std::int64_t>(std::exp(uniform(logLo, logHi)));
    return std::clamp(value, lo, hi);
}

std::uint64_t sessionSeed(std::uint64_t runSeed, std::uint64_t session) {
    // splitmix64 of the pair.
    std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (session + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::u16string timeBoxText(Dice& dice) {
    switch (dice.between(0, 8)) {
        case 0:
        case 1:
            return board::textOf(static_cast<double>(dice.between(-5, 70)));
        case 2:
            return pickOf(dice, kBandEdges);
        case 3:
            return pickOf(dice, kHugeNumbers);
        case 4:
            return pickOf(dice, kExponents);
        case 5:
            return pickOf(dice, kNoNumber);
        case 6:
            return pickOf(dice, kFullWidth);
        case 7:
            return joined(dice, kTimeCharacters, static_cast<std::size_t>(dice.between(1, 20)));
        default:
            return longTimeText(dice);
    }
}

std::u16string playerName(Dice& dice) {
    switch (dice.between(0, 5)) {
        case 0:
        case 1:
        case 2:
            return nameOfAnyKind(dice);
        case 3:
        case 4:
            return mixedName(dice, static_cast<std::size_t>(dice.between(1, 30)));
        default:
            return mixedName(dice, 1000);
    }
}

float oddDraw(Dice& dice) {
    switch (dice.between(0, 4)) {
        case 0:
            return 0.0f;
        case 1:
            return std::nextafter(1.0f, 0.0f);
        case 2:
            return 0.5f;
        case 3:
            return 0x1p-24f;
        default:
            return std::nextafter(static_cast<float>(dice.uniform(0, 1)), 0.0f);
    }
}

std::string shortText(const std::u16string& text, int length) {
    const auto keep = static_cast<std::size_t>(length);
    std::string out = testing_support::utf8(std::u16string_view(text).substr(0, keep));
    if (text.size() > keep) {
        out += "... (" + std::to_string(text.size()) + " characters)";
    }
    return out;
}

std::string inQuotes(const std::u16string& text) {
    return '"' + shortText(text) + '"';
}

}  // namespace reliability_test
