// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace board {

// The platform's own code page 932 conversion, one unit at a time. The
// game's rules for writing and reading names as Windows does (ASCII, the
// special single bytes, the JIS forms, bytes that make no character) live
// around it in the ranking, so every platform gives the same bytes.
class CodePage932 {
  public:
    virtual ~CodePage932() = default;
    // The character of one unit: a single byte (0xA1 to 0xDF, the half-width
    // katakana) or a lead byte with its trail byte. Nothing when the code page
    // assigns no character to that unit.
    virtual std::optional<char16_t> decode(std::string_view unit) const = 0;
    // The bytes of one character (a whole code point, so a surrogate pair is
    // one call); nothing when the code page has no form for it. Never a
    // default character such as "?".
    virtual std::optional<std::string> encode(char32_t character) const = 0;
};

}  // namespace board
