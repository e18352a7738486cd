// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/realtime_driver.h"

#include <utility>

namespace win32 {

// Reads the performance counter as nanoseconds and joins a wake-up timer to the tick schedule that
// arms it; at 10 MHz, for example, 25,000,001 counts become 2 s plus 500,000,100 ns.
std::int64_t performanceCounterNanoseconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // In two parts, so that the product cannot overflow.
    const std::int64_t whole = counter.QuadPart / frequency.QuadPart;
    const std::int64_t rest = counter.QuadPart % frequency.QuadPart;
    return whole * 1'000'000'000 + rest * 1'000'000'000 / frequency.QuadPart;
}

// The timer is declared before the schedule, so it is already built when the schedule receives it
// and is destroyed after it.
RealTimeDriver::RealTimeDriver(HWND window, const board::Clock& clock,
                               frontend::TickSchedule::Advance advance,
                               frontend::MonotonicSource source, WakeTimer::Resolution timer)
    : timer_(window, kWakeMessage, timer),
      schedule_(clock, std::move(advance), timer_, std::move(source), kRunEarlyNs, kMaxLeadNs) {}

}  // namespace win32
