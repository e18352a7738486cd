// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/realtime_driver.h"

#include <algorithm>
#include <limits>

namespace qt {

RealTimeDriver::RealTimeDriver(board::FormHost& host, frontend::MonotonicSource source)
    : schedule_(
          host.clock(), [&host](board::Clock::Ms ms) { host.advanceTo(ms); }, *this,
          std::move(source), kRunEarlyNs) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { wake(); });
}

void RealTimeDriver::wakeIn(std::int64_t aheadNs) {
    if (aheadNs <= 0) {
        timer_.start(0);
        return;
    }
    // The whole milliseconds left, and at least one: a wake with less than
    // half a millisecond to go runs the tick, one with more waits once more.
    constexpr std::int64_t kNsPerMs = 1'000'000;
    timer_.start(static_cast<int>(
        std::clamp<std::int64_t>(aheadNs / kNsPerMs, 1, std::numeric_limits<int>::max())));
}

}  // namespace qt
