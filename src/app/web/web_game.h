// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "app/web/ranking_shelf.h"
#include "app/wiring.h"
#include "board/system_random.h"
#include "web/board_page.h"
#include "web/browser_storage.h"
#include "web/canvas_text_metrics.h"
#include "web/code_page_932.h"
#include "web/page_bridge.h"
#include "web/page_dialogs.h"
#include "web/page_loop.h"
#include "web/page_shell.h"
#include "web/page_time.h"

namespace app {

// What a tool's build of the page may set differently: its own clock to
// run the page on, and its own draws.
struct WebGameSetup {
    web::PageTime* time = nullptr;    // null: the browser's
    board::Random* random = nullptr;  // null: the system's random source
};

// The game in the browser: the page's services (dialogs, random source,
// new tabs, the canvas's text measurement, local storage, the browser's
// code page 932), the composed game with its first form shown, the board on
// the page and the ranking beside it, all on the page's one loop.
class WebGame {
  public:
    explicit WebGame(WebGameSetup setup = {});
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Plays until the player ends the game; the page then says so.
    void run();

    board::Clock& clock() { return game_.clock; }
    game::GameWindow& window() { return game_.window; }
    web::PageLoop& loop() { return loop_; }
    web::BoardPage& board() { return *board_; }

    // A page event that none of the game's parts takes: a tool's own.
    std::function<void(web::PageEvent& event)> onOtherEvent;

  private:
    void take(web::PageEvent& event);

    // First: the page has the module's numbers before anything asks it for one.
    const web::PageBridge bridge_;
    web::BrowserTime browserTime_;
    web::PageDialogs dialogs_;
    board::SystemRandom systemRandom_;
    web::PageShell shell_;
    const web::CanvasTextMetrics metrics_;
    web::BrowserStorage storage_;
    const web::DecoderCodePage932 codePage_;
    Game game_;
    web::PageLoop loop_;
    RankingShelf shelf_;
    // Made once the first form is shown.
    std::unique_ptr<web::BoardPage> board_;
};

}  // namespace app
