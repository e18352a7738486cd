#include "actors/bonus.h"

#include "game/game_window.h"

namespace actors {

void attachBonus(game::GameWindow& window) {
    (void)window;
}

}  // namespace actors
