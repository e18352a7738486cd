// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

#include "app/qt/qt_game.h"
#include "board/clock.h"
#include "game/game_window.h"
#include "qt/frame.h"

namespace bench {

// The game composed exactly as the program composes it (app::QtGame): the
// window object with every module, the real dialogs, random source, shell
// and fonts, and the real Qt window on the machine's monotonic clock. Only
// the program's folder is a temporary one, so that no player's ranking file
// is touched. Needs a QApplication.
class RealWindow {
  public:
    RealWindow();
    RealWindow(const RealWindow&) = delete;
    RealWindow& operator=(const RealWindow&) = delete;

    // Shows the window centred on the screen and starts real time.
    void open() { qt_.open(); }

    board::Form& form() { return window.form(); }
    qt::Frame& frame() { return qt_.frame(); }

    const QTemporaryDir folder;

  private:
    app::QtGame qt_;

  public:
    board::Clock& clock;
    game::GameWindow& window;
};

}  // namespace bench
