// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/modal_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

namespace win32 {
namespace {

// The DPI a window is drawn at (Windows 10 1607 and later tell it per
// monitor; elsewhere every window has the system's).
UINT dpiOf(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<GetDpiForWindowFn>(
                            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                      : nullptr;
    }();
    return getDpiForWindow ? getDpiForWindow(window) : 0;
}

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

ModalDialog::ModalDialog(HINSTANCE instance, DialogTemplate layout, Rules rules)
    : instance_(instance), layout_(std::move(layout)), rules_(std::move(rules)) {
    make(nullptr);
}

ModalDialog::~ModalDialog() {
    if (dialog_) {
        DestroyWindow(dialog_);
    }
}

void ModalDialog::make(HWND owner) {
    // Made with the game window as its owner, where there is one, so that it
    // is made at the DPI of the game window's monitor.
    dialog_ = CreateDialogIndirectParamW(instance_, layout_.get(), owner, &ModalDialog::procedure,
                                         reinterpret_cast<LPARAM>(this));
    if (!dialog_) {
        return;
    }
    SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, 0);
    if (!rules_.closable) {
        EnableMenuItem(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    drawOnce();
}

// Draws the dialog's texts once in its font, off screen, so that their
// glyphs are loaded before the dialog is first shown.
void ModalDialog::drawOnce() const {
    const HDC screen = GetDC(dialog_);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = textOf(child) + L"0123456789 -";
        const HGDIOBJ oldFont =
            SelectObject(memory, reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0)));
        RECT box{0, 0, 64, 64};
        DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &box, DT_NOPREFIX);
        SelectObject(memory, oldFont);
    }
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(dialog_, screen);
}

int ModalDialog::run(HWND owner, const std::function<void(HWND dialog)>& prepare, int focusId) {
    if (running_) {
        ModalDialog another(instance_, layout_, rules_);
        return another.run(owner, prepare, focusId);
    }
    if (dialog_ && owner && dpiOf(dialog_) != dpiOf(owner)) {
        DestroyWindow(dialog_);  // the game window has moved to a monitor of another scale
    }
    if (!dialog_) {
        make(owner);
        if (!dialog_) {
            return rules_.quitAnswer;
        }
    }
    SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    prepare(dialog_);
    placeOver(owner);
    const bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) {
        EnableWindow(owner, FALSE);
    }
    running_ = true;
    ended_ = false;
    result_ = rules_.quitAnswer;
    ShowWindow(dialog_, SW_SHOW);
    SetForegroundWindow(dialog_);
    if (const HWND focus = GetDlgItem(dialog_, focusId)) {
        SetFocus(focus);
    }
    bool quitting = false;
    WPARAM quitCode = 0;
    MSG message;
    while (!ended_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            quitting = true;
            quitCode = message.wParam;
            break;
        }
        if (got == -1) {
            break;
        }
        if (!dialog_ || !IsDialogMessageW(dialog_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    running_ = false;
    // The owner is enabled before the dialog hides, so that the activation
    // goes back to it.
    if (disabled) {
        EnableWindow(owner, TRUE);
    }
    if (dialog_) {
        ShowWindow(dialog_, SW_HIDE);
        SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, 0);
    }
    if (quitting) {
        PostQuitMessage(static_cast<int>(quitCode));
        return rules_.quitAnswer;
    }
    return result_;
}

void ModalDialog::answer(int command) {
    if (!running_) {
        return;
    }
    if (const int id = rules_.endsWith(command); id != 0) {
        result_ = id;
        ended_ = true;
    }
}

// Centred over the owner (or the screen), within its monitor's work area.
void ModalDialog::placeOver(HWND owner) const {
    RECT frame;
    GetWindowRect(dialog_, &frame);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HMONITOR screen = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                                  : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    GetMonitorInfoW(screen, &monitor);
    const RECT& work = monitor.rcWork;
    RECT over = work;
    if (owner) {
        GetWindowRect(owner, &over);
    }
    const LONG x = std::clamp(over.left + (over.right - over.left - width) / 2, work.left,
                              std::max(work.left, work.right - width));
    const LONG y = std::clamp(over.top + (over.bottom - over.top - height) / 2, work.top,
                              std::max(work.top, work.bottom - height));
    SetWindowPos(dialog_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK ModalDialog::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return FALSE;  // no focus: made hidden, it must not take the activation
    }
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {  // a button, Enter or Escape
                self->answer(LOWORD(wParam));
            }
            return TRUE;
        case WM_CLOSE:  // the close box
            self->answer(IDCANCEL);
            return TRUE;
        case WM_NCDESTROY:  // with its owner, or at the end of the program
            if (self->dialog_ == dialog) {
                self->dialog_ = nullptr;
                self->ended_ = true;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace win32
