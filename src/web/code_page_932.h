// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/code_page_932.h"

// Code page 932 in the browser. Browsers decode it (TextDecoder's
// "shift_jis", whose table is Windows' own) but none encodes it, so the
// decoder's table is read once, every unit of it, and inverted.
namespace web {

// What a decoder makes of every unit of code page 932: at a single byte b,
// its character; at (lead << 8) | trail, that pair's; 0 where it makes none.
using DecoderTable = std::vector<char16_t>;
inline constexpr std::size_t kDecoderTableSize = 0x10000;

// The browser's decoder, read through every unit (in the browser, or under
// node, which has the same table).
DecoderTable browserDecoderTable();

// Code page 932 from a decoder's table, both ways. A character that the
// table gives at more than one unit is written at the first of them, as
// Windows writes it, except that the NEC-selected rows of IBM extensions
// (lead bytes 0xED and 0xEE) give way to the IBM rows (0xFA to 0xFC) that
// hold the same characters.
class DecoderCodePage932 : public board::CodePage932 {
  public:
    explicit DecoderCodePage932(DecoderTable decoded);

    std::optional<char16_t> decode(std::string_view unit) const override;
    std::optional<std::string> encode(char32_t character) const override;

  private:
    DecoderTable decoded_;
    std::vector<char16_t> units_;  // by character: its unit as in decoded_, 0 for none
    std::vector<bool> encoded_;    // by character: whether units_ holds one
};

}  // namespace web
