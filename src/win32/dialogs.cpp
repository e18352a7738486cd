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
    const HWND owner = owner_();
    const INT_PTR result = thread_.run(
        [&] {
            int answer = MessageBoxW(owner, shown.c_str(), caption.c_str(), style);
            // Windows ignores Escape and the close box of a Yes/No box; Wine
            // answers them with Cancel. The question is asked again until it
            // has an answer.
            while (yesNo && answer == IDCANCEL) {
                answer = MessageBoxW(owner, shown.c_str(), caption.c_str(), style);
            }
            return static_cast<INT_PTR>(answer);
        },
        yesNo ? IDNO : IDOK);
    if (!yesNo) {
        return board::AnswerOk;
    }
    return result == IDYES ? board::AnswerYes : board::AnswerNo;
}

std::u16string Win32Dialogs::input(const std::u16string& prompt, const std::u16string& title) {
    const HWND owner = owner_();
    std::u16string name;
    const INT_PTR result = thread_.run(
        [&] {
            name = prompt_.ask(owner, prompt, title);
            return static_cast<INT_PTR>(IDOK);
        },
        IDCANCEL);
    return result == IDOK ? name : std::u16string();
}

}  // namespace win32
