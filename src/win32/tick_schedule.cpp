// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/tick_schedule.h"

#include <algorithm>
#include <utility>

namespace win32 {

// Ties the virtual clock to a real time source and keeps the alarm set for the next due tick. The
// shared state is offset_, the source reading at which virtual time is zero. start() sets it, and
// before that no ticks are run. After that input() and wake() advance the clock and arm the alarm
// again, while a long stall moves offset_ instead of running the missed time.
TickSchedule::TickSchedule(const board::Clock& clock, Advance advance, Alarm& alarm,
                           MonotonicSource source, std::int64_t runEarlyNs)
    : clock_(clock),
      advance_(std::move(advance)),
      alarm_(alarm),
      source_(std::move(source)),
      runEarlyNs_(runEarlyNs) {}

void TickSchedule::start() {
    offset_ = source_() - clock_.now() * kNsPerMs;
    started_ = true;
    schedule();
}

void TickSchedule::input(const std::function<void()>& event) {
    catchUp();
    // Asked for before the event, because schedule() is reached only once the event returns; one
    // that runs its own message loop gets its ticks through this wake-up.
    alarm_.wakeIn(0);
    event();
    schedule();
}

void TickSchedule::catchUp() {
    if (!started_) {
        return;
    }
    const std::int64_t now = source_();
    if (const board::Clock::Ms due = clock_.nextDue(); due >= 0) {
        pauseAfterStall(now, due);
    }
    advance_(virtualNow(now));
}

void TickSchedule::wake() {
    const board::Clock::Ms due = clock_.nextDue();
    if (!started_ || due < 0) {
        return;
    }
    const std::int64_t now = source_();
    const std::int64_t ahead = realDue(due) - now;
    if (ahead > runEarlyNs_) {
        arm(ahead);
        return;
    }
    pauseAfterStall(now, due);
    alarm_.wakeIn(0);
    // A wake-up slightly early would round down to the millisecond before: 30,000 ns ahead of tick
    // 20 reads as 19, so the due time is the least used.
    advance_(std::max(due, virtualNow(now)));
    schedule();
}

void TickSchedule::schedule() {
    const board::Clock::Ms due = clock_.nextDue();
    if (!started_ || due < 0) {
        alarm_.cancel();
        return;
    }
    arm(realDue(due) - source_());
}

void TickSchedule::arm(std::int64_t aheadNs) {
    alarm_.wakeIn(aheadNs <= runEarlyNs_ ? 0 : aheadNs);
}

void TickSchedule::pauseAfterStall(std::int64_t now, board::Clock::Ms due) {
    const std::int64_t late = now - realDue(due);
    if (late > kStallNs) {
        offset_ += late;  // the due tick comes now; the ones after it keep their spacing
    }
}

board::Clock::Ms TickSchedule::virtualNow(std::int64_t now) const {
    const std::int64_t since = now - offset_;
    const std::int64_t whole = since / kNsPerMs;
    // Division truncates towards zero, so -1.5 ms gives -1 with a negative remainder, and becomes
    // -2.
    return (since % kNsPerMs < 0) ? whole - 1 : whole;  // rounded down, also before zero
}

}  // namespace win32
