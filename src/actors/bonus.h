// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "board/form.h"

namespace game {
class GameWindow;
}

namespace actors {

// The bonus piece and the chant banner.
void attachBonus(game::GameWindow& window);

// Every caption the bonus piece and the chant banner can show, with their
// labels and colours, for a front end to draw ahead of time.
std::vector<board::LaterCaption> captionsOfTheBonus(const board::Form& form);

}  // namespace actors
