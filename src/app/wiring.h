// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "board/clock.h"
#include "board/code_page_932.h"
#include "board/services.h"
#include "game/game_window.h"

// The one composition of the game: its modules and a front end's services
// wired into the window object on a clock of its own. The Qt program, its
// tools, the tests and the benchmarks all build the game through it; another
// front end composes the same game with its own services.
namespace app {

// Every module of the game, in the order its handlers are attached to a new form.
std::vector<game::Rules> gameRules();

// What a front end (or a test) hands the game.
using game::Platform;

// The game wired: the window object with every module, on its own clock.
// The window is not shown yet. The "HP" button opens `homePage`
// (game::homePageAddress gives the page shipped beside the program).
class Game {
  public:
    Game(const Platform& platform, std::u16string homePage,
         std::vector<game::Rules> rules = gameRules());
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    board::Clock clock;
    game::GameWindow window;
};

// The captions the game shows later on labels of `form` (the bonus piece,
// the chants, the end's banner and tips), for the window to draw ahead of time.
std::vector<board::LaterCaption> captionsShownLater(const board::Form& form);

}  // namespace app
