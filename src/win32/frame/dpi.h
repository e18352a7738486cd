// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// The monitor's scale as Windows tells a per-monitor aware program, and the
// size of a window whose client area has a given size at a given DPI. The
// newer calls (Windows 10 1607 and later) are looked up at run time, so the
// program still starts where they are missing and then keeps to the
// system's DPI.
// The messages of a scale change, named where older headers lack them.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace win32 {

inline constexpr UINT kDefaultDpi = 96;

// The DPI of the monitor the window is on.
UINT dpiOfWindow(HWND window);

// The window's outer size for a client area of `client` pixels at `dpi`.
SIZE frameSizeFor(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// The top-left corner that centres a window of `frame` size, frame
// included, in the work area of the monitor it is on (or nearest to).
POINT centredOn(HWND window, SIZE frame);

}  // namespace win32
