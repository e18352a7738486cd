// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>

#include "win32/dialog_template.h"
#include "win32/handles.h"

namespace win32 {

// One of the game's dialogs: its window made once from its template, hidden
// and owned by no window, so that showing it later makes no window: making
// one holds the game's ticks (bench/HISTORY.md has the figures). Shown,
// it is modal to the game window, which it disables, and runs a loop of its
// own that dispatches every message of the thread, so the window's posted
// wake-ups and timers go on behind it. Made hidden, it takes neither the
// focus nor the activation until it is shown. Its title bar shows the
// program's icon (KELVORA_ICON of `instance`), where it has one.
class ModalDialog {
  public:
    struct Rules {
        // The id the dialog ends with when a button is pressed (IDCANCEL
        // also for Escape and the close box), or 0 when it stays open.
        std::function<int(int command)> endsWith;
        // The id it gives when the thread is told to quit while it is open.
        int quitAnswer = IDCANCEL;
        // Whether the close box is offered.
        bool closable = true;
    };

    ModalDialog(HINSTANCE instance, DialogTemplate layout, Rules rules);
    ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the dialog modal to `owner` and returns the id it ended with once
    // it is hidden again. `prepare` sets its texts and lays out its controls
    // before it shows, and gives the size of its client area (0 wide: as it
    // is); it is then centred over the owner, with the focus on `focusId`. A quit
    // for the thread while it is open answers it with `Rules::quitAnswer`,
    // and the quit is posted again for the caller's loop. Asked again while
    // it is open (from a handler running behind it), another window is made
    // from the same template for that call.
    int run(HWND owner, const std::function<SIZE(HWND dialog)>& prepare, int focusId);

    // The window, hidden between showings; null when it could not be made.
    HWND handle() const { return dialog_; }

  private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void make(HWND owner);
    void setIcons();
    void answer(int command);
    void placeOver(HWND owner, SIZE client) const;
    void drawOnce() const;
    void dispatch(MSG& message);
    // Handles what is queued for the thread, a few messages, without waiting.
    void pump();

    HINSTANCE instance_;
    DialogTemplate layout_;
    Rules rules_;
    UniqueIcon smallIcon_;
    UniqueIcon bigIcon_;
    HWND dialog_ = nullptr;
    bool running_ = false;
    bool ended_ = false;
    int result_ = 0;
    bool quitting_ = false;
    WPARAM quitCode_ = 0;
};

}  // namespace win32
