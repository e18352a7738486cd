// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/line_breaks.h"

#include <algorithm>
#include <array>

namespace scene {
namespace {

// How a character takes part in breaking lines.
enum class Role {
    Space,       // a line may start after it; it hangs at the end of a line
    BreakAfter,  // the ideographic space: a line may start after it, not before it
    Ideograph,   // Japanese text: a line may start before or after it
    Closing,     // never starts a line: closing marks, stops, commas, small kana, ー
    Opening,     // never ends a line: opening brackets, a currency sign before its number
    Word,        // Latin letters and digits: part of a word
    Hyphen,      // a line may start after it, unless a digit follows
    LineFeed,    // a line starts after it
};

bool isOneOf(char16_t c, std::u16string_view set) {
    return set.find(c) != std::u16string_view::npos;
}

// Marks that never start a line: closing brackets and quotes, stops, commas,
// marks that end a sentence, iteration marks, small kana and the long vowel
// mark, and signs written after a number.
constexpr std::u16string_view kClosing =
    u")]}!?,.:;%'\"»"
    u"、。，．・：；？！‼⁇⁈⁉〕〉》」』】〙〗〟’”｠ヽヾゝゞ々〻ー"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    u"）］｝〜～゛゜°′″‰℃℉¢％｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ";
// Marks that never end a line: opening brackets and quotes, and signs written
// before a number.
constexpr std::u16string_view kOpening = u"([{«‘“〈《「『【〔〖〘〝（［｛｟｢$£¥€＄￡￥＃#";

bool isIdeographic(char16_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms
           (c >= 0xFF01 && c <= 0xFF9F) ||  // full-width and half-width forms
           (c >= 0xD800 && c <= 0xDFFF);    // beyond the first plane: mostly ideographs
}

Role roleOf(char16_t c) {
    if (c == u'\n') {
        return Role::LineFeed;
    }
    if (c == u' ' || c == u'\t') {
        return Role::Space;
    }
    if (c == u'\u3000') {
        return Role::BreakAfter;
    }
    if (isOneOf(c, kClosing)) {
        return Role::Closing;
    }
    if (isOneOf(c, kOpening)) {
        return Role::Opening;
    }
    if (c == u'-' || c == u'\u2010') {
        return Role::Hyphen;
    }
    return isIdeographic(c) ? Role::Ideograph : Role::Word;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Closing marks of Latin text: a Latin word runs on after them.
bool isLatinClosing(char16_t c) {
    return c < 0x2000;
}

// May a line start at `next`, right after `last` (no space between)?
bool mayBreakBetween(Role last, char16_t lastChar, Role next, char16_t nextChar) {
    if (next == Role::Space || next == Role::BreakAfter || next == Role::Closing ||
        next == Role::LineFeed) {
        return false;
    }
    switch (last) {
        case Role::Ideograph:
        case Role::BreakAfter:
            return true;
        case Role::Closing:
            return !isLatinClosing(lastChar) || next == Role::Ideograph;
        case Role::Hyphen:
            return !isDigit(nextChar);
        case Role::Word:
            return next == Role::Ideograph || (next == Role::Opening && nextChar >= 0x3000);
        case Role::Opening:
        case Role::Space:
        case Role::LineFeed:
            return false;
    }
    return false;
}

bool isSecondHalf(std::u16string_view text, std::size_t i) {
    return i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 &&
           text[i - 1] <= 0xDBFF;
}

}  // namespace

std::vector<BreakKind> lineBreaks(std::u16string_view text) {
    std::vector<BreakKind> breaks(text.size() + 1, BreakKind::None);
    // The last character that is not a space since the line began (none at
    // its start), and whether spaces followed it.
    bool lineStart = true;
    Role last = Role::LineFeed;
    char16_t lastChar = 0;
    bool afterSpaces = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const Role role = roleOf(c);
        if (i > 0 && text[i - 1] == u'\n') {
            breaks[i] = BreakKind::Mandatory;
        } else if (isSecondHalf(text, i)) {
            // Inside one character.
        } else if (afterSpaces) {
            if (role != Role::Space && role != Role::BreakAfter && role != Role::Closing &&
                role != Role::LineFeed) {
                breaks[i] = BreakKind::Allowed;
            }
        } else if (!lineStart && mayBreakBetween(last, lastChar, role, c)) {
            breaks[i] = BreakKind::Allowed;
        }
        if (role == Role::LineFeed) {
            lineStart = true;
            afterSpaces = false;
            continue;
        }
        if (role == Role::Space) {
            afterSpaces = true;
            continue;
        }
        lineStart = false;
        afterSpaces = false;
        last = role;
        lastChar = c;
    }
    return breaks;
}

}  // namespace scene
