// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where a caption may go on to a new line, as Japanese and Latin text break:
// after spaces, between the characters of Japanese text, never before a
// closing mark, a full stop or comma, a small kana or the long vowel mark,
// never after an opening bracket, never inside a Latin word or number.
namespace scene {

enum class BreakKind {
    None,       // the text goes on on the same line
    Allowed,    // a new line may start here
    Mandatory,  // a new line starts here (after a line feed)
};

// For every position 0 < i < text.size(): may a line start at text[i]?
// (Index 0 and the end are never breaks; the result has text.size() + 1
// entries.) The halves of a surrogate pair are never parted.
std::vector<BreakKind> lineBreaks(std::u16string_view text);

}  // namespace scene
