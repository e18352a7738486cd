// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/controls.h"
#include "board/form.h"

// The Earth's fill colour follows the net score.
namespace scoring {

// The fill colour for a net score: the first band that holds it, both of
// its bounds included; blue for any score in no band.
board::Color earthColourFor(double netScore);

// The Change event of Toku: whichever label changed, the Earth takes the
// colour of the net score in Toku(7).
void recolourEarth(board::Form& form);

}  // namespace scoring
