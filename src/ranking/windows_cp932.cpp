// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/windows_cp932.h"

#include <array>
#include <optional>

namespace ranking {
namespace {

// What Windows reads for a unit that makes no character, and writes for
// nothing: the code page's own middle dot.
constexpr char16_t kNoCharacter = u'\u30FB';

// The single bytes outside ASCII and the half-width katakana, which Windows
// maps to these characters both ways.
struct SpecialByte {
    unsigned char byte;
    char16_t character;
};
constexpr std::array<SpecialByte, 5> kSpecialBytes{{
    {0x80, u'\u0080'},
    {0xA0, u'\uF8F0'},
    {0xFD, u'\uF8F1'},
    {0xFE, u'\uF8F2'},
    {0xFF, u'\uF8F3'},
}};

// The JIS forms of seven characters, which the code page holds under other
// code points; Windows writes them as the bytes of those.
struct JisForm {
    char32_t character;
    const char* bytes;
};
constexpr std::array<JisForm, 7> kJisForms{{
    {U'\u301C', "\x81\x60"},  // 〜 as ～
    {U'\u2016', "\x81\x61"},  // ‖ as ∥
    {U'\u2212', "\x81\x7C"},  // − as －
    {U'\u00A2', "\x81\x91"},  // ¢ as ￠
    {U'\u00A3', "\x81\x92"},  // £ as ￡
    {U'\u00AC', "\x81\xCA"},  // ¬ as ￢
    {U'\u2014', "\x81\x5C"},  // — as ―
}};

bool isHalfWidthKatakana(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xDF;
}

unsigned char byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// The character of one unit: a single byte, or a lead byte with its trail byte.
char16_t characterOf(std::string_view unit, const board::CodePage932& platform) {
    const unsigned char first = byteAt(unit, 0);
    if (unit.size() == 2 || isHalfWidthKatakana(first)) {
        return platform.decode(unit).value_or(kNoCharacter);
    }
    if (first < 0x80) {
        return first;
    }
    for (const SpecialByte& special : kSpecialBytes) {
        if (special.byte == first) {
            return special.character;
        }
    }
    return kNoCharacter;  // a lead byte without its trail byte
}

// The platform's bytes count only when they read back as one unit: a byte
// of any other kind could break a name's record.
bool isOneUnit(std::string_view bytes) {
    return (bytes.size() == 1 && isHalfWidthKatakana(byteAt(bytes, 0))) ||
           (bytes.size() == 2 && isLeadByte(byteAt(bytes, 0)) && isTrailByte(byteAt(bytes, 1)));
}

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

std::string bytesOf(char32_t character, const board::CodePage932& platform) {
    if (character < 0x80) {
        return std::string(1, static_cast<char>(character));
    }
    for (const SpecialByte& special : kSpecialBytes) {
        if (special.character == character) {
            return std::string(1, static_cast<char>(special.byte));
        }
    }
    for (const JisForm& form : kJisForms) {
        if (form.character == character) {
            return form.bytes;
        }
    }
    // Only bytes that read back as this very character: a platform may
    // offer a look-alike that reads as another (ICU writes U+F86F as the
    // bytes of "№"), where Windows writes "?".
    if (!isSurrogate(character)) {
        if (std::optional<std::string> bytes = platform.encode(character);
            bytes && isOneUnit(*bytes) && platform.decode(*bytes) == character) {
            return *bytes;
        }
    }
    return "?";
}

}  // namespace

bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::u16string windowsDecode(std::string_view bytes, const board::CodePage932& platform) {
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const bool pair = isLeadByte(byteAt(bytes, at)) && at + 1 < bytes.size() &&
                          isTrailByte(byteAt(bytes, at + 1));
        const std::size_t length = pair ? 2 : 1;
        text += characterOf(bytes.substr(at, length), platform);
        at += length;
    }
    return text;
}

std::string windowsEncode(std::u16string_view text, const board::CodePage932& platform) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size();) {
        const char16_t unit = text[at];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() &&
                          text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
        const char32_t character =
            pair ? 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00)
                 : char32_t{unit};
        bytes += bytesOf(character, platform);
        at += pair ? 2 : 1;
    }
    return bytes;
}

}  // namespace ranking
