// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cmath>

#include "board/geometry.h"
#include "board/layout.h"

// The board's twips in the window's device pixels: 15 twips to the board's
// pixel, times the monitor's scale.
namespace win32 {

inline double pixelsPerTwip(double scale) {
    return scale / board::layout::kTwipsPerPixel;
}

// The whole device pixels of a box in twips, its edges rounded to the nearest.
inline RECT devicePixels(const board::RectF& twips, double scale) {
    const double k = pixelsPerTwip(scale);
    return {static_cast<LONG>(std::lround(twips.left * k)),
            static_cast<LONG>(std::lround(twips.top * k)),
            static_cast<LONG>(std::lround(twips.right() * k)),
            static_cast<LONG>(std::lround(twips.bottom() * k))};
}

// The client area: 924 x 645 of the board's pixels, at the scale.
inline SIZE clientPixels(double scale) {
    const RECT client =
        devicePixels({0, 0, board::layout::kClientWidth, board::layout::kClientHeight}, scale);
    return {client.right, client.bottom};
}

}  // namespace win32
