#pragma once

namespace game {
class GameWindow;
}

namespace actors {

// The bonus piece and the chant banner.
void attachBonus(game::GameWindow& window);

}  // namespace actors
