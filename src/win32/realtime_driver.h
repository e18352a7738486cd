// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "frontend/tick_schedule.h"
#include "win32/wake_timer.h"

namespace win32 {

// QueryPerformanceCounter in nanoseconds.
std::int64_t performanceCounterNanoseconds();

// Drives the window's virtual clock from real time on Windows: the schedule
// decides, a high-resolution waitable timer wakes the window through
// kWakeMessage, and the window procedure hands that message to wake().
class RealTimeDriver {
  public:
    static constexpr UINT kWakeMessage = WM_APP + 1;
    // A timer never fires early; a wake-up this close to a tick runs it.
    static constexpr std::int64_t kRunEarlyNs = 50'000;
    // The most a wake-up is asked for early, the rest waited out on the
    // window's thread: a waitable timer may fire late (under Wine about
    // 1.1 ms after the time asked), and the schedule learns by how much.
    static constexpr std::int64_t kMaxLeadNs = 2'000'000;

    RealTimeDriver(HWND window, const board::Clock& clock, frontend::TickSchedule::Advance advance,
                   frontend::MonotonicSource source = performanceCounterNanoseconds,
                   WakeTimer::Resolution timer = WakeTimer::Resolution::High);

    void start() { schedule_.start(); }
    void input(const std::function<void()>& event) { schedule_.input(event); }
    void catchUp() { schedule_.catchUp(); }
    // For kWakeMessage.
    void wake() { schedule_.wake(); }

    bool ready() const { return timer_.ready(); }
    bool highResolution() const { return timer_.highResolution(); }

  private:
    WakeTimer timer_;
    frontend::TickSchedule schedule_;
};

}  // namespace win32
