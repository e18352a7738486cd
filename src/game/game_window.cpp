// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_window.h"

#include <utility>

namespace game {

// Gives each showing of the window a fresh form: inside one dispatch of the host it opens the
// form, lets the rules attach their handlers in list order, then loads the ranking table. The
// services are stored first, because the ranking files, the host and the dialogs are built from
// the stored copy.
GameWindow::GameWindow(Services services, std::vector<Rules> rules)
    : services_(std::move(services)),
      rules_(std::move(rules)),
      rankingFiles_(services_.platform.storage, services_.platform.codePage),
      host_(services_.clock, services_.platform.metrics),
      dialogs_(host_, services_.platform.dialogs) {}

void GameWindow::show() {
    host_.dispatch([this] {
        host_.open();
        for (const Rules& attach : rules_) {
            attach(*this);
        }
        // The window's Load event.
        ranking::Load(ranking, rankingFiles_);
    });
}

void GameWindow::close() {
    host_.close();
}

int GameWindow::randomChoice(int n) {
    return board::randomChoice(services_.platform.random, services_.clock.now(), n);
}

}  // namespace game
