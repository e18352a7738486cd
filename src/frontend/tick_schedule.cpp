// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/tick_schedule.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace frontend {

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TickSchedule::TickSchedule(const board::Clock& clock, Advance advance, Alarm& alarm,
                           MonotonicSource source, std::int64_t runEarlyNs, std::int64_t maxLeadNs)
    : clock_(clock),
      advance_(std::move(advance)),
      alarm_(alarm),
      source_(std::move(source)),
      runEarlyNs_(runEarlyNs),
      maxLeadNs_(std::max<std::int64_t>(0, maxLeadNs)) {}

std::int64_t TickSchedule::lead() const {
    return std::min(maxLeadNs_, alarmLateNs_ + kLeadMarginNs);
}

void TickSchedule::start() {
    offset_ = source_() - clock_.now() * kNsPerMs;
    started_ = true;
    schedule();
}

void TickSchedule::input(const std::function<void()>& event) {
    if (held_) {
        event();  // time stands still: nothing is due before it
        return;
    }
    catchUp();
    wakeNow();
    event();
    schedule();
}

void TickSchedule::catchUp() {
    if (!started_ || held_) {
        return;
    }
    const std::int64_t now = source_();
    if (const board::Clock::Ms due = clock_.nextDue(); due >= 0) {
        pauseAfterStall(now, due);
    }
    advance_(virtualNow(now));
}

void TickSchedule::wake() {
    alarm_.woken();
    const board::Clock::Ms due = clock_.nextDue();
    if (!started_ || held_ || due < 0) {
        return;
    }
    const std::int64_t now = source_();
    learn(now);
    const std::int64_t ahead = realDue(due) - now;
    if (ahead > runEarlyNs_) {
        arm(now, ahead);
        return;
    }
    pauseAfterStall(now, due);
    wakeNow();
    advance_(std::max(due, virtualNow(now)));
    schedule();
}

void TickSchedule::hold() {
    if (held_) {
        return;
    }
    catchUp();
    held_ = true;
    heldAt_ = source_();
    schedule();
}

void TickSchedule::resume() {
    if (!held_) {
        return;
    }
    held_ = false;
    offset_ += source_() - heldAt_;
    askedAt_ = -1;
    schedule();
}

void TickSchedule::schedule() {
    const board::Clock::Ms due = clock_.nextDue();
    if (!started_ || held_ || due < 0) {
        askedAt_ = -1;
        alarm_.cancel();
        return;
    }
    const std::int64_t now = source_();
    arm(now, realDue(due) - now);
}

// The alarm for the lead before the tick; when that is too close, the rest is
// waited out by waking again at once.
void TickSchedule::arm(std::int64_t now, std::int64_t aheadNs) {
    const std::int64_t early = aheadNs - lead();
    if (aheadNs <= runEarlyNs_ || early <= runEarlyNs_) {
        wakeNow();
        return;
    }
    if (askedAt_ == now + early && alarm_.waiting()) {
        return;  // asked for already, by an earlier wake that came too soon
    }
    askedAt_ = now + early;
    alarm_.wakeIn(early);
}

void TickSchedule::wakeNow() {
    askedAt_ = -1;
    alarm_.wakeIn(0);
}

// A wake at or after the time the alarm was asked for is taken as the alarm's
// (an immediate wake-up that came before it is not); its lateness moves the
// learnt one, up quickly and down slowly, each sample no more than the
// greatest lead, so that one stall does not keep the lead long.
void TickSchedule::learn(std::int64_t now) {
    if (maxLeadNs_ == 0 || askedAt_ < 0 || now < askedAt_) {
        return;
    }
    const std::int64_t late = std::min(now - askedAt_, maxLeadNs_);
    askedAt_ = -1;
    if (late > alarmLateNs_) {
        alarmLateNs_ += (late - alarmLateNs_ + 3) / 4;
    } else {
        alarmLateNs_ -= (alarmLateNs_ - late) / 16;
    }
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
    return (since % kNsPerMs < 0) ? whole - 1 : whole;  // rounded down, also before zero
}

}  // namespace frontend
