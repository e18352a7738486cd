#pragma once

#include <QTemporaryDir>
#include <memory>

#include "board/clock.h"
#include "board/system_random.h"
#include "game/game_window.h"
#include "view/board_window.h"
#include "view/code_page_932.h"
#include "view/dialogs.h"
#include "view/ranking_storage.h"
#include "view/shell.h"
#include "view/text_metrics.h"

namespace bench {

// The game wired exactly as the program wires it: the window object with
// every module, the real dialogs, random source, shell and fonts, and the
// real Qt window on the machine's monotonic clock. Only the program's folder
// is a temporary one, so that no player's ranking file is touched.
// Needs a QApplication.
class RealWindow {
  public:
    RealWindow();
    RealWindow(const RealWindow&) = delete;
    RealWindow& operator=(const RealWindow&) = delete;

    // Shows the window centred on the screen and starts real time.
    void open() { frame().open(); }

    board::Form& form() { return window.form(); }
    view::BoardWindow& frame() { return *frame_; }

    const view::JapaneseTranslation translation;
    const QTemporaryDir folder;
    board::Clock clock;
    view::QtDialogs dialogs;
    board::SystemRandom random;
    view::QtShell shell;
    const view::QtTextMetrics metrics;
    view::QtRankingStorage storage;
    const view::QtCodePage932 codePage;
    game::GameWindow window;

  private:
    std::unique_ptr<view::BoardWindow> frame_;
};

}  // namespace bench
