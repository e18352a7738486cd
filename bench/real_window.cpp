/*
 * Builds the game window on its services, shows it, then makes the board window on its host and
 * names that as the dialogs' owner.
 */
#include "real_window.h"

#include <QFile>

#include "app/wiring.h"
#include "game/home_page.h"

namespace bench {

RealWindow::RealWindow()
    : storage(QFile::encodeName(folder.path()).toStdString()),
      window({clock, dialogs, random, shell, metrics, storage, codePage,
              game::homePageAddress(storage.programFolder())},
             app::gameRules()) {
    window.show();
    frame_ = std::make_unique<view::BoardWindow>(window.host());
    frame_->board().drawAheadOfTime(app::captionsShownLater(window.form()));
    dialogs.setOwner(frame_.get());
}

}  // namespace bench
