// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "board/clock.h"
#include "frontend/tick_schedule.h"
#include "win32/wake_timer.h"

namespace win32 {

// A window's virtual clock driven from real time as the game window drives
// its own: the schedule decides, a waitable timer wakes the window through
// kWakeMessage, and the test's window procedure hands that message to wake().
class RealTimeDriver {
  public:
    static constexpr UINT kWakeMessage = win32::kWakeMessage;

    RealTimeDriver(HWND window, const board::Clock& clock, frontend::TickSchedule::Advance advance,
                   frontend::MonotonicSource source = performanceCounterNanoseconds,
                   WakeTimer::Resolution timer = WakeTimer::Resolution::High)
        : timer_(window, kWakeMessage, timer),
          schedule_(clock, std::move(advance), timer_, std::move(source), kRunEarlyNs, kMaxLeadNs) {
    }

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
