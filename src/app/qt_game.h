// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/wiring.h"
#include "board/system_random.h"
#include "view/board_window.h"
#include "view/code_page_932.h"
#include "view/dialogs.h"
#include "view/ranking_storage.h"
#include "view/realtime_driver.h"
#include "view/shell.h"
#include "view/text_metrics.h"

namespace app {

// What may differ from the program's own set-up: a tool or a test keeps the
// ranking file in a folder of its own, scripts the draws, records the home
// page instead of opening it, or moves the driver's time itself.
struct QtGameSetup {
    std::filesystem::path programFolder;     // empty: the executable's folder
    board::Random* random = nullptr;         // null: the system's random source
    board::Shell* shell = nullptr;           // null: the desktop's
    std::optional<std::u16string> homePage;  // empty: the page shipped beside the program
    frontend::MonotonicSource time = frontend::steadyNanoseconds;
};

// The game in the Qt front end: the Linux services (dialogs in Japanese,
// random source, desktop shell, fonts, the ranking's files, code page 932),
// the composed game with its first form shown, and the real window on it.
// Needs a QApplication.
class QtGame {
  public:
    explicit QtGame(QtGameSetup setup = {});
    QtGame(const QtGame&) = delete;
    QtGame& operator=(const QtGame&) = delete;

    // Opens the real window centred on the screen and starts real time.
    void open() { frame_->open(); }

    board::Clock& clock() { return game_.clock; }
    game::GameWindow& window() { return game_.window; }
    const game::GameWindow& window() const { return game_.window; }
    board::Form& form() { return game_.window.form(); }
    view::BoardWindow& frame() { return *frame_; }
    view::QtDialogs& dialogs() { return dialogs_; }

  private:
    const view::JapaneseTranslation translation_;
    view::QtDialogs dialogs_;
    board::SystemRandom systemRandom_;
    view::QtShell desktopShell_;
    const view::QtTextMetrics metrics_;
    view::QtRankingStorage storage_;
    const view::QtCodePage932 codePage_;
    Game game_;
    // Made once the first form is shown; gone before the game it shows.
    std::unique_ptr<view::BoardWindow> frame_;
};

}  // namespace app
