// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "board/form.h"
#include "scene/device_geometry.h"
#include "support/scripted_player.h"
#include "support/win32/owned_dialog.h"
#include "win32/window_text.h"

// The scripted player's hand on the real Win32 window: finding the game's
// dialogs and reading them, and clicks and keys posted where the player
// sees a piece or a control, as a player's come. The window's tests and the
// Windows benchmark both play through it; what to click and how to answer
// comes from support/scripted_player.h.
namespace window_test {

// A message-only window of a class of its own (registered at the first
// call), whose messages go to `procedure`, with `data` as its user data: the
// player's own window for its timers and wake-ups.
HWND makeMessageWindow(const wchar_t* className, WNDPROC procedure, void* data = nullptr);

// The visible dialog owned by `owner` (a message, the question or the name
// prompt), or null.
HWND openDialog(HWND owner);
using owned_dialog::classOf;
using win32::windowText;
// The text of a message, or the prompt of the name prompt.
std::wstring dialogText(HWND dialog);
// Clicks a dialog's button as the player would (posted, handled by the
// dialog's own loop).
void clickButton(HWND dialog, int id);
// A left click at a pixel of a window's client area.
void clickAt(HWND window, POINT pixel);
// Characters typed into a control.
void type(HWND control, const std::wstring& text);
// A key pressed and released in a control.
void key(HWND control, WPARAM virtualKey);
// A pixel of a window as the screen shows it, 0x00BBGGRR.
COLORREF screenPixel(HWND window, POINT pixel);
// How many pixels of a box of a window's client area the screen shows in
// exactly that colour.
int screenPixelsOf(HWND window, RECT box, COLORREF colour);

// A click on the board where the player sees the piece, on the board shown
// at `geometry`; false when no pixel of the board reaches it.
bool clickPiece(HWND board, board::Form& form, int piece, const scene::DeviceGeometry& geometry);

// Which of the end's dialogs it is, or nothing for a dialog of another kind.
std::optional<testing_support::EndDialog> endDialogOf(HWND dialog);

// Answers the dialog: the name typed into the prompt and OK; OK on a
// message; Yes or No on the question. Posted, so the dialog's own loop
// takes them; nothing for a dialog of another kind.
std::optional<testing_support::EndDialog> answerDialog(HWND dialog,
                                                       const testing_support::EndAnswers& answers);

}  // namespace window_test
