// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {
class GameWindow;
}

namespace actors {

// The four edge pop-up actors.
void attachEdgeActors(game::GameWindow& window);

}  // namespace actors
