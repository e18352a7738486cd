// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/wake_timer.h"

#include <timeapi.h>

namespace win32 {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
// Turns a waitable timer into messages posted to a window. The window's thread arms and cancels
// the timer, while a second thread waits on it and posts. The two share only the handles and the
// atomic flags fired_ and queued_.
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

UniqueHandle makeTimer(DWORD flags) {
    return UniqueHandle(CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS));
}

}  // namespace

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

WakeTimer::WakeTimer(HWND window, UINT message, Resolution first)
    : window_(window),
      message_(message),
      timer_(first == Resolution::High ? makeTimer(CREATE_WAITABLE_TIMER_HIGH_RESOLUTION)
                                       : UniqueHandle()),
      quit_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    // Tells which timer was made, so it must be read before the plain one takes its place below.
    highResolution_ = timer_ != nullptr;
    if (!timer_) {
        timer_ = makeTimer(0);
        periodRaised_ = timer_ != nullptr && timeBeginPeriod(1) == TIMERR_NOERROR;
    }
    if (timer_ && quit_) {
        thread_ = std::thread([this] { run(); });
    }
}

// The thread is joined before the members go, since it waits on both handles and uses the flags.
WakeTimer::~WakeTimer() {
    if (thread_.joinable()) {
        SetEvent(quit_.get());
        thread_.join();
    }
    if (periodRaised_) {
        timeEndPeriod(1);
    }
}

void WakeTimer::wakeIn(std::int64_t aheadNs) {
    if (aheadNs <= 0) {
        cancel();
        post();
        return;
    }
    // A relative due time, negative, in units of 100 ns, rounded up so that
    // the wake-up is never early.
    LARGE_INTEGER due;
    // 150 ns becomes 2 units, 200 ns.
    due.QuadPart = -((aheadNs + 99) / 100);
    // Cleared before arming: afterwards, a very short timer could already have fired and its mark
    // would be lost.
    fired_.store(false);
    armed_ = SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

void WakeTimer::cancel() {
    if (armed_) {
        CancelWaitableTimer(timer_.get());
        armed_ = false;
    }
}

// Must be called once the message is taken, or queued_ stays set and post() sends nothing more.
void WakeTimer::woken() {
    queued_.store(false);
}

void WakeTimer::post() {
    if (!queued_.exchange(true) && !PostMessageW(window_, message_, 0, 0)) {
        queued_.store(false);  // not posted (a full queue): the next one may try again
    }
}

void WakeTimer::run() {
    // The quit event comes first because the lowest signalled index is reported, so quitting wins
    // over a timer that fired at the same moment.
    const HANDLE waitFor[] = {quit_.get(), timer_.get()};
    while (WaitForMultipleObjects(2, waitFor, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        fired_.store(true);
        post();
    }
}

}  // namespace win32
