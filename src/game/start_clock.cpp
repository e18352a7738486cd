#include "game/start_clock.h"

#include "game/game_window.h"

namespace game {

void attachStartAndClock(game::GameWindow& window) {
    (void)window;
}

}  // namespace game
