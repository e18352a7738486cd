// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "scene/text_measure.h"
#include "win32/font_cache.h"
#include "win32/handles.h"

namespace win32 {

// One line of text as GDI draws it, at the board's own scale (96 dots per
// inch, 15 twips to the pixel): the advance from GDI's glyph widths, and a
// line as tall as the board's text metrics make a line of that font (so that
// a piece's caption fits the box its label sized itself to), split above and
// below the baseline as the face's typographic ascent and descent split it.
class GdiTextMeasure : public scene::TextMeasure {
  public:
    GdiTextMeasure(const Fonts& fonts, const board::TextMetrics& metrics);

    scene::LineExtent measure(std::u16string_view text, const board::Font& font) const override;
    // Where each position of the text lies on one line of it, from GDI's
    // partial extents, so a long caption is broken from one measurement.
    std::vector<double> advances(std::u16string_view text, const board::Font& font) const override;

  private:
    struct Line {
        double height = 0;       // twips
        double ascentShare = 1;  // of the height, above the baseline
    };
    const Line& line(const board::Font& font, HFONT handle) const;

    const board::TextMetrics& metrics_;
    UniqueDc dc_;
    mutable FontCache fonts_;
    mutable std::map<HFONT, Line> lines_;
};

}  // namespace win32
