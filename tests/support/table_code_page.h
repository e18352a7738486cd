// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "board/services.h"

namespace testing_support {

// Code page 932 for the core's tests, from a table: the kana (half-width ones
// included), the full-width letters and digits, and every other character
// the tests use, at their places in code page 932. Anything else it holds
// nothing for, as the real code page holds nothing for "é" or "😀". The real
// conversion is tested with each front end.
class TableCodePage932 : public board::CodePage932 {
  public:
    std::optional<char16_t> decode(std::string_view unit) const override;
    std::optional<std::string> encode(char32_t character) const override;

    // How often each was asked, to show what the game's own rules decide.
    mutable int decodes = 0;
    mutable int encodes = 0;
};

}  // namespace testing_support
