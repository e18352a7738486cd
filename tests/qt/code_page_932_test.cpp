// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/code_page_932.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ranking/windows_cp932.h"
#include "support/text.h"

// ICU's code page 932 under the game's Windows rules: the bytes Windows
// writes and reads for every kind of character.
namespace {

using testing_support::fromHex;

std::string toCodePage932(std::u16string_view text) {
    return ranking::windowsEncode(text, qt::QtCodePage932());
}

std::u16string fromCodePage932(std::string_view bytes) {
    return ranking::windowsDecode(bytes, qt::QtCodePage932());
}

struct CodeCase {
    const char16_t* text;
    const char* hex;
};

// Characters whose code page 932 bytes differ from plain Shift_JIS or from
// ASCII, where a wrong table would show first.
TEST(CodePage932, ConvertsBothWaysAsWindowsDoes) {
    const CodeCase cases[] = {
        {u"たろう", "82bd82eb82a4"},
        {u"はなこ", "82cd82c882b1"},
        {u"", ""},
        {u"abc,\"", "6162632c22"},
        {u"\\~", "5c7e"},    // backslash and tilde stay ASCII, not yen and overline
        {u"ｱｲｳ", "b1b2b3"},  // half-width katakana are single bytes
        {u"～", "8160"},     // the full-width tilde takes the wave dash's place
        {u"＼", "815f"},
        {u"①Ⅰ", "87408754"},          // NEC special characters
        {u"髙", "fbfc"},              // IBM extension
        {u"\x1a\x1c\x7f", "1a1c7f"},  // control codes map straight through
        {u"\t ", "0920"},
    };
    for (const CodeCase& c : cases) {
        const std::string bytes = fromHex(c.hex);
        EXPECT_EQ(toCodePage932(c.text), bytes) << c.hex;
        EXPECT_EQ(fromCodePage932(bytes), c.text) << c.hex;
    }
}

TEST(CodePage932, WritesAQuestionMarkForEachCharacterItCannotHold) {
    const CodeCase cases[] = {
        {u"é", "3f"},         {u"a😀b", "613f62"},    // a surrogate pair is one character
        {u"たé", "82bd3f"},   {u"\xD800x", "3f78"},  // a lone surrogate
        {u"x\xDC00", "783f"}, {u"\u00A0\u00A5", "3f3f"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(toCodePage932(c.text), fromHex(c.hex)) << c.hex;
    }
}

// Input methods type these seven in their JIS form; Windows writes the
// code page's own forms, which look the same and read back instead.
TEST(CodePage932, WritesTheSevenJisFormsAsTheCodePagesOwn) {
    const struct {
        const char16_t* typed;
        const char* hex;
        const char16_t* readBack;
    } cases[] = {
        {u"〜", "8160", u"～"}, {u"‖", "8161", u"∥"},  {u"−", "817c", u"－"}, {u"¢", "8191", u"￠"},
        {u"£", "8192", u"￡"},  {u"¬", "81ca", u"￢"}, {u"—", "815c", u"―"},
    };
    for (const auto& c : cases) {
        const std::string bytes = fromHex(c.hex);
        EXPECT_EQ(toCodePage932(c.typed), bytes) << c.hex;
        EXPECT_EQ(fromCodePage932(bytes), c.readBack) << c.hex;
        EXPECT_EQ(toCodePage932(c.readBack), bytes) << c.hex;
    }
}

// Bytes that make no character still read, so one odd byte never stops a
// name; the five single bytes Windows maps to characters of their own write
// back as the same bytes.
TEST(CodePage932, ReadsEveryByteSequenceAsWindowsDoes) {
    const CodeCase cases[] = {
        {u"\u0080", "80"},
        {u"\uF8F0", "a0"},
        {u"\uF8F1", "fd"},
        {u"\uF8F2", "fe"},
        {u"\uF8F3", "ff"},
        {u"・", "82"},  // a lead byte at the end, its trail byte missing
        {u"た・", "82bd82"},
        {u"・\"", "8122"},    // a lead byte before a byte that cannot trail
        {u"・\x7f", "817f"},  // 0x7F is no trail byte
        {u"・?", "813f"},     // nor is anything below 0x40
        {u"・", "8240"},      // a pair the code page leaves empty
        {u"・", "fcfc"},
        {u"・", "81ad"},
        // A lead byte may trail another.
        {u"ｂ\uF8F0", "8282a0"},
        {u"\uF8F0ｱ", "a0b1"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(fromCodePage932(fromHex(c.hex)), c.text) << c.hex;
    }
}

TEST(CodePage932, TheFiveSpecialSingleBytesWriteBackAsThemselves) {
    const std::string bytes = fromHex("80a0fdfeff");
    const std::u16string text = fromCodePage932(bytes);
    EXPECT_EQ(text, u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3");
    EXPECT_EQ(toCodePage932(text), bytes);
}

// One unit at a time, and a unit that fails leaves the next one unharmed:
// an ICU converter keeps its error once set.
TEST(QtCodePage932, ConvertsOneUnitAtATimeAndRecoversFromEachFailure) {
    const qt::QtCodePage932 codePage;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(codePage.decode("\x82\xA0"), u'あ');
        EXPECT_EQ(codePage.decode("\x85\x40"), std::nullopt);  // a pair that is no character
        EXPECT_EQ(codePage.decode("\xB1"), u'ｱ');
        EXPECT_EQ(codePage.decode(""), std::nullopt);
        EXPECT_EQ(codePage.encode(U'あ'), "\x82\xA0");
        EXPECT_EQ(codePage.encode(U'é'), std::nullopt);
        EXPECT_EQ(codePage.encode(U'\U0001F600'), std::nullopt);
        EXPECT_EQ(codePage.encode(0xD800), std::nullopt);    // half a pair is no character
        EXPECT_EQ(codePage.encode(0x110000), std::nullopt);  // nor is a number beyond Unicode
        EXPECT_EQ(codePage.encode(U'髙'), "\xFB\xFC");
    }
}

}  // namespace
