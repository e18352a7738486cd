// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using win32::Win32CodePage932;

std::string bytes(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
}

struct DecodeCase {
    std::string unit;
    std::optional<char16_t> character;
};

// The units whose reading on Windows differs from plain Shift_JIS, or where a
// platform could quietly fill in its default character.
TEST(Win32CodePage932, DecodesOneUnitAsTheSystemDoesAndNothingForUnitsWithoutACharacter) {
    const DecodeCase cases[] = {
        {"A", u'A'},
        {"\\", u'\\'},  // backslash, not a yen sign
        {"~", u'~'},
        {bytes({0xB1}), u'\uFF71'},        // half-width katakana are single bytes
        {bytes({0x82, 0xBD}), u'\u305F'},  // た
        {bytes({0x81, 0x60}), u'\uFF5E'},  // the full-width tilde in the wave dash's place
        {bytes({0x81, 0x45}), u'\u30FB'},  // the middle dot, the code page's default character
        {bytes({0xFB, 0xFC}), u'\u9AD9'},  // 髙, an IBM extension
        // The single bytes beyond ASCII that Windows reads (the last four
        // into the private use area) and writes back as the same byte.
        {bytes({0x80}), u'\u0080'},
        {bytes({0xA0}), u'\uF8F0'},
        {bytes({0xFD}), u'\uF8F1'},
        {bytes({0xFE}), u'\uF8F2'},
        {bytes({0xFF}), u'\uF8F3'},
        {bytes({0x85, 0x40}), std::nullopt},  // a pair the code page leaves unassigned
        {bytes({0x81}), std::nullopt},        // a lead byte without its trail byte
        {bytes({0x81, 0x20}), std::nullopt},  // a lead byte before a byte that cannot trail
        {bytes({0x81, 0x7F}), std::nullopt},
        {"AB", std::nullopt},  // two characters are not one unit
        {"", std::nullopt},
    };
    const Win32CodePage932 codePage;
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.unit));
        EXPECT_EQ(codePage.decode(c.unit), c.character);
    }
}

struct EncodeCase {
    char32_t character;
    std::optional<std::string> bytes;
};

TEST(Win32CodePage932, EncodesACharacterOnlyWhereTheCodePageHasAFormOfItsOwn) {
    const EncodeCase cases[] = {
        {U'A', "A"},
        {U'\\', "\\"},
        {U'\0', std::string(1, '\0')},
        {U'\u305F', bytes({0x82, 0xBD})},  // た
        {U'\u308D', bytes({0x82, 0xEB})},  // ろ
        {U'\u3046', bytes({0x82, 0xA4})},  // う
        {U'\uFF71', bytes({0xB1})},
        {U'\u30FB', bytes({0x81, 0x45})},
        {U'\u2460', bytes({0x87, 0x40})},  // ①, an NEC special character
        {U'\u9AD9', bytes({0xFB, 0xFC})},  // 髙
        {U'\uF8F0', bytes({0xA0})},
        {U'\uF8F3', bytes({0xFF})},
        {U'\u0080', bytes({0x80})},
        // The code page's own forms of the seven characters whose JIS forms
        // the game maps before it asks.
        {U'\uFF5E', bytes({0x81, 0x60})},
        {U'\u2225', bytes({0x81, 0x61})},
        {U'\uFF0D', bytes({0x81, 0x7C})},
        {U'\u2015', bytes({0x81, 0x5C})},
        {U'\uFFE0', bytes({0x81, 0x91})},
        {U'\uFFE1', bytes({0x81, 0x92})},
        {U'\uFFE2', bytes({0x81, 0xCA})},
        // The JIS forms themselves: Windows writes them only as a look-alike
        // ("best fit") or as "?", neither of which is their own form.
        {U'\u301C', std::nullopt},
        {U'\u2016', std::nullopt},
        {U'\u2212', std::nullopt},
        {U'\u2014', std::nullopt},
        {U'\u00A2', std::nullopt},
        {U'\u00A3', std::nullopt},
        {U'\u00AC', std::nullopt},
        {U'\u00A5', std::nullopt},  // the yen sign, which a best fit would write as a backslash
        {U'\u00E9', std::nullopt},
        {U'\U0001F600', std::nullopt},  // beyond the basic plane: one character, one answer
        {0xD800, std::nullopt},         // a lone surrogate is no character
        {0x110000, std::nullopt},
    };
    const Win32CodePage932 codePage;
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.character));
        EXPECT_EQ(codePage.encode(c.character), c.bytes);
    }
}

// Every pair that reads as a character writes back to bytes that read as the
// same character (not always the same bytes: NEC and IBM share some
// characters), so no default character slips through in either direction.
TEST(Win32CodePage932, EveryDoubleByteCharacterWritesBackToItself) {
    const Win32CodePage932 codePage;
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string unit =
                bytes({static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)});
            const std::optional<char16_t> character = codePage.decode(unit);
            if (!character) {
                continue;
            }
            ++characters;
            const std::optional<std::string> back = codePage.encode(*character);
            ASSERT_TRUE(back) << std::hex << lead << ' ' << trail;
            EXPECT_EQ(codePage.decode(*back), character) << std::hex << lead << ' ' << trail;
        }
    }
    // Code page 932's double-byte characters: JIS X 0208, the NEC and IBM
    // extensions (duplicates included) and 1,880 user-defined characters in
    // the private use area.
    EXPECT_EQ(characters, 9604);
}

}  // namespace
