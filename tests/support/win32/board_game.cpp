// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/win32/board_game.h"

#include <algorithm>

#include "win32/frame/pixels.h"
#include "win32/wide.h"

namespace window_test {
namespace {

constexpr UINT kPumpMessage = WM_APP + 30;
constexpr wchar_t kPumpClass[] = L"KelvoraTestPump";
constexpr UINT_PTR kPumpTimer = 1;
// Time passes by this much in a pass with no wake-up awaited.
constexpr std::int64_t kIdleNs = 10 * kNsPerMs;

struct Pump {
    std::function<bool()> pass;
    BoardGame* game = nullptr;
    int left = 0;
    bool gaveUp = false;
};

// A dialog the game has asked for that is not up, or up no more: answered,
// and the game has not yet heard.
bool dialogOnItsWay(BoardGame& game) {
    return game.window.host().modal() && openDialog(game.handle()) == nullptr;
}

LRESULT CALLBACK pumpProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* pump = reinterpret_cast<Pump*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_TIMER && wParam == kPumpTimer) {
        KillTimer(window, kPumpTimer);
        message = kPumpMessage;
    }
    if (message != kPumpMessage || !pump) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    BoardGame& game = *pump->game;
    if (game.ended) {
        return 0;
    }
    if (dialogOnItsWay(game)) {
        // Time stands still until the dialog is up, or until the game has
        // heard its answer: look again after a millisecond of real time.
        if (--pump->left < 0) {
            pump->gaveUp = true;
            PostQuitMessage(2);
        } else {
            SetTimer(window, kPumpTimer, 1, nullptr);
        }
        return 0;
    }
    if (--pump->left < 0 || !pump->pass()) {
        pump->gaveUp = true;
        PostQuitMessage(2);
        return 0;
    }
    if (game.holdTime) {
        game.holdTime = false;
    } else if (!game.time().wakeAsAsked()) {
        game.time().idle(kIdleNs);
    }
    PostMessageW(window, kPumpMessage, 0, 0);
    return 0;
}

}  // namespace

void VirtualTime::wakeIn(std::int64_t aheadNs) {
    if (aheadNs <= 0) {
        wakeAt_.reset();
        PostMessageW(window_, message_, 0, 0);  // as soon as the loop turns
        return;
    }
    wakeAt_ = now_ + aheadNs;
}

bool VirtualTime::wakeAsAsked() {
    if (!wakeAt_) {
        return false;
    }
    now_ = std::max(now_, *wakeAt_);
    wakeAt_.reset();
    PostMessageW(window_, message_, 0, 0);
    return true;
}

BoardGame::BoardGame()
    : fonts(GetModuleHandleW(nullptr)),
      dialogs(GetModuleHandleW(nullptr), [this] { return frame ? frame->handle() : nullptr; }),
      metrics(fonts),
      storage(folder_.path()),
      composed({dialogs, random, shell, metrics, storage.storage, codePage},
               game::homePageAddress(folder_.path())) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    window.show();
    win32::Timing timing;
    timing.source = [this] { return time_->now(); };
    timing.makeAlarm = [this](HWND target, UINT message) {
        auto alarm = std::make_unique<VirtualTime>(target, message);
        time_ = alarm.get();
        return std::unique_ptr<frontend::Alarm>(std::move(alarm));
    };
    frame = std::make_unique<win32::Frame>(instance, window.host(), fonts, metrics, timing);
    frame->onEnded = [this] {
        ended = true;
        PostQuitMessage(0);
    };

    pump_ = makeMessageWindow(kPumpClass, pumpProcedure);
}

BoardGame::~BoardGame() {
    frame.reset();
    DestroyWindow(pump_);
}

bool BoardGame::play(const std::function<bool()>& pass, int maxPasses) {
    Pump pump{pass, this, maxPasses, false};
    SetWindowLongPtrW(pump_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pump));
    if (!ended) {
        if (!IsWindowVisible(frame->handle())) {
            frame->open();
        }
        PostMessageW(pump_, kPumpMessage, 0, 0);
        win32::Frame::run();
    }
    SetWindowLongPtrW(pump_, GWLP_USERDATA, 0);
    // A give-up while a dialog was open answered it (the dialogs' own rule
    // for a quit), so none is left.
    return !pump.gaveUp && ended;
}

std::optional<std::string> BoardGame::rankingBytes() {
    return storage.files.read(folder_.path() / L"RankingData.dat", 1 << 20);
}

}  // namespace window_test
