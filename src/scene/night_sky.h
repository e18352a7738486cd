// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "board/geometry.h"

// The game's own background picture, described without any toolkit so that
// every front end draws the same sky: black, scattered stars, a few orange and
// green ones, some in loose clusters, and the thin light grey arc of a very
// large circle from near the top-right corner down to the bottom edge near the
// middle. All in the board's pixels (kSkyWidth x kSkyHeight, drawn from the
// board's top-left, unstretched). The stars come from a fixed seed: every
// build and every front end has the same ones.
namespace scene {

// The picture's size in the board's pixels: as wide as the board, its lowest
// 50 rows below the board's bottom edge.
inline constexpr int kSkyWidth = 924;
inline constexpr int kSkyHeight = 695;

// An sRGB colour with its opacity (255 opaque).
struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    bool operator==(const Rgba&) const = default;
};

// A filled antialiased disc.
struct SkyDisc {
    board::PointF centre;
    double radius = 0;
    Rgba colour;
};

// An antialiased circle outline.
struct SkyRing {
    board::PointF centre;
    double radius = 0;
    double pen = 1;
    Rgba colour;
};

struct SkyPicture {
    int width = kSkyWidth;
    int height = kSkyHeight;
    Rgba background{0, 0, 0, 255};
    std::vector<SkyDisc> discs;  // back to front: the haloes and the stars
    std::vector<SkyRing> rings;  // over the stars
};

// The description, built once.
const SkyPicture& nightSky();

// The picture rendered at a scale (device pixels to the board's pixel), as
// ceil(kSkyWidth x scale) by ceil(kSkyHeight x scale) pixels, row by row from the top, each
// 0x00RRGGBB (the byte order of a 32-bit top-down Windows DIB section, BGRX).
struct SkyBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
SkyBitmap renderNightSky(double scale);

}  // namespace scene
