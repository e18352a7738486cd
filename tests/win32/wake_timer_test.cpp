// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/wake_timer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "board/clock.h"
#include "support/win32/realtime_driver.h"

namespace win32 {
// How the tests name a path of the timer.
void PrintTo(WakeTimer::Resolution resolution, std::ostream* out) {
    *out << (resolution == WakeTimer::Resolution::High ? "high resolution" : "plain");
}
}  // namespace win32

// The wake timer on both of its paths: the high-resolution waitable timer,
// and the plain one with the system's period raised that Windows before 10
// 1803 gets (forced here, since the system running the tests has the other).
namespace {

using Resolution = win32::WakeTimer::Resolution;

constexpr UINT kWake = WM_APP + 7;

// A message-only window that the wake-ups are posted to.
class WakeTimerTest : public testing::TestWithParam<Resolution> {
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

std::string nameOf(const testing::TestParamInfo<Resolution>& info) {
    return info.param == Resolution::High ? "HighResolution" : "PlainWithThePeriodRaised";
}

INSTANTIATE_TEST_SUITE_P(BothTimers, WakeTimerTest,
                         testing::Values(Resolution::High, Resolution::Plain), nameOf);

TEST_P(WakeTimerTest, TakesTheTimerAskedForOrThePlainOneWhereThereIsNone) {
    win32::WakeTimer timer(window_, kWake, GetParam());
    ASSERT_TRUE(timer.ready());
    if (GetParam() == Resolution::Plain) {
        EXPECT_FALSE(timer.highResolution());
    }
    // The plain timer's granularity is the system's period: 1 ms while it runs.
    EXPECT_EQ(timer.periodRaised(), !timer.highResolution());
}

TEST_P(WakeTimerTest, PostsAWakeUpToTheWindowNoEarlierThanAsked) {
    win32::WakeTimer timer(window_, kWake, GetParam());
    ASSERT_TRUE(timer.ready());
    const std::int64_t asked = win32::performanceCounterNanoseconds();
    timer.wakeIn(2'000'000);
    ASSERT_TRUE(awaitWake(5000));
    EXPECT_GE(win32::performanceCounterNanoseconds() - asked, 2'000'000);
}

TEST_P(WakeTimerTest, WakesAtOnceWhenAskedForNoDelayAndReplacesAnEarlierWakeUp) {
    win32::WakeTimer timer(window_, kWake, GetParam());
    timer.wakeIn(60'000'000'000);  // a minute away, and replaced at once
    timer.wakeIn(0);
    EXPECT_TRUE(awaitWake(5000));
}

// One wake-up waits in the queue at a time, the timer's own included; once
// the window has taken it, the next is posted again.
TEST_P(WakeTimerTest, KeepsOneWakeUpQueuedUntilTheWindowHasTakenIt) {
    win32::WakeTimer timer(window_, kWake, GetParam());
    timer.wakeIn(0);
    timer.wakeIn(0);
    timer.wakeIn(1'000'000);
    // Until the timer has gone off, however long a loaded machine takes;
    // its thread then posts nothing, the first wake-up being still queued.
    for (int i = 0; i < 5000 && timer.waiting(); ++i) {
        Sleep(1);
    }
    ASSERT_FALSE(timer.waiting()) << "the timer never went off";
    EXPECT_TRUE(awaitWake(5000));
    EXPECT_FALSE(awaitWake(0));
    timer.woken();
    timer.wakeIn(0);
    EXPECT_TRUE(awaitWake(5000));
}

// The real-time driver on this timer runs a game timer's ticks in order,
// none before its time on the performance counter, its lead and the margin
// for running early allowed.
TEST_P(WakeTimerTest, DrivesTheGameClockWithNoTickBeforeItsTime) {
    board::Clock clock;
    board::Timer timer(clock, 16);
    win32::RealTimeDriver driver(
        window_, clock, [&](board::Clock::Ms ms) { clock.advanceTo(ms); },
        win32::performanceCounterNanoseconds, GetParam());
    ASSERT_TRUE(driver.ready());
    constexpr int kTicks = 20;
    std::vector<std::int64_t> early;  // how early each tick ran against its due time
    std::int64_t startNs = 0;
    timer.onTimer = [&] {
        const std::int64_t dueNs = startNs + clock.now() * 1'000'000;
        early.push_back(dueNs - win32::performanceCounterNanoseconds());
    };
    timer.setEnabled(true);
    startNs = win32::performanceCounterNanoseconds() - clock.now() * 1'000'000;
    driver.start();
    // Wake-ups are taken from the queue as the window's procedure would.
    const ULONGLONG end = GetTickCount64() + 20'000;
    while (static_cast<int>(early.size()) < kTicks && GetTickCount64() < end) {
        MSG msg;
        if (PeekMessageW(&msg, window_, win32::kWakeMessage, win32::kWakeMessage, PM_REMOVE)) {
            driver.wake();
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
        }
    }
    timer.setEnabled(false);
    ASSERT_EQ(early.size(), static_cast<std::size_t>(kTicks)) << "the ticks stopped coming";
    for (std::size_t i = 0; i < early.size(); ++i) {
        // The schedule takes its start a little after startNs, which only
        // makes a tick seem later.
        EXPECT_LE(early[i], win32::kRunEarlyNs) << "tick " << i;
    }
}

TEST(PerformanceCounter, TimeNeverGoesBack) {
    std::int64_t last = win32::performanceCounterNanoseconds();
    for (int i = 0; i < 10'000; ++i) {
        const std::int64_t now = win32::performanceCounterNanoseconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
