#include "ranking/code_page_932.h"

#include <gtest/gtest.h>

using ranking::fromCodePage932;
using ranking::toCodePage932;

namespace {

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
        const QString text = QString::fromUtf16(c.text);
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        EXPECT_EQ(toCodePage932(text), bytes) << c.hex;
        EXPECT_EQ(fromCodePage932(bytes), text) << c.hex;
    }
}

TEST(CodePage932, WritesAQuestionMarkForEachCharacterItCannotHold) {
    const CodeCase cases[] = {
        {u"é", "3f"},         {u"a😀b", "613f62"},  // a surrogate pair is one character
        {u"〜", "3f"},  // the wave dash has no place of its own in code page 932
        {u"たé", "82bd3f"},   {u"\xD800x", "3f78"},  // a lone surrogate
        {u"x\xDC00", "783f"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(toCodePage932(QString::fromUtf16(c.text)), QByteArray::fromHex(c.hex)) << c.hex;
    }
}

TEST(CodePage932, RefusesBytesThatAreNotCodePage932) {
    const char* const cases[] = {
        "82",      // a lead byte at the end, its trail byte missing
        "82bd82",  //
        "8122",    // a lead byte before a byte that cannot trail
        "80",     "a0", "fd", "ff", "817f",
    };
    for (const char* hex : cases) {
        EXPECT_FALSE(fromCodePage932(QByteArray::fromHex(hex))) << hex;
    }
}

}  // namespace
