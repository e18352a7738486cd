// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/frame/dpi.h"

namespace win32 {
namespace {

// Looks up a user32 export by name, giving null where this Windows lacks it, so each caller needs
// a fallback. The cast checks nothing: Function must match the export's exact signature and
// calling convention.
template <typename Function>
Function user32Function(const char* name) {
    // user32 is loaded in every GUI process; its functions live as long as it.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

}  // namespace

UINT dpiOfWindow(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up on the first call only; a null result is kept too.
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(window); dpi > 0) {
            return dpi;
        }
    }
    // Reached when the call is missing or gives 0, as for an invalid window: the screen's DPI
    // stands in.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

SIZE frameSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client.cx, client.cy};
    // On this fallback the dpi argument has no effect.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, dpi)) {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    // The adjustment moves left and top below zero: edges -3 and 927 give a width of 930.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT centredOn(HWND window, SIZE frame) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Work areas need not start at 0: from 1920 to 3840, a frame 930 wide goes to 1920 + 990 / 2 =
    // 2415.
    return {work.left + (work.right - work.left - frame.cx) / 2,
            work.top + (work.bottom - work.top - frame.cy) / 2};
}

}  // namespace win32
