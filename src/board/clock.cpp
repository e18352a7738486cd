// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/clock.h"

#include <algorithm>

namespace board {

// Runs timers on virtual time: each round of an advance scans the armed timers for the earliest
// tick due, moves the clock to it, schedules that timer's next tick and runs its handler. Because
// the scan starts afresh each round, a handler may start, stop or retime timers or advance the
// clock itself. Timers enter and leave the armed list on their own, so the clock must outlive
// them.
void Clock::advanceTo(Ms target) {
    while (Timer* timer = earliestDue(target)) {
        const Ms due = timer->due_;
        now_ = std::max(now_, due);
        // Schedule the following tick before the handler runs, so that the
        // handler may disable, re-enable or re-time its own timer.
        timer->due_ = due + timer->interval_;
        ++ticksFired_;
        if (onTick) {
            onTick(*timer, due);
        }
        // A window closed by the handler is destroyed only after the outermost
        // event returns, so the timer outlives its own handler.
        if (timer->onTimer) {
            timer->onTimer();
        }
    }
    // A handler may have advanced further: with a target of 250 and a nested advance to 400, the
    // clock stays at 400.
    now_ = std::max(now_, target);
}

Clock::Ms Clock::nextDue() const {
    Ms best = -1;
    for (const Timer* t : armed_) {
        if (best < 0 || t->due_ < best) {
            best = t->due_;
        }
    }
    return best;
}

// The start number settles what priority leaves equal, so the result does not depend on the order
// of the list.
Timer* Clock::earliestDue(Ms target) const {
    Timer* best = nullptr;
    for (Timer* t : armed_) {
        if (t->due_ > target) {
            continue;
        }
        if (best == nullptr || t->due_ < best->due_ ||
            (t->due_ == best->due_ &&
             (t->tiePriority_ < best->tiePriority_ ||
              (t->tiePriority_ == best->tiePriority_ && t->startSeq_ < best->startSeq_)))) {
            best = t;
        }
    }
    return best;
}

void Clock::arm(Timer* timer) {
    armed_.push_back(timer);
}

void Clock::disarm(Timer* timer) {
    std::erase(armed_, timer);
}

Timer::Timer(Clock& clock, int interval) : clock_(clock), interval_(std::max(interval, 0)) {}

Timer::Timer(Clock& clock, const TimerProps& props)
    : clock_(clock), name_(props.name), interval_(std::max(props.interval, 0)) {}

Timer::~Timer() {
    retire();
}

// Enabled at 0 with interval 100 and set to 50 at time 60, a timer is next due at 110, not 100.
void Timer::setInterval(int interval) {
    interval_ = std::max(interval, 0);
    if (enabled_) {
        startCount();
    }
    updateArming();
}

void Timer::setEnabled(bool enabled) {
    if (retired_ || enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        startCount();
    }
    updateArming();
}

// Also run by the destructor, so the clock keeps no pointer to a destroyed timer; a second call
// changes nothing.
void Timer::retire() {
    enabled_ = false;
    retired_ = true;
    updateArming();
}

// The flag mirrors membership, so a timer is listed at most once. Interval 0 must stay out: its
// due time would never move on and an advance would not end.
void Timer::updateArming() {
    if (armed() != inArmedList_) {
        inArmedList_ = armed();
        if (inArmedList_) {
            clock_.arm(this);
        } else {
            clock_.disarm(this);
        }
    }
}

void Timer::startCount() {
    due_ = clock_.now() + interval_;
    startSeq_ = clock_.nextStartSeq();
}

}  // namespace board
