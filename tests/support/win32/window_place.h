// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// Where the real window stands on its monitor, as the window's tests check it.
namespace window_test {

// The work area of the monitor a window is on: the screen less the task bar.
inline RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// Whether a window's frame stands in the middle of its monitor's work area,
// to a pixel either way.
inline ::testing::AssertionResult centredInItsWorkArea(HWND window, const RECT& frame) {
    const RECT work = workAreaOf(window);
    const LONG across = (frame.left - work.left) - (work.right - frame.right);
    const LONG down = (frame.top - work.top) - (work.bottom - frame.bottom);
    if (across >= -1 && across <= 1 && down >= -1 && down <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the margins differ by " << across << " across and " << down << " down";
}

}  // namespace window_test
