// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

// The game's own background picture, drawn by code from a fixed seed, so
// every build draws the same sky, sharp at any device pixel ratio.
namespace view {

// The background picture: 924 x 695 logical pixels, drawn from the
// top-left of the board unstretched (its lowest 50 rows fall below it).
inline constexpr QSize kSkySize{924, 695};

// The night sky at a device pixel ratio: black, scattered white stars, a few
// orange and green ones, some in loose clusters, and the thin light grey arc
// of a very large circle from near the top-right corner down to the bottom
// edge near the middle.
QImage nightSky(qreal devicePixelRatio);

}  // namespace view
