// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web/web_game.h"

#include "ranking/ranking_file.h"
#include "web/page_bridge.h"

namespace app {

// Joins the page's services, the game and the board on one event loop. The constructor shows the
// window before building the board from its host, and only then sets the loop's handlers, which
// use board_. run() fits the board, fills the ranking table and starts the loop, which hands page
// events to take().
WebGame::WebGame(WebGameSetup setup)
    : bridge_(ranking::kRankingFileName, ranking::kMaxRankingFileBytes),
      codePage_(web::browserDecoderTable()),
      game_({dialogs_, setup.random != nullptr ? *setup.random : systemRandom_, shell_, metrics_,
             storage_, codePage_},
            web::siteAddress(u"home/index.html")),
      loop_(game_.window.host(), setup.time != nullptr ? *setup.time : browserTime_),
      shelf_(storage_, codePage_, game_.window) {
    dialogs_.attach(loop_);
    storage_.attach(loop_);
    game_.window.show();
    board_ = std::make_unique<web::BoardPage>(game_.window.host(), loop_);
    loop_.setHandlers(
        {[this](web::PageEvent& event) { take(event); }, [this] { return board_->idle(); }});
    game_.window.host().onClosedForGood = [this] { loop_.end(); };
    storage_.onStored = [this] { shelf_.show(); };
}

void WebGame::take(web::PageEvent& event) {
    // The first part to take the event ends the chain, so later ones never see it.
    if (dialogs_.take(event) || storage_.take(event) || board_->take(event) || shelf_.take(event)) {
        return;
    }
    if (onOtherEvent) {
        onOtherEvent(event);
    }
}

void WebGame::run() {
    board_->fit();
    shelf_.show();
    // The captions the game shows later are drawn while it waits for
    // "Start", so that showing them delays no tick.
    board_->drawAheadOfTime(captionsShownLater(game_.window.form()));
    loop_.start();
    // This condition never holds; closing the window for good ends the loop through loop_.end().
    loop_.runUntil([] { return false; });
    kelvora_page_ended();
}

}  // namespace app
