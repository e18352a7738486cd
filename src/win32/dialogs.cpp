// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialogs.h"

#include "win32/wide.h"

namespace win32 {

Win32Dialogs::Win32Dialogs(HINSTANCE instance, std::function<HWND()> owner)
    : owner_(std::move(owner)), prompt_(instance) {}

int Win32Dialogs::message(const std::u16string& text, board::MessageButtons buttons,
                          const std::u16string& title) {
    const bool yesNo = buttons == board::MessageButtons::YesNo;
    const std::wstring shown = wide(text);
    const std::wstring caption = wide(title);
    const UINT style = (yesNo ? MB_YESNO : MB_OK) | MB_APPLMODAL | MB_SETFOREGROUND;
    int result = MessageBoxW(owner_(), shown.c_str(), caption.c_str(), style);
    // Windows ignores Escape and the close box of a Yes/No box; Wine answers
    // them with Cancel. The question is asked again until it has an answer.
    while (yesNo && result == IDCANCEL) {
        result = MessageBoxW(owner_(), shown.c_str(), caption.c_str(), style);
    }
    if (!yesNo) {
        return board::AnswerOk;
    }
    return result == IDYES ? board::AnswerYes : board::AnswerNo;
}

std::u16string Win32Dialogs::input(const std::u16string& prompt, const std::u16string& title) {
    return prompt_.ask(owner_(), prompt, title);
}

}  // namespace win32
