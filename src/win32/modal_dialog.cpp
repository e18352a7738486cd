// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/modal_dialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "win32/resource_ids.h"
#include "win32/window_text.h"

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

// How many messages are handled between two steps of showing or hiding a
// dialog: the due ticks run at the first wake-up, and a wake-up posted again
// and again as a tick nears must not keep the dialog from showing.
constexpr int kPumpedAtMost = 16;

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
    setIcons();
    if (!rules_.closable) {
        EnableMenuItem(GetSystemMenu(dialog_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    drawOnce();
}

// The program's icon in the title bar (and wherever the system shows the
// window), at the sizes the system asks for; without it Windows shows its
// default icon there, and Wine its own. Loaded once, kept while the dialog
// lives (a window made again for another DPI takes the same ones).
void ModalDialog::setIcons() {
    const auto load = [this](int widthMetric, int heightMetric) {
        return UniqueIcon(static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(KELVORA_ICON),
                                                        IMAGE_ICON, GetSystemMetrics(widthMetric),
                                                        GetSystemMetrics(heightMetric), 0)));
    };
    if (!smallIcon_) {
        smallIcon_ = load(SM_CXSMICON, SM_CYSMICON);
    }
    if (!bigIcon_) {
        bigIcon_ = load(SM_CXICON, SM_CYICON);
    }
    if (smallIcon_) {
        SendMessageW(dialog_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    }
    if (bigIcon_) {
        SendMessageW(dialog_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    }
}

// Draws the dialog's texts once in its font, off screen, so that their
// glyphs are loaded before the dialog is first shown.
void ModalDialog::drawOnce() const {
    const HDC screen = GetDC(dialog_);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = windowText(child) + L"0123456789 -";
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

int ModalDialog::run(HWND owner, const std::function<SIZE(HWND dialog)>& prepare, int focusId) {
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
    running_ = true;
    ended_ = false;
    result_ = rules_.quitAnswer;
    quitting_ = false;
    const bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) {
        EnableWindow(owner, FALSE);
    }
    // Each step of the showing holds the thread a few milliseconds under
    // Wine (the window's size and place, its activation, its mapping on the
    // X display): what came meanwhile, the game's wake-ups among it, is
    // handled between them. It shows ready: texts, place and focus set.
    SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    const SIZE client = prepare(dialog_);
    pump();
    placeOver(owner, client);
    pump();
    if (const HWND focus = dialog_ ? GetDlgItem(dialog_, focusId) : nullptr) {
        SetFocus(focus);  // which makes the dialog the active window
    }
    pump();
    if (dialog_) {
        ShowWindow(dialog_, SW_SHOW);
        SetForegroundWindow(dialog_);
    }
    MSG message;
    while (!ended_ && !quitting_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            quitting_ = true;
            quitCode_ = message.wParam;
            break;
        }
        if (got == -1) {
            break;
        }
        dispatch(message);
    }
    running_ = false;
    // The owner is enabled and made active again before the dialog hides,
    // as after any modal dialog; hidden while still active (the window
    // manager may have given it the focus since), it hands the activation
    // to the owner itself.
    if (disabled) {
        EnableWindow(owner, TRUE);
    }
    if (dialog_ && owner && GetActiveWindow() == dialog_) {
        SetActiveWindow(owner);
    }
    pump();
    if (dialog_) {
        ShowWindow(dialog_, SW_HIDE);
        SetWindowLongPtrW(dialog_, GWLP_HWNDPARENT, 0);
    }
    if (quitting_) {
        PostQuitMessage(static_cast<int>(quitCode_));
        return rules_.quitAnswer;
    }
    return result_;
}

void ModalDialog::dispatch(MSG& message) {
    if (!dialog_ || !IsDialogMessageW(dialog_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ModalDialog::pump() {
    MSG message;
    for (int i = 0;
         i < kPumpedAtMost && !quitting_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (message.message == WM_QUIT) {
            quitting_ = true;
            quitCode_ = message.wParam;
            return;
        }
        dispatch(message);
    }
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

// Sized to `client` (kept where it is 0 wide) and centred over the owner (or
// the screen), within its monitor's work area: one move of the window.
void ModalDialog::placeOver(HWND owner, SIZE client) const {
    if (!dialog_) {
        return;
    }
    RECT frame, inside;
    GetWindowRect(dialog_, &frame);
    GetClientRect(dialog_, &inside);
    LONG width = frame.right - frame.left;
    LONG height = frame.bottom - frame.top;
    if (client.cx > 0) {
        width += client.cx - inside.right;
        height += client.cy - inside.bottom;
    }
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
    SetWindowPos(dialog_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
