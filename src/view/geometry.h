// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <optional>

#include "board/controls.h"
#include "board/layout.h"
#include "view/board_values.h"

// How the board's twips and 0x00BBGGRR colours meet Qt's logical pixels and
// colours. The layout was made for screens of 15 twips to the pixel.
namespace view {

inline constexpr double kTwipsPerPixel = board::layout::kTwipsPerPixel;
inline constexpr int kClientWidth = static_cast<int>(board::layout::kClientWidth / kTwipsPerPixel);
inline constexpr int kClientHeight =
    static_cast<int>(board::layout::kClientHeight / kTwipsPerPixel);

inline QColor qtColor(board::Color bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

inline QRectF toPixels(const board::RectF& twips) {
    return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
            twips.height / kTwipsPerPixel};
}

inline board::PointF toTwips(const QPointF& pixels) {
    return boardPoint(pixels * kTwipsPerPixel);
}

inline QRect clientRect() {
    return {0, 0, kClientWidth, kClientHeight};
}

// True when a box in pixels has a finite place and size and reaches into
// `area`. Pieces may wander to any coordinate, so this is decided in floating
// point before anything is turned into an integer.
bool reaches(const QRectF& pixels, const QRectF& area);

// The whole pixels of `area` that a box in twips touches, grown by `margin`
// pixels, or nothing when it lies entirely outside.
std::optional<QRect> pixelArea(const board::RectF& twips, const QRect& area, double margin);

}  // namespace view
