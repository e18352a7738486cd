// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/win32/scripted_player.h"

#include "win32/name_prompt.h"
#include "win32/wide.h"

namespace window_test {

// Drives a real window from a test by posting mouse and key messages to its queue, and reads back
// its dialogs' text and the pixels it shows. Posting returns at once, so a caller must let
// messages be pumped before it looks for the effect. Answering a dialog first classifies it by the
// controls it holds, then types and clicks through the same helpers used for single inputs.
HWND makeMessageWindow(const wchar_t* className, WNDPROC procedure, void* data) {
    WNDCLASSW kind{};
    kind.lpfnWndProc = procedure;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = className;
    // A repeated call with the same name fails to register, which is ignored: the class keeps the
    // procedure from the first call.
    RegisterClassW(&kind);
    const HWND window = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        kind.hInstance, nullptr);
    // Set only once creation has returned, so the procedure finds null user data during the
    // creation messages.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
    return window;
}

HWND openDialog(HWND owner) {
    return owned_dialog::find(owner);
}

std::wstring dialogText(HWND dialog) {
    if (HWND prompt = GetDlgItem(dialog, win32::NamePrompt::kPromptId)) {
        return windowText(prompt);
    }
    std::wstring text;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM out) {
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // Skips icons and empty labels; the first static control left gives the text, and
            // returning FALSE ends the enumeration.
            if (classOf(child) == L"Static" && (style & SS_TYPEMASK) != SS_ICON &&
                GetWindowTextLengthW(child) > 0) {
                *reinterpret_cast<std::wstring*>(out) = windowText(child);
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

void clickButton(HWND dialog, int id) {
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void clickAt(HWND window, POINT pixel) {
    // x goes in the low word and y in the high one: (3, 5) becomes 0x00050003.
    const LPARAM at = MAKELPARAM(pixel.x, pixel.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void type(HWND control, const std::wstring& text) {
    for (const wchar_t c : text) {
        PostMessageW(control, WM_CHAR, c, 1);
    }
}

void key(HWND control, WPARAM virtualKey) {
    PostMessageW(control, WM_KEYDOWN, virtualKey, 1);
    // Repeat count 1, with the top two bits saying the key was down and is now released.
    PostMessageW(control, WM_KEYUP, virtualKey, 0xC0000001);
}

COLORREF screenPixel(HWND window, POINT pixel) {
    // Any pending paint is done first, or the pixel read could be stale.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, pixel.x, pixel.y);
    ReleaseDC(window, dc);
    return colour;
}

int screenPixelsOf(HWND window, RECT box, COLORREF colour) {
    UpdateWindow(window);
    HDC dc = GetDC(window);
    int found = 0;
    // Right and bottom are exclusive: left 10 and right 12 read columns 10 and 11.
    for (LONG y = box.top; y < box.bottom; ++y) {
        for (LONG x = box.left; x < box.right; ++x) {
            found += GetPixel(dc, x, y) == colour ? 1 : 0;
        }
    }
    ReleaseDC(window, dc);
    return found;
}

bool clickPiece(HWND board, board::Form& form, int piece, const scene::DeviceGeometry& geometry) {
    const std::optional<testing_support::DevicePixel> at =
        testing_support::pixelReachingPiece(form, piece, geometry);
    if (!at) {
        return false;
    }
    clickAt(board, {at->x, at->y});
    return true;
}

std::optional<testing_support::EndDialog> endDialogOf(HWND dialog) {
    // The order decides: a dialog with both this edit field and an OK button counts as the name
    // prompt.
    if (GetDlgItem(dialog, win32::NamePrompt::kEditId) != nullptr) {
        return testing_support::EndDialog::NamePrompt;
    }
    if (GetDlgItem(dialog, IDNO) != nullptr) {
        return testing_support::EndDialog::PlayOnQuestion;
    }
    if (GetDlgItem(dialog, IDOK) != nullptr) {
        return testing_support::EndDialog::Message;
    }
    return std::nullopt;
}

std::optional<testing_support::EndDialog> answerDialog(HWND dialog,
                                                       const testing_support::EndAnswers& answers) {
    const std::optional<testing_support::EndDialog> kind = endDialogOf(dialog);
    if (!kind) {
        return std::nullopt;
    }
    if (*kind == testing_support::EndDialog::NamePrompt) {
        // Posted before the click, so the characters are queued ahead of the button press.
        type(GetDlgItem(dialog, win32::NamePrompt::kEditId), win32::wide(answers.name));
    }
    clickButton(dialog, testing_support::answerTo(*kind, answers));
    return kind;
}

}  // namespace window_test
