// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/scoring.h"

#include "game/game_window.h"
#include "scoring/earth_colour.h"
#include "scoring/hits.h"

namespace scoring {

void attachScoring(game::GameWindow& window) {
    board::Form& form = window.form();
    // The hooks live in this form's own controls, so the form outlives every
    // call, and each event works on the board whose control raised it.
    form.Gas.setOnClick([&form](int index) { gasClick(form, index); });
    form.T04.onTimer = [&form] { marksTimer(form); };
    // Setting any Toku caption runs this at once, so a scoring click
    // recolours the Earth twice.
    form.Toku.setOnChange([&form](int) { recolourEarth(form); });
}

}  // namespace scoring
