// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {
class GameWindow;
}

namespace game {

// The end of a game: the Timer event of Ed.
void attachGameEnd(game::GameWindow& window);

}  // namespace game
