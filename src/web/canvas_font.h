// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "board/font.h"

namespace web {

// The CSS font of a game font at `pixels` CSS or canvas pixels: its style,
// weight, size and the shipped face drawn for the face the layout names,
// with the page's Japanese faces after it for anything that face lacks.
std::u16string cssFont(const board::Font& font, double pixels);

}  // namespace web
