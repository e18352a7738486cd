// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "board/services.h"
#include "web/page_events.h"
#include "web/page_loop.h"

namespace web {

// The game's dialogs as the page's modal <dialog>s: a message with OK, the
// question with はい and いいえ alone (nothing else closes it), and the name
// prompt with OK and キャンセル (Escape cancels; an input method's Enter
// does not answer it). Each call runs the page's loop until it is answered,
// so the game's timers tick on behind it. A dialog opened behind another
// (from a tick while one is open) waits its turn on the same page.
class PageDialogs : public board::Dialogs {
  public:
    // The loop they wait on, made after the game they serve.
    void attach(PageLoop& loop) { loop_ = &loop; }

    int message(const std::u16string& text, board::MessageButtons buttons,
                const std::u16string& title) override;
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override;

    // An answer from the page; true when it was one of ours.
    bool take(const PageEvent& event);

  private:
    struct Answer {
        int serial = 0;
        int value = 0;
        std::u16string text;
    };
    Answer wait(int serial);

    PageLoop* loop_ = nullptr;
    int serial_ = 0;
    std::optional<Answer> answer_;
};

}  // namespace web
