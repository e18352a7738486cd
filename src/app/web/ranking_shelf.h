// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "board/code_page_932.h"
#include "game/game_window.h"
#include "web/browser_storage.h"
#include "web/page_events.h"

namespace app {

// The ranking beside the board: the top ten as a plain table, read from the
// stored bytes by the game's own reader and shown anew after every save and
// load; a link that saves the ranking as RankingData.dat, the very bytes the
// desktop games write; and one that loads such a file. A loaded file
// replaces the stored ranking only when all ten of its records read, and
// the game goes on with it at once, as a desktop game does when it reads
// its file again. When another tab of the game saves, the table and the
// game's own ranking are read anew, so that the next ranking this tab shows
// lists that tab's players too.
class RankingShelf {
  public:
    RankingShelf(web::BrowserStorage& storage, const board::CodePage932& codePage,
                 game::GameWindow& window)
        : storage_(storage), codePage_(codePage), window_(window) {}

    // Shows the stored top ten.
    void show();
    // A page event meant for the ranking's links; false for any other.
    bool take(const web::PageEvent& event);

  private:
    void load(const std::string& bytes);
    void storedElsewhere();
    void save();

    web::BrowserStorage& storage_;
    const board::CodePage932& codePage_;
    game::GameWindow& window_;
};

}  // namespace app
