// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialogs.h"

#include "win32/dialog_template.h"
#include "win32/wide.h"

namespace win32 {

// Serves the game's dialog calls from three dialogs built up front: message() picks notice_ or
// question_ by its buttons, and input() goes to prompt_. face_ must stay declared ahead of them,
// as members are initialised in that order and each takes it. The owner window is asked for at
// each call.
Win32Dialogs::Win32Dialogs(HINSTANCE instance, std::function<HWND()> owner, int maxNameLength)
    : owner_(std::move(owner)),
      face_(dialogFace()),
      notice_(instance, MessageDialog::Buttons::Ok, face_),
      question_(instance, MessageDialog::Buttons::YesNo, face_),
      prompt_(instance, face_, maxNameLength) {}

int Win32Dialogs::message(const std::u16string& text, board::MessageButtons buttons,
                          const std::u16string& title) {
    if (buttons == board::MessageButtons::Ok) {
        notice_.show(owner_(), wide(text), wide(title));
        return board::AnswerOk;
    }
    // Any result other than IDYES counts as No.
    return question_.show(owner_(), wide(text), wide(title)) == IDYES ? board::AnswerYes
                                                                      : board::AnswerNo;
}

std::u16string Win32Dialogs::input(const std::u16string& prompt, const std::u16string& title) {
    return prompt_.ask(owner_(), prompt, title);
}

}  // namespace win32
