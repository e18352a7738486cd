// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace win32 {

// The system's code page 932 (MultiByteToWideChar and WideCharToMultiByte),
// one unit at a time and strict both ways: a unit that makes no character, or
// a character with no form of its own in the code page, gives nothing rather
// than the code page's default character or a "best fit" look-alike.
class Win32CodePage932 : public board::CodePage932 {
  public:
    Win32CodePage932();

    std::optional<char16_t> decode(std::string_view unit) const override;
    std::optional<std::string> encode(char32_t character) const override;

  private:
    std::optional<char16_t> readOne(std::string_view unit, unsigned long flags) const;

    // What the code page turns an unassigned byte pair into (U+30FB for
    // 932), and the bytes that stand for that character itself.
    char16_t defaultCharacter_ = 0;
    std::string defaultCharacterBytes_;
};

}  // namespace win32
