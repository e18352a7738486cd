// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_game.h"

#include <utility>

namespace app {
namespace {

qt::QtRankingStorage storageIn(const std::filesystem::path& folder) {
    return folder.empty() ? qt::QtRankingStorage() : qt::QtRankingStorage(folder);
}

}  // namespace

QtGame::QtGame(QtGameSetup setup)
    : storage_(storageIn(setup.programFolder)),
      game_({dialogs_, setup.random != nullptr ? *setup.random : systemRandom_,
             setup.shell != nullptr ? *setup.shell : desktopShell_, metrics_, storage_, codePage_},
            std::move(setup.homePage)) {
    game_.window.show();
    frame_ = std::make_unique<qt::Frame>(game_.window.host(), std::move(setup.time));
    // The captions the game shows later are drawn while the window waits for
    // "Start", so that showing them delays no tick.
    frame_->board().drawAheadOfTime(captionsShownLater(game_.window.form()));
    dialogs_.setOwner(frame_.get());
}

}  // namespace app
