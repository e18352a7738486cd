// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "board/font.h"
#include "win32/fonts.h"
#include "win32/handles.h"

namespace win32 {

// Points at 96 dots per inch, times a scale, in whole pixels (at least 1),
// as the Linux build sizes its fonts.
int pixelSize(double points, double scale = 1.0);

// The GDI fonts of the game's controls, made once each: the face drawn for
// the game's face, an em of pixelSize(points, scale), the Japanese character
// set, bold and italic as asked.
class FontCache {
  public:
    explicit FontCache(const Fonts& fonts) : fonts_(fonts) {}

    HFONT font(const board::Font& font, double scale = 1.0);

  private:
    using Key = std::tuple<std::u16string, int, bool, bool>;

    const Fonts& fonts_;
    std::map<Key, UniqueFont> made_;
};

}  // namespace win32
