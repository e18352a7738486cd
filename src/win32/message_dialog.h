// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

#include "win32/modal_dialog.h"

namespace win32 {

// The game's message dialog: its text (CR LF breaks its lines) and "OK", or
// "はい(Y)" and "いいえ(N)" as on a Japanese Windows message box, no icon
// beside the text, in a Japanese UI face, sized to the text at the dialog's
// DPI when shown. OK, Enter, Escape and the close box close the message with
// OK; the question ends with "はい" (IDYES) or "いいえ" (IDNO) alone, each
// pressed, clicked or answered by its key, Y or N: Escape and its close box,
// greyed, do nothing.
class MessageDialog {
  public:
    static constexpr int kTextId = 100;
    // The question's buttons, Y and N their mnemonics.
    static constexpr const wchar_t* kYesCaption = L"はい(&Y)";
    static constexpr const wchar_t* kNoCaption = L"いいえ(&N)";

    enum class Buttons { Ok, YesNo };

    MessageDialog(HINSTANCE instance, Buttons buttons, const std::wstring& face);

    // IDOK, IDYES or IDNO; a quit while it is open answers IDOK or IDNO.
    int show(HWND owner, const std::wstring& text, const std::wstring& title);

    HWND handle() const { return dialog_.handle(); }

  private:
    SIZE fit(HWND dialog, HWND owner, const std::wstring& text) const;

    Buttons buttons_;
    ModalDialog dialog_;
};

}  // namespace win32
