// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/realtime_driver.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace view {

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RealTimeDriver::RealTimeDriver(board::WindowHost& host, MonotonicSource source)
    : host_(host), source_(std::move(source)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { wake(); });
}

void RealTimeDriver::start() {
    // Real minus virtual time: with the source at 5,000,000,000 ns and the clock at 2000 ms the
    // offset is 3,000,000,000, so a tick due at 2010 ms falls at 5,010,000,000.
    offset_ = source_() - host_.clock().now() * kNsPerMs;
    started_ = true;
    schedule();
}

void RealTimeDriver::input(const std::function<void()>& event) {
    catchUp();
    keepAwake();
    event();
    schedule();
}

void RealTimeDriver::catchUp() {
    if (!started_) {
        return;
    }
    const std::int64_t now = source_();
    // A negative due time means no tick is awaited, so there is no lateness to measure. A stall
    // must move offset_ before virtualNow() reads it.
    if (const board::Clock::Ms due = host_.clock().nextDue(); due >= 0) {
        pauseAfterStall(now, due);
    }
    host_.advanceTo(virtualNow(now));
}

void RealTimeDriver::wake() {
    const board::Clock::Ms due = host_.clock().nextDue();
    if (!started_ || due < 0) {
        return;
    }
    const std::int64_t now = source_();
    const std::int64_t ahead = realDue(due) - now;
    if (ahead > kRunEarlyNs) {
        arm(ahead);
        return;
    }
    pauseAfterStall(now, due);
    keepAwake();
    // On an early wake, rounding down would stop short of the tick: at offset 0, due 10 and now
    // 9,600,000, virtualNow() gives 9 and the maximum lifts it to 10.
    host_.advanceTo(std::max(due, virtualNow(now)));
    schedule();
}

void RealTimeDriver::schedule() {
    const board::Clock::Ms due = host_.clock().nextDue();
    if (!started_ || due < 0) {
        timer_.stop();
        return;
    }
    arm(realDue(due) - source_());
}

void RealTimeDriver::arm(std::int64_t aheadNs) {
    if (aheadNs <= kRunEarlyNs) {
        timer_.start(0);
        return;
    }
    // The whole milliseconds left, and at least one: a wake with less than
    // half a millisecond to go runs the tick, one with more waits once more.
    const std::int64_t ms =
        std::clamp<std::int64_t>(aheadNs / kNsPerMs, 1, std::numeric_limits<int>::max());
    // With 16,700,000 ns left this waits 16 ms; the next wake finds about 700,000 left and waits 1
    // ms more.
    timer_.start(static_cast<int>(ms));
}

void RealTimeDriver::pauseAfterStall(std::int64_t now, board::Clock::Ms due) {
    const std::int64_t late = now - realDue(due);
    if (late > kStallNs) {
        // A tick 3 s late moves the offset by 3 s, so virtualNow(now) then equals due.
        offset_ += late;  // the due tick comes now; the ones after it keep their spacing
    }
}

board::Clock::Ms RealTimeDriver::virtualNow(std::int64_t now) const {
    const std::int64_t since = now - offset_;
    const std::int64_t whole = since / kNsPerMs;
    // Division truncates towards zero: -1,500,000 ns gives -1 with a negative remainder, hence -2.
    return (since % kNsPerMs < 0) ? whole - 1 : whole;  // rounded down, also before zero
}

}  // namespace view
