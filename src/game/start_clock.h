// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {
class GameWindow;
}

namespace game {

// Start, the countdown, the pace of the pauses, the blink, Reset and the home page.
void attachStartAndClock(game::GameWindow& window);

}  // namespace game
