// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/name_prompt.h"

#include "win32/wide.h"
#include "win32/window_text.h"

namespace win32 {
namespace {

// The right edges line up: the buttons end at 193 + 50 = 243 and the edit box at 7 + 236 = 243, 7
// short of the width of 250.
DialogTemplate layoutWith(const std::wstring& face) {
    DialogTemplate layout(250, 82, face, 9);
    // SS_NOPREFIX shows an "&" in the prompt as it is, not as a mnemonic's underline.
    layout.item(SS_LEFT | SS_NOPREFIX, 7, 7, 180, 44, NamePrompt::kPromptId,
                DialogTemplate::kStatic, L"");
    layout.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 7, 50, 14, IDOK, DialogTemplate::kButton,
                L"OK");
    layout.item(BS_PUSHBUTTON | WS_TABSTOP, 193, 25, 50, 14, IDCANCEL, DialogTemplate::kButton,
                L"キャンセル");
    layout.item(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 60, 236, 14,
                NamePrompt::kEditId, DialogTemplate::kEdit, L"");
    return layout;
}

ModalDialog::Rules promptRules() {
    // Any other command gives 0, which keeps the dialog open; a quit counts as IDCANCEL, so ask()
    // then returns the empty text.
    return {[](int command) { return command == IDOK || command == IDCANCEL ? command : 0; },
            IDCANCEL, true};
}

}  // namespace

NamePrompt::NamePrompt(HINSTANCE instance, const std::wstring& face, int maxLength)
    : maxLength_(maxLength), dialog_(instance, layoutWith(face), promptRules()) {}

std::u16string NamePrompt::ask(HWND owner, const std::u16string& prompt,
                               const std::u16string& title) {
    const int result = dialog_.run(
        owner,
        [&](HWND dialog) {
            SetWindowTextW(dialog, wide(title).c_str());
            SetDlgItemTextW(dialog, kPromptId, wide(prompt).c_str());
            const HWND edit = GetDlgItem(dialog, kEditId);
            // Set at each showing, since run() may have made the window again for another DPI.
            if (maxLength_ > 0) {
                SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
            }
            // The window is kept between showings, so the last answer would still be in the box.
            SetWindowTextW(edit, L"");
            return SIZE{0, 0};  // as laid out
        },
        kEditId);
    // run() hides the window without destroying it, so the typed text can still be read here.
    const HWND edit = GetDlgItem(dialog_.handle(), kEditId);
    if (result != IDOK || !edit) {
        return {};
    }
    return utf16(windowText(edit));
}

}  // namespace win32
