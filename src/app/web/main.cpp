// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web/web_game.h"

// The game `二酸化炭素` in the browser: the window object on the page's
// clock, its dialogs, random source, fonts and ranking, on the board's
// canvas. The page starts it once its faces have loaded.
int main() {
    app::WebGame game;
    game.run();
    return 0;
}
