// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

#include "win32/modal_dialog.h"

namespace win32 {

// The game's name prompt: the prompt (its line breaks kept), an edit box with
// no default text, "OK" and "キャンセル", in a Japanese UI face, made ahead of
// time and shown as the other dialogs are. OK and Enter give the typed text;
// キャンセル, Escape and the close box give the empty text. With a
// `maxLength`, the edit box takes no more than that many UTF-16 units.
class NamePrompt {
  public:
    static constexpr int kPromptId = 100;
    static constexpr int kEditId = 101;

    NamePrompt(HINSTANCE instance, const std::wstring& face, int maxLength = 0);

    std::u16string ask(HWND owner, const std::u16string& prompt, const std::u16string& title);

    HWND handle() const { return dialog_.handle(); }

  private:
    int maxLength_;
    ModalDialog dialog_;
};

}  // namespace win32
