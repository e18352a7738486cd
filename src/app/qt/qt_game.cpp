// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/qt_game.h"

#include <utility>

#include "game/home_page.h"

namespace app {
namespace {

qt::LinuxFiles filesIn(const std::filesystem::path& folder) {
    return folder.empty() ? qt::LinuxFiles() : qt::LinuxFiles(folder);
}

}  // namespace

QtGame::QtGame(QtGameSetup setup)
    : files_(filesIn(setup.programFolder)),
      storage_(files_, waiting_),
      game_({dialogs_, setup.random != nullptr ? *setup.random : systemRandom_,
             setup.shell != nullptr ? *setup.shell : desktopShell_, metrics_, storage_, codePage_},
            setup.homePage ? std::move(*setup.homePage)
                           : game::homePageAddress(files_.programFolder())) {
    game_.window.show();
    frame_ = std::make_unique<qt::Frame>(game_.window.host(), std::move(setup.time));
    // The captions the game shows later are drawn while the window waits for
    // "Start", so that showing them delays no tick.
    frame_->board().drawAheadOfTime(captionsShownLater(game_.window.form()));
    dialogs_.setOwner(frame_.get());
}

}  // namespace app
