// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace board {

class Timer;

// A timer as the window's layout describes it: its name and its interval in ms.
struct TimerProps {
    std::string_view name;
    int interval = 0;
};

// Virtual milliseconds on which every timer of the game is scheduled. The
// real-time driver advances it to the monotonic time; tests advance it at will.
// Advancing is re-entrant: a handler that opens a modal dialog may advance the
// clock again from inside its own tick, and the outer advance carries on.
class Clock {
  public:
    using Ms = std::int64_t;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    Ms now() const { return now_; }

    // Fires every tick due up to and including `target`, in time order, and
    // leaves the clock at `target` (it never goes backwards).
    void advanceTo(Ms target);
    void advanceBy(Ms delta) { advanceTo(now_ + delta); }

    // The time of the earliest due tick, or -1 when no timer is running.
    Ms nextDue() const;

    // How many timer events have been handled since the clock was made.
    std::uint64_t ticksFired() const { return ticksFired_; }

    // Called for every tick just before its handler runs (benchmarks record
    // lateness through it; the game does not use it).
    std::function<void(const Timer&, Ms due)> onTick;

  private:
    friend class Timer;
    void arm(Timer* timer);
    void disarm(Timer* timer);
    Timer* earliestDue(Ms target) const;
    std::uint64_t nextStartSeq() { return ++startSeq_; }

    Ms now_ = 0;
    std::uint64_t startSeq_ = 0;
    std::uint64_t ticksFired_ = 0;
    // The timers whose ticks will come: enabled, with an interval, not retired.
    // A game has about a dozen at a time, so a scan beats a heap.
    std::vector<Timer*> armed_;
};

// A game timer: while enabled, its Timer event comes every Interval ms.
// - Enabling a disabled timer starts its count at the clock's now; enabling
//   an enabled one changes nothing.
// - Interval 0 never fires.
// - Disabling stops it, also inside its own event.
// - The k-th tick is due at start + k * Interval, without drift.
// - Setting Interval while disabled counts at the next enabling; setting it
//   while enabled starts the count afresh with the new interval.
// Ticks due at the same moment come lowest tiePriority first, then in the
// order the timers' counts were started.
class Timer {
  public:
    Timer(Clock& clock, int interval);
    Timer(Clock& clock, const TimerProps& props);  // named, for messages
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::string_view name() const { return name_; }
    int interval() const { return interval_; }
    void setInterval(int interval);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Stops the timer for good: it can never be enabled again (used when its
    // window closes, before the controls are destroyed).
    void retire();

    // When the next tick is due, or -1 when none will come.
    Clock::Ms due() const { return armed() ? due_ : -1; }

    int tiePriority() const { return tiePriority_; }
    void setTiePriority(int priority) { tiePriority_ = priority; }

    std::function<void()> onTimer;

  private:
    friend class Clock;
    bool armed() const { return enabled_ && interval_ > 0 && !retired_; }
    void startCount();
    void updateArming();

    Clock& clock_;
    std::string_view name_;
    int interval_;
    bool enabled_ = false;
    bool retired_ = false;
    int tiePriority_ = 0;
    Clock::Ms due_ = 0;
    std::uint64_t startSeq_ = 0;
    bool inArmedList_ = false;
};

}  // namespace board
