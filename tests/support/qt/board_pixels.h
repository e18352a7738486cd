// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "support/scripted_player.h"

// Looking at the real board as a player does: where a pixel is, and how much
// of a picture has a colour.
namespace testing_support {

inline QPoint qtPixel(DevicePixel pixel) {
    return {pixel.x, pixel.y};
}

// How many pixels of the box have (nearly) the colour.
int pixelsLike(const QImage& image, const QRect& box, QColor colour);

}  // namespace testing_support
