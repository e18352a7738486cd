#include "actors/edge_actors.h"

#include "game/game_window.h"

namespace actors {

void attachEdgeActors(game::GameWindow& window) {
    (void)window;
}

}  // namespace actors
