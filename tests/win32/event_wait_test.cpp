// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/event_wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "win32/wake_timer.h"

// Waiting with the window's messages running, as a save does while another
// copy of the game holds the ranking's lock.
namespace {

constexpr UINT kWake = WM_APP + 9;
constexpr UINT kOther = WM_APP + 10;

// A message-only window that counts what it is sent and, given a wake
// timer, asks it again for a wake-up at each one, as the game's window does
// while its timers run.
class Counter {
  public:
    Counter() {
        WNDCLASSW type{};
        type.lpfnWndProc = procedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = kClass;
        RegisterClassW(&type);
        window_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Counter() { DestroyWindow(window_); }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    HWND handle() const { return window_; }
    int wakes = 0;
    int others = 0;
    win32::WakeTimer* timer = nullptr;

  private:
    static constexpr const wchar_t* kClass = L"KelvoraEventWaitTest";

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<Counter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == kWake) {
            ++self->wakes;
            if (self->timer != nullptr) {
                self->timer->woken();
                self->timer->wakeIn(2'000'000);
            }
            return 0;
        }
        if (self != nullptr && message == kOther) {
            ++self->others;
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }

    HWND window_ = nullptr;
};

TEST(Win32Waiting, RunsTheWakeTimersMessagesWhileItWaitsAndTakesTheWholeWhile) {
    Counter counter;
    ASSERT_NE(counter.handle(), nullptr);
    win32::WakeTimer timer(counter.handle(), kWake);
    ASSERT_TRUE(timer.ready());
    counter.timer = &timer;
    timer.wakeIn(2'000'000);
    win32::Win32Waiting waiting;
    const double waited = waiting.letEventsRun(100);
    // Woken every 2 ms for 100 ms: many wake-ups, even on a loaded machine.
    EXPECT_GE(counter.wakes, 3);
    EXPECT_GE(waited, 100);
    timer.cancel();
}

TEST(Win32Waiting, RunsWhatIsWaitingAlreadyEvenForNoTime) {
    Counter counter;
    PostMessageW(counter.handle(), kOther, 0, 0);
    PostMessageW(counter.handle(), kOther, 0, 0);
    win32::Win32Waiting waiting;
    EXPECT_GE(waiting.letEventsRun(0), 0);
    EXPECT_EQ(counter.others, 2);
}

// A quit posted while a save waited still ends the program's own loop: it is
// there again, with its code, once the wait is over.
TEST(Win32Waiting, AQuitSeenWhileWaitingIsPostedAgain) {
    Counter counter;
    PostMessageW(counter.handle(), kOther, 0, 0);
    PostQuitMessage(7);
    win32::Win32Waiting waiting;
    EXPECT_GE(waiting.letEventsRun(5), 5);
    EXPECT_EQ(counter.others, 1);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
    // Once only.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
