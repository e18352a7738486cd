// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

#include "board/window_host.h"

namespace view {

// Monotonic nanoseconds that never go back (the driver's sense of real time).
using MonotonicSource = std::function<std::int64_t()>;
// The machine's monotonic clock (the one Qt's timers run on).
std::int64_t steadyNanoseconds();

// Drives the window's virtual clock from real time. One precise single-shot
// QTimer is armed for the clock's next due tick; when it wakes, the clock is
// advanced (through the host, so closing rules apply) to the monotonic time.
// - No drift: virtual time is real time minus a fixed offset, and each tick
//   is due at its own virtual time, never "interval after the last wake".
// - QTimer counts whole milliseconds, so it is armed for the whole
//   milliseconds left; the fraction is finished on the next wake: a tick less
//   than half a millisecond away runs at once, a later one gets one more
//   millisecond. Ticks come within about half a millisecond of their time,
//   with at most two wakes per tick and no busy waiting.
// - After a stall (the machine slept: a tick more than a second late) the
//   missed ticks are not replayed in a burst; the excess counts as a pause.
// - A handler may open a modal dialog, whose nested event loop keeps the
//   driver's timer running, so game timers tick on while it is open.
class RealTimeDriver {
  public:
    static constexpr std::int64_t kStallNs = 1'000'000'000;
    static constexpr std::int64_t kRunEarlyNs = 500'000;

    explicit RealTimeDriver(board::WindowHost& host, MonotonicSource source = steadyNanoseconds);
    RealTimeDriver(const RealTimeDriver&) = delete;
    RealTimeDriver& operator=(const RealTimeDriver&) = delete;

    // Virtual time goes on from the clock's present time, starting now.
    void start();
    // Runs an outside event (a click, typing): the clock first catches up
    // with real time, so ticks due before it come first and timers it starts
    // count from now; afterwards the timer is armed for what it enabled.
    void input(const std::function<void()>& event);
    // The clock catches up with real time.
    void catchUp();
    // The timer's wake-up; public so that a test can stand in for the timer.
    void wake();

    // Milliseconds the timer is armed for, or -1 while no tick is awaited.
    int armedMs() const { return timer_.isActive() ? timer_.interval() : -1; }
    // Nanoseconds real time is ahead of virtual time.
    std::int64_t offset() const { return offset_; }

  private:
    void schedule();
    void arm(std::int64_t aheadNs);
    void pauseAfterStall(std::int64_t now, board::Clock::Ms due);
    // Keeps the driver going inside a nested event loop that a handler may
    // open; replaced by the real arming once the handlers have returned.
    void keepAwake() { timer_.start(0); }
    std::int64_t realDue(board::Clock::Ms due) const { return offset_ + due * kNsPerMs; }
    board::Clock::Ms virtualNow(std::int64_t now) const;

    static constexpr std::int64_t kNsPerMs = 1'000'000;

    board::WindowHost& host_;
    MonotonicSource source_;
    QTimer timer_;
    std::int64_t offset_ = 0;
    bool started_ = false;
};

}  // namespace view
