// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_player.h"

#include <optional>

#include "board/form_host.h"
#include "support/scripted_player.h"
#include "support/win32/scripted_player.h"
#include "win32/frame/controls.h"
#include "win32/wake_timer.h"

namespace bench {
namespace {

// Drives one scripted game as a small state machine stepped by a single window timer. Each tick
// lands in look(), which reads startedNs_, pressingStart_ and endBegan_ to choose the step: press,
// release, click a piece, or attend to a dialog. Arming the same timer id again changes the pace
// between steps, and endBegan(), called from outside, switches from clicking to dialogs.
constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr UINT_PTR kTimer = 1;
constexpr UINT kClickEveryMs = 250;
constexpr UINT kLookEveryMs = 20;
constexpr UINT kHoldStartMs = 100;
constexpr testing_support::DialogHolds kHolds{500, 300};
const testing_support::EndAnswers kAnswers{u"ベンチ", board::AnswerNo};

// The same counter as the benchmark's tick times, so startedNs() can be subtracted from them.
std::int64_t now() {
    return win32::performanceCounterNanoseconds();
}

}  // namespace

Win32Player::Win32Player(win32::Frame& frame, board::FormHost& host)
    : frame_(frame),
      host_(host),
      window_(
          window_test::makeMessageWindow(L"KelvoraBenchPlayer", &Win32Player::procedure, this)) {}

Win32Player::~Win32Player() {
    KillTimer(window_, kTimer);
    DestroyWindow(window_);
}

// The timer repeats, so this period lasts until look() arms the same id again.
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
        // The client rectangle starts at 0,0, so right and bottom are its size: 75 by 23 gives the
        // point 37,11.
        const LPARAM middle = MAKELPARAM(box.right / 2, box.bottom / 2);
        // startedNs_ is still negative after the press, so the next tick comes back here and goes
        // on to the release.
        if (!pressingStart_) {
            pressingStart_ = true;
            PostMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, middle);
            SetTimer(window_, kTimer, kHoldStartMs, nullptr);
            return;
        }
        if (onStart) {
            onStart();
        }
        // Read before the release is posted, so the start time precedes the button's handling of
        // it.
        startedNs_ = now();
        PostMessageW(start, WM_LBUTTONUP, 0, middle);
        SetTimer(window_, kTimer, kClickEveryMs, nullptr);
        return;
    }
    if (!endBegan_) {
        // A tick that finds the form closed or modal is skipped, not made up later.
        if (host_.isOpen() && !host_.modal()) {
            clickAPieceThatIsOut(*host_.form());
        }
        return;
    }
    if (const HWND dialog = window_test::openDialog(frame_.handle())) {
        atDialog(dialog);
        return;
    }
    // Forgetting the closed dialog lets a later one that reuses its handle count as new.
    dialog_ = nullptr;
}

// The first piece that is out where a click reaches it.
void Win32Player::clickAPieceThatIsOut(board::Form& form) {
    const std::vector<int> out = testing_support::piecesOut(form, testing_support::Aim::AnyPiece);
    if (const std::optional<int> piece =
            testing_support::firstReachable(form, out, frame_.geometry())) {
        window_test::clickPiece(frame_.handle(), form, *piece, frame_.geometry());
        ++clicks_;
    }
}

void Win32Player::atDialog(HWND dialog) {
    const std::int64_t t = now();
    const std::optional<testing_support::EndDialog> kind = window_test::endDialogOf(dialog);
    if (!kind) {
        return;  // not one of the end's dialogs
    }
    if (dialog != dialog_ || kind != dialogKind_) {
        dialog_ = dialog;
        dialogKind_ = kind;
        dialogOpenedNs_ = t;
        answered_ = false;
        ++dialogs_;
    }
    // dialogs_ already counts this dialog, hence the minus one: the first has index 0 and waits
    // 500 * 1,000,000 ns. The answer comes at the first look after that.
    if (answered_ || t - dialogOpenedNs_ < kHolds.forDialog(dialogs_ - 1) * kNsPerMs) {
        return;
    }
    // Keeps later looks from answering again while the dialog is still open.
    answered_ = true;
    window_test::answerDialog(dialog, kAnswers);
}

}  // namespace bench
