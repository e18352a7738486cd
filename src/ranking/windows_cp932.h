// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "board/code_page_932.h"

// Names in code page 932 exactly as Windows writes and reads them, around the
// platform's conversion of single units. Reading never fails: every byte
// sequence is some text, so one odd byte in a name costs nothing else.
namespace ranking {

// 0x81 to 0x9F and 0xE0 to 0xFC start a two-byte character.
bool isLeadByte(unsigned char byte);
// 0x40 to 0x7E and 0x80 to 0xFC may follow a lead byte.
bool isTrailByte(unsigned char byte);

// The text of a name's bytes. Bytes below 0x80 are themselves; 0x80, 0xA0,
// 0xFD, 0xFE and 0xFF are U+0080 and U+F8F0 to U+F8F3; a lead byte with its
// trail byte that make no character are one U+30FB (・); a lead byte followed
// by anything else, or by nothing, is U+30FB on its own, and the next byte is
// read by itself.
std::u16string windowsDecode(std::string_view bytes, const board::CodePage932& platform);

// The bytes of a name. The seven characters Japanese input methods type in
// their JIS form (〜 ‖ − ¢ £ ¬ —) are written as the code page's own forms
// (～ ∥ － ￠ ￡ ￢ ―), which read back instead; every character the code page
// lacks (also where the platform offers bytes that read back as another
// character), and a lone half of a surrogate pair, is one "?".
std::string windowsEncode(std::u16string_view text, const board::CodePage932& platform);

}  // namespace ranking
