// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "board/controls.h"
#include "board/form.h"
#include "board/services.h"

// A text drawn for the first time costs a paint the loading of its glyphs,
// and ticks due meanwhile wait. So
// the front ends draw once, ahead of time, everything the board shows only
// later in a game.
namespace frontend {

// One text to draw ahead, as a label would show it.
struct TextAhead {
    board::RectF box;  // twips; an autosized label's is measured when drawn
    board::LabelStyle style;
    board::Color foreColor = 0;
    std::u16string text;
};

// What to draw ahead for `form`: each caption that its labels show later,
// `later` as the game gives them (the bonus piece, the chants, the end's
// banner and tips), then the digits of every number the score board and the
// time box show, once in each of their fonts.
std::vector<TextAhead> textsToDrawAhead(const board::Form& form,
                                        const std::vector<board::LaterCaption>& later);

// Measures each of them in its font, which loads its glyphs too.
void measureAhead(const board::TextMetrics& metrics, const std::vector<TextAhead>& texts);

}  // namespace frontend
