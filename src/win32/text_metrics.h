// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "board/services.h"
#include "win32/font_cache.h"
#include "win32/handles.h"

namespace win32 {

// Text in the face drawn for its font, in twips, measured at 96 dots per
// inch (a pixel is 15 twips) whatever the screen's scale.
//
// A caption's size is rounded to whole pixels, as the Linux build measures
// it:
// - the width from GDI's advances, the widest line of several (CR LF or LF);
// - the height from the font's own line metrics as FreeType and Qt take
//   them (the typographic ones where the font asks for those, as VL Gothic
//   does, else the horizontal header's), not GDI's cell height, which for
//   VL Gothic is 1.27 em rather than the 1 em the pieces were laid out with.
// An empty caption is one line tall.
//
// One line as GDI draws it has the advance from GDI's glyph widths, and is as
// tall as a caption of one line (so that a piece's caption fits the box its
// label sized itself to), split above and below the baseline as the face's
// typographic ascent and descent split it.
class Win32TextMetrics : public board::TextMetrics {
  public:
    explicit Win32TextMetrics(const Fonts& fonts);

    board::SizeF size(const std::u16string& caption, const board::Font& font) const override;
    board::LineExtent measure(std::u16string_view text, const board::Font& font) const override;
    // Where each position of the text lies on one line of it, from GDI's
    // partial extents, so a long caption is broken from one measurement.
    std::vector<double> advances(std::u16string_view text, const board::Font& font) const override;

    // A line's height and the gap between lines, in pixels.
    struct LineMetrics {
        double height = 0;
        double gap = 0;
    };

  private:
    // A drawn line's height (twips) and the share of it above the baseline.
    struct DrawnLine {
        double height = 0;
        double ascentShare = 1;
    };

    LineMetrics lineMetrics(HFONT font, int emPixels) const;
    const DrawnLine& drawnLine(const board::Font& font, HFONT handle) const;

    UniqueDc dc_;
    // Fonts and their line metrics are made on first use: measuring changes
    // nothing the game sees.
    mutable FontCache fonts_;
    mutable std::map<HFONT, LineMetrics> lines_;
    mutable std::map<HFONT, DrawnLine> drawnLines_;
};

}  // namespace win32
