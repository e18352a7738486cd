// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "board/services.h"
#include "ranking/name_length.h"
#include "win32/message_dialog.h"
#include "win32/name_prompt.h"

namespace win32 {

// The game's dialogs on Windows: dialogs of our own in a Japanese UI face
// (the face the game carries where Windows has none), each made once ahead
// of time and shown modal to the game window, whose timers tick on behind
// it. A message has "OK"; the question "はい(Y)" and "いいえ(N)", and ends
// with one of those alone (pressed, clicked, or by its key). The prompt takes a name of at most
// `maxNameLength` UTF-16 units: by default as long a name as the ranking keeps.
class Win32Dialogs : public board::Dialogs {
  public:
    // `owner` gives the game window at the moment a dialog is shown. The
    // fonts the game carries must be added before (win32::Fonts).
    Win32Dialogs(HINSTANCE instance, std::function<HWND()> owner,
                 int maxNameLength = static_cast<int>(ranking::kMaxNameUnits));

    int message(const std::u16string& text, board::MessageButtons buttons,
                const std::u16string& title) override;
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override;

    // The face the dialogs are set in.
    const std::wstring& face() const { return face_; }

  private:
    std::function<HWND()> owner_;
    std::wstring face_;
    MessageDialog notice_;
    MessageDialog question_;
    NamePrompt prompt_;
};

}  // namespace win32
