// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The game's own background picture, drawn by code from a fixed seed, so
// every build draws the same sky, sharp at any device pixel ratio.
namespace qt {

// The night sky that scene::nightSky() describes, painted at a device pixel
// ratio: scene::kSkyWidth x scene::kSkyHeight logical pixels, drawn from the
// top-left of the board unstretched.
QImage nightSky(qreal devicePixelRatio);

}  // namespace qt
