// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_loop.h"

namespace web {

// Runs page events and timer ticks as one sequence: a queued event goes first, then a due tick,
// and only then painting and a wait. due_ joins the loop to the schedule, which sets and clears it
// through the Alarm calls.
PageLoop::PageLoop(board::FormHost& host, PageTime& time)
    : time_(time),
      schedule_(
          host.clock(), [&host](board::Clock::Ms ms) { host.advanceTo(ms); }, *this,
          [&time] { return time.now(); }, kRunEarlyNs) {}

void PageLoop::wakeIn(std::int64_t aheadNs) {
    due_ = time_.now() + aheadNs;
}

void PageLoop::take(PageEvent& event) {
    switch (event.kind) {
        case PageEventKind::Hidden:
            schedule_.hold();
            break;
        case PageEventKind::Shown:
            schedule_.resume();
            break;
        default:
            if (handlers_.event) {
                handlers_.event(event);
            }
            break;
    }
}

void PageLoop::runUntil(const std::function<bool()>& done) {
    // Checked again after each single event or tick, so a finished dialog leaves later events to
    // the outer run.
    while (!ended_ && !done()) {
        if (std::optional<PageEvent> event = takePageEvent()) {
            take(*event);
            continue;
        }
        if (due_ && time_.now() >= *due_) {
            // Cleared before wake(), so that an alarm set during it is kept.
            due_.reset();
            schedule_.wake();
            continue;
        }
        const bool more = handlers_.idle && handlers_.idle();
        const std::int64_t now = time_.now();
        if (due_ && now >= *due_) {
            continue;  // painting took until the next tick
        }
        // With more to draw, a deadline of now gives the browser just one turn.
        time_.wait(more && (!due_ || *due_ > now) ? std::optional(now) : due_);
    }
}

}  // namespace web
