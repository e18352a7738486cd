#include "scoring/scoring.h"

#include "game/game_window.h"

namespace scoring {

void attachScoring(game::GameWindow& window) {
    (void)window;
}

}  // namespace scoring
