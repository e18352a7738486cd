#include "game/game_end.h"

#include "game/game_window.h"

namespace game {

void attachGameEnd(game::GameWindow& window) {
    (void)window;
}

}  // namespace game
