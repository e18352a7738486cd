// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

#include "board/form.h"
#include "scene/device_geometry.h"

// Looking at the real board as a player does: where to click a piece that
// shows, and how much of a picture has a colour.
namespace testing_support {

// A whole pixel where a click on the board reaches the piece where the player
// sees it (the edge and bonus pieces only where they reach past the Earth
// disc, which covers them), or nothing; on a board shown at `geometry`.
std::optional<QPoint> pixelReachingPiece(
    board::Form& form, int piece, const scene::DeviceGeometry& geometry = scene::DeviceGeometry{});

// How many pixels of the box have (nearly) the colour.
int pixelsLike(const QImage& image, const QRect& box, QColor colour);

}  // namespace testing_support
