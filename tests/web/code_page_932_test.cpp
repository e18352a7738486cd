// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/code_page_932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using web::DecoderCodePage932;
using web::DecoderTable;

unsigned unitOf(unsigned lead, unsigned trail) {
    return lead << 8 | trail;
}

// A small decoder table: ASCII, one katakana, たろう, and ∵ (U+2235) in three
// places, as Windows' table has it: 81E6, the NEC-selected IBM row at ED..
// and the IBM row at FA5B.
DecoderTable smallTable() {
    DecoderTable table(web::kDecoderTableSize, 0);
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        table[byte] = static_cast<char16_t>(byte);
    }
    table[0xB1] = u'ｱ';
    table[unitOf(0x82, 0xBD)] = u'た';
    table[unitOf(0x82, 0xEB)] = u'ろ';
    table[unitOf(0x82, 0xA4)] = u'う';
    table[unitOf(0x81, 0xE6)] = u'∵';
    table[unitOf(0xED, 0x40)] = u'纊';  // only in the NEC-selected rows here and at FA5C
    table[unitOf(0xFA, 0x5C)] = u'纊';
    table[unitOf(0xED, 0x41)] = u'褜';  // only in the NEC-selected rows
    table[unitOf(0xFA, 0x5B)] = u'∵';
    return table;
}

TEST(DecoderCodePage932, DecodesEachUnitAsTheDecoderDidAndNothingElse) {
    const DecoderCodePage932 codePage(smallTable());
    EXPECT_EQ(codePage.decode("A"), u'A');
    EXPECT_EQ(codePage.decode(std::string(1, '\0')), u'\0');
    EXPECT_EQ(codePage.decode("\xB1"), u'ｱ');
    EXPECT_EQ(codePage.decode("\x82\xBD"), u'た');
    EXPECT_EQ(codePage.decode("\xFA\x5B"), u'∵');
    for (const std::string& unit :
         {std::string("\x81"), std::string("\x85\x40"), std::string("AB"),
          std::string("\x82\xBD\x82"), std::string(), std::string("\0A", 2)}) {
        EXPECT_EQ(codePage.decode(unit), std::nullopt) << unit.size();
    }
}

TEST(DecoderCodePage932, WritesEachCharacterAtItsFirstUnitButNeverInTheNecSelectedRows) {
    const DecoderCodePage932 codePage(smallTable());
    const struct {
        char32_t character;
        std::optional<std::string> bytes;
    } cases[] = {
        {U'A', "A"},
        {U'\0', std::string(1, '\0')},
        {U'ｱ', "\xB1"},
        {U'た', "\x82\xBD"},
        {U'∵', "\x81\xE6"},                // the first of its three places
        {U'纊', "\xFA\x5C"},               // the IBM row before the NEC-selected one
        {U'褜', "\xED\x41"},               // where only the NEC-selected row has it
        {U'¥', std::nullopt},              // not in the table
        {U'\U00020BB7', std::nullopt},     // 𠮷, beyond the basic plane
        {char32_t{0xD800}, std::nullopt},  // half a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codePage.encode(c.character), c.bytes) << static_cast<unsigned>(c.character);
    }
}

// The browser's own decoder (node's is the same table): Windows' bytes for
// the names of the game's examples.
TEST(BrowserCodePage932, ReadsWindowsTableFromTheDecoder) {
    const DecoderCodePage932 codePage(web::browserDecoderTable());
    EXPECT_EQ(codePage.encode(U'た'), "\x82\xBD");
    EXPECT_EQ(codePage.encode(U'ろ'), "\x82\xEB");
    EXPECT_EQ(codePage.encode(U'う'), "\x82\xA4");
    EXPECT_EQ(codePage.encode(U'～'), "\x81\x60");
    EXPECT_EQ(codePage.decode("\x81\x60"), u'～');
    EXPECT_EQ(codePage.encode(U'∵'), "\x81\xE6");
    EXPECT_EQ(codePage.decode("\x85\x40"), std::nullopt);
}

}  // namespace
