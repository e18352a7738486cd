// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/wake_timer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "win32/realtime_driver.h"

namespace {

constexpr UINT kWake = WM_APP + 7;

// A message-only window that the wake-ups are posted to.
class WakeTimerTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { DestroyWindow(window_); }

    // Waits up to `timeoutMs` for one wake-up; false when none came.
    bool awaitWake(DWORD timeoutMs) {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        for (;;) {
            MSG msg;
            if (PeekMessageW(&msg, window_, kWake, kWake, PM_REMOVE)) {
                return true;
            }
            const ULONGLONG now = GetTickCount64();
            if (now >= end) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now),
                                      QS_POSTMESSAGE);
        }
    }

    HWND window_ = nullptr;
};

TEST_F(WakeTimerTest, PostsAWakeUpToTheWindowNoEarlierThanAsked) {
    win32::WakeTimer timer(window_, kWake);
    ASSERT_TRUE(timer.ready());
    const std::int64_t asked = win32::performanceCounterNanoseconds();
    timer.wakeIn(2'000'000);
    ASSERT_TRUE(awaitWake(5000));
    EXPECT_GE(win32::performanceCounterNanoseconds() - asked, 2'000'000);
}

TEST_F(WakeTimerTest, WakesAtOnceWhenAskedForNoDelayAndReplacesAnEarlierWakeUp) {
    win32::WakeTimer timer(window_, kWake);
    timer.wakeIn(60'000'000'000);  // a minute away, and replaced at once
    timer.wakeIn(0);
    EXPECT_TRUE(awaitWake(5000));
}

// One wake-up waits in the queue at a time, the timer's own included; once
// the window has taken it, the next is posted again.
TEST_F(WakeTimerTest, KeepsOneWakeUpQueuedUntilTheWindowHasTakenIt) {
    win32::WakeTimer timer(window_, kWake);
    timer.wakeIn(0);
    timer.wakeIn(0);
    timer.wakeIn(1'000'000);
    Sleep(50);  // the timer went off meanwhile
    EXPECT_TRUE(awaitWake(0));
    EXPECT_FALSE(awaitWake(0));
    timer.woken();
    timer.wakeIn(0);
    EXPECT_TRUE(awaitWake(5000));
}

TEST_F(WakeTimerTest, PerformanceCounterTimeNeverGoesBack) {
    std::int64_t last = win32::performanceCounterNanoseconds();
    for (int i = 0; i < 10'000; ++i) {
        const std::int64_t now = win32::performanceCounterNanoseconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
