// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board/form.h"
#include "support/scripted_player.h"
#include "win32/frame/frame.h"

namespace bench {

// Plays the real Win32 window in real time as the Qt benchmarks' player plays
// the Qt one, deciding and clicking through the window tests' player: "Start" pressed (a click on
// the button), then every 250 ms a click on a piece that is out, and at the end a name typed into
// the prompt and every dialog answered, the first 500 ms after it opens, the others after 300 ms,
// "No" to the question. Everything it does is a message posted to the window or a dialog, from one
// USER timer of its own on a message-only window (dispatched inside a dialog's modal loop too):
// once for "Start", every 250 ms for the clicks, and from the end on every 20 ms to look for the
// next dialog.
class Win32Player {
  public:
    Win32Player(win32::Frame& frame, board::FormHost& host);
    ~Win32Player();
    Win32Player(const Win32Player&) = delete;
    Win32Player& operator=(const Win32Player&) = delete;

    // Presses "Start" `afterMs` from now, and lets go of it a little later.
    void startIn(int afterMs);
    // The end of the game has begun: its dialogs are coming.
    void endBegan();

    // Just before "Start" is let go, which presses it.
    std::function<void()> onStart;

    std::int64_t startedNs() const { return startedNs_; }
    int clicks() const { return clicks_; }
    int dialogs() const { return dialogs_; }

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void look();
    void clickAPieceThatIsOut(board::Form& form);
    void atDialog(HWND dialog);

    win32::Frame& frame_;
    board::FormHost& host_;
    HWND window_ = nullptr;
    std::int64_t startedNs_ = -1;
    bool pressingStart_ = false;
    int clicks_ = 0;
    bool endBegan_ = false;
    HWND dialog_ = nullptr;  // the dialog being held open
    std::optional<testing_support::EndDialog> dialogKind_;
    std::int64_t dialogOpenedNs_ = 0;
    int dialogs_ = 0;
    bool answered_ = false;
};

}  // namespace bench
