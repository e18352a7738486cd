// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

// The game's name prompt: a modal dialog of our own from an in-memory
// template, built once ahead of time so that the end of a game does not wait
// for it: the prompt (its line breaks kept), an edit box with no default
// text, "OK" and "キャンセル", in a Japanese UI font. OK and Enter give the
// typed text; キャンセル, Escape and the close box give the empty text.
class NamePrompt {
  public:
    static constexpr int kPromptId = 100;
    static constexpr int kEditId = 101;

    explicit NamePrompt(HINSTANCE instance);

    std::u16string ask(HWND owner, const std::u16string& prompt, const std::u16string& title);

    // The face the dialog is set in.
    const std::wstring& face() const { return face_; }

  private:
    void warm() const;

    HINSTANCE instance_;
    std::wstring face_;
    std::vector<WORD> template_;
};

}  // namespace win32
