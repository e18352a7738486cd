// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "board/form_host.h"
#include "frontend/tick_schedule.h"
#include "web/page_events.h"
#include "web/page_time.h"

namespace web {

// The game's one loop in the page. A browser gives a page no loop of its
// own to nest, and the game's dialogs are calls that return only once
// answered, with the game's timers ticking on meanwhile. So the game runs
// as one loop that waits on the browser (the module is built so that a wait
// gives the browser its turn and comes back to where it was): it takes the
// page's events, runs the ticks due on the front ends' tick schedule, has
// the board painted, and waits for the next event or tick. A dialog runs
// the same loop until it is answered, so everything goes on behind it, and
// the page's code never enters the game while the game waits.
class PageLoop : private frontend::Alarm {
  public:
    // Wakes up to this much before a tick's time run it at once: the
    // browser's clock tells a tenth of a millisecond.
    static constexpr std::int64_t kRunEarlyNs = 200'000;

    struct Handlers {
        // An event of the page, other than one the loop takes itself.
        std::function<void(PageEvent& event)> event;
        // Before each wait: paint what changed; true when it has more to do
        // (drawing ahead), which it does after the browser's next turn.
        std::function<bool()> idle;
    };

    PageLoop(board::FormHost& host, PageTime& time);
    PageLoop(const PageLoop&) = delete;
    PageLoop& operator=(const PageLoop&) = delete;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // Virtual time goes on from the clock's present time, starting now.
    void start() { schedule_.start(); }
    // Runs the page until `done` says so or the game has ended.
    void runUntil(const std::function<bool()>& done);
    // Runs an outside event (a click, typing) on the tick schedule.
    void input(const std::function<void()>& event) { schedule_.input(event); }
    // The game has ended: every run of the loop returns.
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    PageTime& time() { return time_; }
    // Nanoseconds the page's clock is ahead of virtual time.
    std::int64_t offset() const { return schedule_.offset(); }

  private:
    void wakeIn(std::int64_t aheadNs) override;
    void cancel() override { due_.reset(); }
    bool waiting() const override { return due_.has_value(); }
    void woken() override {}

    void take(PageEvent& event);

    PageTime& time_;
    Handlers handlers_;
    std::optional<std::int64_t> due_;  // when the schedule wants to wake
    frontend::TickSchedule schedule_;
    bool ended_ = false;
};

}  // namespace web
