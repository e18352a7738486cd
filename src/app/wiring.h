#pragma once

#include <vector>

#include "game/game_window.h"

namespace app {

// Every module of the game, in the order its handlers are attached to a new form.
std::vector<game::Rules> gameRules();

// The captions the game shows later on labels of `form` (the bonus piece,
// the chants, the end's banner and tips), for the window to draw ahead of time.
std::vector<board::LaterCaption> captionsShownLater(const board::Form& form);

}  // namespace app
