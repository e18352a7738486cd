// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include "board/clock.h"

// The part of a real-time driver that needs no platform: when to wake up next
// and how far to advance the game's clock on waking. Only the C++ standard
// library and the game's clock, so that a test can run it on a fake clock; a
// front end supplies "now" and "wake me at T".
namespace frontend {

// Monotonic nanoseconds that never go back.
using MonotonicSource = std::function<std::int64_t()>;
// The machine's monotonic clock.
std::int64_t steadyNanoseconds();

// The platform's wake-up call, set by the schedule.
class Alarm {
  public:
    virtual ~Alarm() = default;
    // Wake up once, `aheadNs` from now (0: as soon as the event loop turns),
    // replacing any earlier wake-up.
    virtual void wakeIn(std::int64_t aheadNs) = 0;
    // No wake-up is needed.
    virtual void cancel() = 0;
    // Whether the timed wake-up last asked for is still to come (a
    // single-shot timer that went off no longer is).
    virtual bool waiting() const = 0;
    // The window has taken a wake-up from its queue and is handling it
    // (an alarm that keeps one wake-up queued at a time posts again only
    // after this; one that wraps another must pass it on).
    virtual void woken() = 0;
};

// Drives the window's virtual clock from real time.
// - No drift: virtual time is real time minus a fixed offset, and each tick
//   is due at its own virtual time, never "interval after the last wake".
// - A wake more than `runEarlyNs` before the next tick waits again; a later
//   one runs every tick due by then.
// - After a stall (the machine slept: a tick more than a second late) the
//   missed ticks are not replayed in a burst; the excess counts as a pause.
// - Before it runs any handler it asks for an immediate wake-up, so that a
//   handler that opens a modal dialog, whose own loop delivers our wake-ups,
//   has game timers ticking on behind it; after the handlers return, the
//   real wake-up time replaces it.
// - With a lead (`maxLeadNs` > 0), for a platform whose timer fires late: the
//   schedule learns how late the alarm goes off, asks for each wake-up that
//   much (plus a small margin, at most `maxLeadNs`) early, and waits out the
//   rest with immediate wake-ups, which the event loop delivers in turn with
//   everything else. Where the alarm is punctual the lead is only the margin.
class TickSchedule {
  public:
    using Advance = std::function<void(board::Clock::Ms)>;
    static constexpr std::int64_t kStallNs = 1'000'000'000;
    // Added to the alarm's learnt lateness: the rest of its jitter.
    static constexpr std::int64_t kLeadMarginNs = 250'000;

    // `advance` moves the clock forward (through the window, so that its
    // closing rules apply); `clock` tells what is due.
    TickSchedule(const board::Clock& clock, Advance advance, Alarm& alarm, MonotonicSource source,
                 std::int64_t runEarlyNs, std::int64_t maxLeadNs = 0);

    // Virtual time goes on from the clock's present time, starting now.
    void start();
    // Runs an outside event (a click, typing): the clock first catches up
    // with real time, so ticks due before it come first and timers it starts
    // count from now; afterwards the alarm is set for what it enabled.
    void input(const std::function<void()>& event);
    // The clock catches up with real time.
    void catchUp();
    // The alarm went off.
    void wake();
    // The game is out of sight (a browser's hidden tab, whose timers the
    // browser slows to one a second or less): the ticks due by now run, then
    // virtual time stands still and no wake-up is asked for.
    void hold();
    // Back in sight: virtual time goes on from where it stood, as if the
    // time held had not passed, with no burst of missed ticks.
    void resume();
    bool held() const { return held_; }

    // Nanoseconds real time is ahead of virtual time.
    std::int64_t offset() const { return offset_; }
    // How early the alarm is asked for a wake-up, as learnt so far.
    std::int64_t lead() const;

  private:
    static constexpr std::int64_t kNsPerMs = 1'000'000;

    void schedule();
    void arm(std::int64_t now, std::int64_t aheadNs);
    void wakeNow();
    void learn(std::int64_t now);
    void pauseAfterStall(std::int64_t now, board::Clock::Ms due);
    std::int64_t realDue(board::Clock::Ms due) const { return offset_ + due * kNsPerMs; }
    board::Clock::Ms virtualNow(std::int64_t now) const;

    const board::Clock& clock_;
    Advance advance_;
    Alarm& alarm_;
    MonotonicSource source_;
    std::int64_t runEarlyNs_;
    std::int64_t maxLeadNs_;
    std::int64_t alarmLateNs_ = 0;  // how late the alarm goes off, smoothed
    std::int64_t askedAt_ = -1;     // when the alarm should go off; -1: not set
    std::int64_t offset_ = 0;
    std::int64_t heldAt_ = 0;
    bool started_ = false;
    bool held_ = false;
};

}  // namespace frontend
