// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/event_wait.h"

#include <windows.h>

#include <cmath>
#include <cstdint>

#include "win32/wake_timer.h"

namespace win32 {

double Win32Waiting::letEventsRun(double ms) {
    const std::int64_t start = performanceCounterNanoseconds();
    const std::int64_t until = start + static_cast<std::int64_t>(ms * 1e6);
    bool quitting = false;
    WPARAM quitCode = 0;
    for (;;) {
        MSG message;
        while (!quitting && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitting = true;
                quitCode = message.wParam;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const std::int64_t left = until - performanceCounterNanoseconds();
        if (left <= 0) {
            break;
        }
        const auto leftMs = static_cast<DWORD>(std::ceil(static_cast<double>(left) / 1e6));
        if (quitting) {
            // Nothing more is handled once the program is ending; the rest of
            // the while is waited out (the quit would wake a wait for messages
            // at once).
            Sleep(leftMs);
            break;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, leftMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    if (quitting) {
        PostQuitMessage(static_cast<int>(quitCode));
    }
    return static_cast<double>(performanceCounterNanoseconds() - start) / 1e6;
}

double Win32Waiting::nowMs() {
    return static_cast<double>(performanceCounterNanoseconds()) / 1e6;
}

}  // namespace win32
