// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {
class GameWindow;
}

namespace actors {

// The bonus piece and the chant banner.
void attachBonus(game::GameWindow& window);

}  // namespace actors
