// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {
class GameWindow;
}

namespace scoring {

// Hits, marks, the score board and the Earth's colour.
void attachScoring(game::GameWindow& window);

}  // namespace scoring
