// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "frontend/tick_schedule.h"
#include "win32/handles.h"

namespace win32 {

// QueryPerformanceCounter in nanoseconds: the game's monotonic time.
std::int64_t performanceCounterNanoseconds();

// The message that wakes the game window to run its due ticks.
inline constexpr UINT kWakeMessage = WM_APP + 1;
// A timer never fires early; a wake-up this close to a tick runs it.
inline constexpr std::int64_t kRunEarlyNs = 50'000;
// The most a wake-up is asked for early, the rest waited out on the window's
// thread: a waitable timer may fire late, and the schedule learns by how much.
inline constexpr std::int64_t kMaxLeadNs = 2'000'000;

// A high-resolution waitable timer and a thread that waits on it and does
// nothing but post a wake-up message to the window, so that every game
// handler still runs on the window's thread, also inside the nested loop
// that runs while a dialog is open (which dispatches posted messages). Where Windows has no
// high-resolution timer (before Windows 10 1803), a plain one with the
// system's timer period raised to 1 ms. At most one wake-up waits in the
// window's queue at a time: one wakes the window as well as several, and
// under Wine each posted message is a round trip through its server.
class WakeTimer : public frontend::Alarm {
  public:
    // The timer to try first. Plain: the one Windows before 10 1803 gives,
    // also where the high-resolution one is there (for tests of that path).
    enum class Resolution { High, Plain };

    WakeTimer(HWND window, UINT message, Resolution first = Resolution::High);
    ~WakeTimer() override;
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    // Both from the window's thread.
    void wakeIn(std::int64_t aheadNs) override;
    void cancel() override;
    bool waiting() const override { return armed_ && !fired_.load(); }
    void woken() override;

    // False when the timer could not be made: no wake-ups will come.
    bool ready() const { return timer_ != nullptr && thread_.joinable(); }
    bool highResolution() const { return highResolution_; }
    // The plain timer's: the system's timer period raised to 1 ms while it lives.
    bool periodRaised() const { return periodRaised_; }

  private:
    void run();
    void post();

    HWND window_;
    UINT message_;
    UniqueHandle timer_;
    UniqueHandle quit_;
    bool highResolution_ = false;
    bool periodRaised_ = false;
    bool armed_ = false;               // on the window's thread
    std::atomic<bool> fired_{false};   // the timer armed last went off
    std::atomic<bool> queued_{false};  // a wake-up is in the window's queue
    std::thread thread_;
};

}  // namespace win32
