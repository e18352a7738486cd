// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>

#include "board/services.h"
#include "win32/dialog_thread.h"
#include "win32/name_prompt.h"

namespace win32 {

// The game's dialogs on Windows, each modal to the game window (disabled
// while one is open), shown from a thread of their own while the window's
// thread goes on handling its messages, so the game's timers tick on behind
// them. Messages are MessageBoxW with no icon and OK, or Yes and No; a Yes/No
// question ends only with Yes or No.
class Win32Dialogs : public board::Dialogs {
  public:
    // `owner` gives the game window at the moment a dialog is shown.
    Win32Dialogs(HINSTANCE instance, std::function<HWND()> owner);

    int message(const std::u16string& text, board::MessageButtons buttons,
                const std::u16string& title) override;
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override;

  private:
    std::function<HWND()> owner_;
    NamePrompt prompt_;
    DialogThread thread_;
};

}  // namespace win32
