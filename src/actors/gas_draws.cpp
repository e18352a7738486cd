// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/gas_draws.h"

#include "board/controls.h"
#include "board/conversions.h"

namespace actors {

void drawKind(game::GameWindow& window, board::Label& piece) {
    const int k = window.randomChoice(2);
    piece.setCaption(window.form().Sam[k].caption());
    // The same k picks caption and Tag, so the two always agree: 1 gives the caption of Sam(1) and
    // "1".
    piece.setTag(board::textOf(k));
}

int drawTimingRow(game::GameWindow& window) {
    // The bound follows the table's size.
    return window.randomChoice(static_cast<int>(kTimingRows.size()));
}

}  // namespace actors
