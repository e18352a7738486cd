#include "real_window.h"

#include "app/wiring.h"
#include "game/home_page.h"

namespace bench {

RealWindow::RealWindow()
    : rankingFiles(folder.path()),
      window({clock, dialogs, random, shell, metrics, rankingFiles,
              game::homePageAddress(folder.path())},
             app::gameRules()) {
    window.show();
    frame_ = std::make_unique<view::BoardWindow>(window.host());
    dialogs.setOwner(frame_.get());
}

}  // namespace bench
