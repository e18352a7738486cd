// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

#include "board/form_host.h"
#include "frontend/tick_schedule.h"

namespace qt {

// Drives the window's virtual clock from real time: the front ends' tick
// schedule, woken by one precise single-shot QTimer. QTimer counts whole
// milliseconds, so it is armed for the whole milliseconds left; the fraction
// is finished on the next wake: a tick less than half a millisecond away
// runs at once, a later one gets one more millisecond. Ticks come within
// about half a millisecond of their time, with at most two wakes per tick and
// no busy waiting. A handler may open a modal dialog, whose nested event loop
// keeps the timer running, so game timers tick on while it is open.
class RealTimeDriver : private frontend::Alarm {
  public:
    static constexpr std::int64_t kRunEarlyNs = 500'000;

    explicit RealTimeDriver(board::FormHost& host,
                            frontend::MonotonicSource source = frontend::steadyNanoseconds);
    RealTimeDriver(const RealTimeDriver&) = delete;
    RealTimeDriver& operator=(const RealTimeDriver&) = delete;

    // Virtual time goes on from the clock's present time, starting now.
    void start() { schedule_.start(); }
    // Runs an outside event (a click, typing): the clock first catches up
    // with real time, so ticks due before it come first and timers it starts
    // count from now; afterwards the timer is armed for what it enabled.
    void input(const std::function<void()>& event) { schedule_.input(event); }
    // The clock catches up with real time.
    void catchUp() { schedule_.catchUp(); }
    // The timer's wake-up; public so that a test can stand in for the timer
    // (a single-shot timer that went off is no longer armed).
    void wake() {
        timer_.stop();
        schedule_.wake();
    }

    // Milliseconds the timer is armed for, or -1 while no tick is awaited.
    int armedMs() const { return timer_.isActive() ? timer_.interval() : -1; }
    // Nanoseconds real time is ahead of virtual time.
    std::int64_t offset() const { return schedule_.offset(); }

  private:
    void wakeIn(std::int64_t aheadNs) override;
    void cancel() override { timer_.stop(); }
    bool waiting() const override { return timer_.isActive(); }
    void woken() override {}

    QTimer timer_;
    frontend::TickSchedule schedule_;
};

}  // namespace qt
