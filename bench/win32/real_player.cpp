// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_player.h"

#include <cmath>

#include "board/window_host.h"
#include "support/win32/owned_dialog.h"
#include "win32/name_prompt.h"
#include "win32/realtime_driver.h"
#include "win32/window/controls.h"

namespace bench {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr UINT_PTR kTimer = 1;
constexpr UINT kClickEveryMs = 250;
constexpr UINT kLookEveryMs = 20;
constexpr UINT kHoldStartMs = 100;
constexpr std::int64_t kHoldFirstDialogNs = 500 * kNsPerMs;
constexpr std::int64_t kHoldOtherDialogsNs = 300 * kNsPerMs;
constexpr int kPieces = 7;
constexpr double kTwipsPerPixel = 15;
constexpr const wchar_t* kName = L"ベンチ";

std::int64_t now() {
    return win32::performanceCounterNanoseconds();
}

// The visible dialog owned by `owner`, or null.
HWND openDialog(HWND owner) {
    return owned_dialog::find(owner);
}

void clickAt(HWND window, POINT pixel) {
    const LPARAM at = MAKELPARAM(pixel.x, pixel.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// Which of the end's dialogs it is: the prompt, the question or a message
// (a new dialog may get the handle of the one just closed).
int kindOf(HWND dialog) {
    if (GetDlgItem(dialog, win32::NamePrompt::kEditId) != nullptr) {
        return 1;
    }
    return GetDlgItem(dialog, IDNO) != nullptr ? 2 : 3;
}

}  // namespace

Win32Player::Win32Player(win32::BoardWindow& frame, board::WindowHost& host)
    : frame_(frame), host_(host) {
    WNDCLASSW kind{};
    kind.lpfnWndProc = &Win32Player::procedure;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.lpszClassName = L"KelvoraBenchPlayer";
    RegisterClassW(&kind);
    window_ = CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              kind.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Player::~Win32Player() {
    KillTimer(window_, kTimer);
    DestroyWindow(window_);
}

void Win32Player::startIn(int afterMs) {
    SetTimer(window_, kTimer, static_cast<UINT>(afterMs), nullptr);
}

void Win32Player::endBegan() {
    if (!endBegan_) {
        endBegan_ = true;
        SetTimer(window_, kTimer, kLookEveryMs, nullptr);  // replaces the clicks
    }
}

LRESULT CALLBACK Win32Player::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_TIMER && w == kTimer) {
        if (auto* self = reinterpret_cast<Win32Player*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            self->look();
        }
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void Win32Player::look() {
    if (startedNs_ < 0) {
        // The mouse presses "Start" and lets go a little later, as a hand
        // does: the button is pressed when it is let go, and "Start" is then.
        const HWND start = frame_.controls().button(win32::BoardControls::kStartId);
        RECT box{};
        GetClientRect(start, &box);
        const LPARAM middle = MAKELPARAM(box.right / 2, box.bottom / 2);
        if (!pressingStart_) {
            pressingStart_ = true;
            PostMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, middle);
            SetTimer(window_, kTimer, kHoldStartMs, nullptr);
            return;
        }
        if (onStart) {
            onStart();
        }
        startedNs_ = now();
        PostMessageW(start, WM_LBUTTONUP, 0, middle);
        SetTimer(window_, kTimer, kClickEveryMs, nullptr);
        return;
    }
    if (!endBegan_) {
        if (host_.isOpen() && !host_.modal()) {
            clickAPieceThatIsOut(*host_.form());
        }
        return;
    }
    if (const HWND dialog = openDialog(frame_.handle())) {
        atDialog(dialog);
        return;
    }
    dialog_ = nullptr;
}

// The first point of a piece, on a grid of whole pixels, where a click
// reaches it (no other label in front of it there).
void Win32Player::clickAPieceThatIsOut(board::Form& form) {
    const double scale = frame_.scale();
    for (int i = 0; i < kPieces; ++i) {
        board::Label& piece = form.Gas[i];
        if (!piece.visible() || !piece.enabled()) {
            continue;
        }
        const board::RectF box = piece.rect();
        for (double y = box.top + 60; y < box.bottom(); y += 60) {
            for (double x = box.left + 60; x < box.right(); x += 60) {
                const board::PointF at{std::floor(x / kTwipsPerPixel) * kTwipsPerPixel,
                                       std::floor(y / kTwipsPerPixel) * kTwipsPerPixel};
                if (form.labelAt(at) == &piece) {
                    clickAt(frame_.handle(),
                            {static_cast<LONG>(std::lround(at.x / kTwipsPerPixel * scale)),
                             static_cast<LONG>(std::lround(at.y / kTwipsPerPixel * scale))});
                    ++clicks_;
                    return;
                }
            }
        }
    }
}

void Win32Player::atDialog(HWND dialog) {
    const std::int64_t t = now();
    if (GetDlgItem(dialog, IDOK) == nullptr && GetDlgItem(dialog, IDNO) == nullptr) {
        return;  // found on its way out: its thread has closed it since
    }
    if (dialog != dialog_ || kindOf(dialog) != dialogKind_) {
        dialog_ = dialog;
        dialogKind_ = kindOf(dialog);
        dialogOpenedNs_ = t;
        answered_ = false;
        ++dialogs_;
    }
    if (answered_ ||
        t - dialogOpenedNs_ < (dialogs_ == 1 ? kHoldFirstDialogNs : kHoldOtherDialogsNs)) {
        return;
    }
    answered_ = true;
    if (const HWND edit = GetDlgItem(dialog, win32::NamePrompt::kEditId)) {
        for (const wchar_t* c = kName; *c != 0; ++c) {
            PostMessageW(edit, WM_CHAR, *c, 1);
        }
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    } else if (const HWND no = GetDlgItem(dialog, IDNO)) {
        PostMessageW(no, BM_CLICK, 0, 0);
    } else {
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }
}

}  // namespace bench
