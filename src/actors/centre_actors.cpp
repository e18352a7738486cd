#include "actors/centre_actors.h"

#include "game/game_window.h"

namespace actors {

void attachCentreActors(game::GameWindow& window) {
    (void)window;
}

}  // namespace actors
