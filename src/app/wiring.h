#pragma once

#include <vector>

#include "game/game_window.h"

namespace app {

// Every module of the game, in the order its handlers are attached to a new form.
std::vector<game::Rules> gameRules();

}  // namespace app
