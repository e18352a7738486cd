// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {
class GameWindow;
}

namespace actors {

// The two centre flash actors.
void attachCentreActors(game::GameWindow& window);

}  // namespace actors
