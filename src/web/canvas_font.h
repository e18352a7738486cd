// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "board/font.h"

namespace web {

// The CSS font of a game font at `pixels` CSS or canvas pixels: its style,
// size and the shipped face drawn for the face the layout names, with the
// page's Japanese faces after it for anything that face lacks. Never bold:
// the shipped faces have none, and each browser's synthetic bold is of a
// weight of its own (see emboldening()).
std::u16string cssFont(const board::Font& font, double pixels);

// The width of the pen a bold font's text is outlined with, over its filled
// regular glyphs, at `pixels`: a 24th of an em (as FreeType emboldens, and
// as the desktop games draw a bold the face lacks), so that the same text
// has the same weight in every browser; 0 for a font that is not bold.
// The advances stay those of the regular face.
double emboldening(const board::Font& font, double pixels);

}  // namespace web
