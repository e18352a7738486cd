// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/code_page_932.h"
#include "ranking/windows_cp932.h"
#include "support/text.h"

// One table of names and their bytes in code page 932, run through each
// build's real conversion (ICU through Qt on Linux, the system's on Windows)
// under the game's Windows rules, so that both builds are held to the same
// bytes. Each row is written (text to bytes), read (bytes to text), or both.
namespace testing_support {

enum class Way { Both, Write, Read };

struct CodePage932Case {
    const char* name;
    Way way;
    const char16_t* text;
    const char* hex;
};

inline constexpr CodePage932Case kCodePage932Cases[] = {
    {"ASCII, commas and quotes", Way::Both, u"abc,\"", "6162632C22"},
    {"backslash and tilde stay ASCII", Way::Both, u"\\~", "5C7E"},
    {"control codes", Way::Both, u"\x1A\x1C\x7F\t ", "1A1C7F0920"},
    {"hiragana", Way::Both, u"たろう", "82BD82EB82A4"},
    {"the title", Way::Both, u"二酸化炭素", "93F18E5F89BB92599166"},
    {"half-width katakana", Way::Both, u"ｱｲｳﾞﾟ", "B1B2B3DEDF"},
    {"the middle dot itself", Way::Both, u"・", "8145"},
    {"full-width tilde and backslash", Way::Both, u"～＼", "8160815F"},
    {"the code page's forms of the JIS seven", Way::Both, u"～∥－￠￡￢―",
     "81608161817C8191819281CA815C"},
    {"NEC special characters", Way::Both, u"①Ⅰ㈱", "87408754878A"},
    {"IBM extensions", Way::Both, u"髙﨑", "FBFCFAB1"},
    {"shared by JIS and NEC: the JIS form", Way::Both, u"∵≒", "81E681E0"},
    {"user-defined characters", Way::Both, u"\uE000\uE757", "F040F9FC"},
    {"the single bytes 80, A0, FD, FE, FF", Way::Both, u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3",
     "80A0FDFEFF"},
    // What Japanese input methods type, written as the code page's own forms.
    {"the JIS seven as typed", Way::Write, u"〜‖−¢£¬—", "81608161817C8191819281CA815C"},
    {"characters the code page lacks", Way::Write, u"é¥\u00A0😀", "3F3F3F3F"},
    {"a name with one lacking character", Way::Write, u"たé", "82BD3F"},
    {"lone halves of a pair", Way::Write, u"\xD800x\xDC00", "3F783F"},
    {"a look-alike that reads as another character", Way::Write, u"\uF86F", "3F"},
    // Bytes no character makes: one U+30FB each, and the next byte kept.
    {"unassigned pairs", Way::Read, u"・・・", "8540EB40FCFC"},
    {"a lead byte at the end", Way::Read, u"a・", "6182"},
    {"a lead byte before a space", Way::Read, u"・ A", "812041"},
    {"a lead byte before 7F", Way::Read, u"・\x7F", "817F"},
    {"a lead byte before a quote", Way::Read, u"・\"", "8222"},
    {"a lead byte before FD", Way::Read, u"・\uF8F1", "82FD"},
    {"A0 and FD lead nothing", Way::Read, u"\uF8F0@\uF8F1@", "A040FD40"},
};

// Holds `platform`, wrapped in the game's rules, to every row of the table.
inline void expectTheCodePage932Table(const board::CodePage932& platform) {
    for (const CodePage932Case& c : kCodePage932Cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = fromHex(c.hex);
        if (c.way != Way::Read) {
            EXPECT_EQ(hexOf(ranking::windowsEncode(c.text, platform)), c.hex);
        }
        if (c.way != Way::Write) {
            EXPECT_EQ(utf8(ranking::windowsDecode(bytes, platform)), utf8(c.text));
        }
    }
}

}  // namespace testing_support
