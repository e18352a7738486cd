// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Pictures for the README, taken from the screen under Wine: 32-bit BGRA
// pixels, rows top first, opaque.
namespace app {

struct Picture {
    SIZE size{};
    std::vector<BYTE> pixels;
};

// What the screen shows in `area` (screen coordinates) of `window`'s DC:
// its client area when a window is given, the whole screen otherwise.
Picture grab(HWND window, RECT area);

// Copies `part` into `into` with its top-left corner at `at`, clipped.
void paste(Picture& into, const Picture& part, POINT at);

// Written as a PNG file through the Windows Imaging Component (COM must be
// initialised); false when it could not be.
bool writePng(const std::wstring& file, Picture& picture);

}  // namespace app
