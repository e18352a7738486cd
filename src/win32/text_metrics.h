// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>

#include "board/services.h"
#include "win32/font_cache.h"
#include "win32/handles.h"

namespace win32 {

// The size of a caption in the face drawn for its font, in twips, measured at
// 96 dots per inch (a pixel is 15 twips) whatever the screen's scale, and
// rounded to whole pixels, as the Linux build measures it:
// - the width from GDI's advances, the widest line of several (CR LF or LF);
// - the height from the font's own line metrics as FreeType and Qt take
//   them (the typographic ones where the font asks for those, as VL Gothic
//   does, else the horizontal header's), not GDI's cell height, which for
//   VL Gothic is 1.27 em rather than the 1 em the pieces were laid out with.
// An empty caption is one line tall.
class Win32TextMetrics : public board::TextMetrics {
  public:
    explicit Win32TextMetrics(const Fonts& fonts);

    board::SizeF size(const std::u16string& caption, const board::Font& font) const override;

    // A line's height and the gap between lines, in pixels.
    struct LineMetrics {
        double height = 0;
        double gap = 0;
    };

  private:
    LineMetrics lineMetrics(HFONT font, int emPixels) const;

    UniqueDc dc_;
    // Fonts and their line metrics are made on first use: measuring changes
    // nothing the game sees.
    mutable FontCache fonts_;
    mutable std::map<HFONT, LineMetrics> lines_;
};

}  // namespace win32
