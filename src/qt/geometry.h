// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "board/controls.h"
#include "board/layout.h"

// How the board's twips and 0x00BBGGRR colours meet Qt's logical pixels and
// colours. The layout was made for screens of 15 twips to the pixel; the
// scene's DeviceGeometry turns boxes into pixels.
namespace qt {

inline constexpr double kTwipsPerPixel = board::layout::kTwipsPerPixel;
inline constexpr int kClientWidth = static_cast<int>(board::layout::kClientWidth / kTwipsPerPixel);
inline constexpr int kClientHeight =
    static_cast<int>(board::layout::kClientHeight / kTwipsPerPixel);

inline QColor qtColor(board::Color bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace qt
