// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/wiring.h"
#include "board/system_random.h"
#include "qt/code_page_932.h"
#include "qt/dialogs.h"
#include "qt/event_wait.h"
#include "qt/frame.h"
#include "qt/linux_files.h"
#include "qt/realtime_driver.h"
#include "qt/shell.h"
#include "qt/text_metrics.h"
#include "ranking/ranking_file.h"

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
    qt::Frame& frame() { return *frame_; }
    // RankingData.dat as the game keeps it.
    const ranking::DesktopRanking& ranking() const { return storage_; }
    qt::QtDialogs& dialogs() { return dialogs_; }

  private:
    const qt::JapaneseTranslation translation_;
    qt::QtDialogs dialogs_;
    board::SystemRandom systemRandom_;
    qt::QtShell desktopShell_;
    const qt::QtTextMetrics metrics_;
    qt::LinuxFiles files_;
    qt::QtWaiting waiting_;
    ranking::DesktopRanking storage_;
    const qt::QtCodePage932 codePage_;
    Game game_;
    // Made once the first form is shown; gone before the game it shows.
    std::unique_ptr<qt::Frame> frame_;
};

}  // namespace app
