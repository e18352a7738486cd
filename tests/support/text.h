// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text and bytes in the forms a test reads best: UTF-8 for messages, hex for
// file contents.
namespace testing_support {

// The text in UTF-8; a lone surrogate shows as U+FFFD.
std::string utf8(std::u16string_view text);

// The bytes written in hex, two digits a byte ("82BD" gives 0x82 0xBD).
std::string fromHex(std::string_view hex);
// The bytes in hex, upper case, two digits a byte.
std::string hexOf(std::string_view bytes);

}  // namespace testing_support
