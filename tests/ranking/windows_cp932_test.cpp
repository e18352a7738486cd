// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/windows_cp932.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The Windows rules around a platform that knows a handful of units, which
// records what it is asked: the rules ask it only for half-width katakana
// bytes and lead bytes with their trail bytes, and only for characters
// outside ASCII, the special bytes and the JIS forms.
namespace {

class FewUnits : public board::CodePage932 {
  public:
    std::optional<char16_t> decode(std::string_view unit) const override {
        decoded.emplace_back(unit);
        const auto found = characters.find(std::string(unit));
        return found == characters.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::string> encode(char32_t character) const override {
        encoded.push_back(character);
        const auto found = bytes.find(character);
        return found == bytes.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<std::string, char16_t> characters{
        {"\x82\xA0", u'あ'}, {"\xB1", u'ｱ'}, {"\x81\x60", u'～'}, {"\xFC\x4B", u'黑'}};
    std::map<char32_t, std::string> bytes{
        {U'あ', "\x82\xA0"}, {U'ｱ', "\xB1"},
        {U'～', "\x81\x60"}, {U'\U00020B9F', "\xFC\x4B"},  // reads back as 黑, not as itself
        {U'黑', "\xFC\x4B"}, {U'é', "e"},                  // a platform's best fit to ASCII
        {U'ê', "\xA0"},                                    // a byte that reads as something else
        {U'ë', "\x82\x22"},                                // a lead byte before a quote
        {U'ï', ""},
    };
    mutable std::vector<std::string> decoded;
    mutable std::vector<char32_t> encoded;
};

struct ReadCase {
    const char* bytes;
    const char16_t* text;
    std::vector<std::string> asked;  // the units handed to the platform, in order
};

TEST(WindowsCodePage932, ReadsEveryByteAndAsksThePlatformOnlyForKatakanaAndPairs) {
    const ReadCase cases[] = {
        {"", u"", {}},
        {"abc \x1A\x1C\x7F", u"abc \x1A\x1C\x7F", {}},  // ASCII is itself, control codes too
        {"\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", {}},
        {"\x82\xA0\xB1", u"あｱ", {"\x82\xA0", "\xB1"}},
        {"\x82\xA1", u"・", {"\x82\xA1"}},  // a pair the platform does not know
        {"\xB2", u"・", {"\xB2"}},          // nor this katakana byte
        {"\x82", u"・", {}},                // a lead byte at the end
        {"\x82\x22", u"・\"", {}},          // before a byte that cannot trail
        {"\x82\x3F\x82\xA0", u"・?あ", {"\x82\xA0"}},
        {"\x82\x7F\x82\xFC\x82\xFD",
         u"・\x7F・・\uF8F1",
         {"\x82\xFC"}},  // 0xFC trails; 0x7F and 0xFD do not
        {"\x9F\x40\xE0\x40\xFC\xFC", u"・・・", {"\x9F\x40", "\xE0\x40", "\xFC\xFC"}},
        {"\x81\x7E\x81\x80", u"・・", {"\x81\x7E", "\x81\x80"}},  // the trail bytes' edges
        {"\xA0\x40", u"\uF8F0@", {}},                             // 0xA0 leads nothing
        {"\xFD\x40", u"\uF8F1@", {}},
        {"\x81\x60", u"～", {"\x81\x60"}},
    };
    for (const ReadCase& c : cases) {
        const FewUnits platform;
        EXPECT_EQ(ranking::windowsDecode(c.bytes, platform), c.text) << c.bytes;
        EXPECT_EQ(platform.decoded, c.asked) << c.bytes;
    }
}

struct WriteCase {
    const char16_t* text;
    const char* bytes;
    std::vector<char32_t> asked;  // the characters handed to the platform, in order
};

TEST(WindowsCodePage932, WritesEveryCharacterAndAsksThePlatformOnlyForTheRest) {
    const WriteCase cases[] = {
        {u"", "", {}},
        {u"abc \x1A\x1C\x7F", "abc \x1A\x1C\x7F", {}},
        {u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", "\x80\xA0\xFD\xFE\xFF", {}},
        {u"〜‖−¢£¬—", "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C", {}},
        {u"あｱ～", "\x82\xA0\xB1\x81\x60", {U'あ', U'ｱ', U'～'}},
        {u"\U00020B9F", "?", {U'\U00020B9F'}},  // a surrogate pair is one character
        {u"黑", "\xFC\x4B", {U'黑'}},
        {u"ü", "?", {U'ü'}},                          // not in the code page
        {u"éêëï", "????", {U'é', U'ê', U'ë', U'ï'}},  // bytes that would not read back
        {u"\xD800x\xDC00", "?x?", {}},                // lone halves of a pair
        {u"\xDC00\xD800", "??", {}},
    };
    for (const WriteCase& c : cases) {
        const FewUnits platform;
        EXPECT_EQ(ranking::windowsEncode(c.text, platform), c.bytes) << c.bytes;
        EXPECT_EQ(platform.encoded, c.asked) << c.bytes;
    }
}

}  // namespace
