#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

// The game's own pictures, drawn by code from a fixed seed, so every build
// draws the same sky and icons, sharp at any device pixel ratio.
namespace view {

// The background picture: 924 x 695 logical pixels, drawn from the
// top-left of the board unstretched (its lowest 50 rows fall below it).
inline constexpr QSize kSkySize{924, 695};

// The night sky at a device pixel ratio: black, scattered white stars, a few
// orange and green ones, some in loose clusters, and the thin light grey arc
// of a very large circle from near the top-right corner down to the bottom
// edge near the middle.
QImage nightSky(qreal devicePixelRatio);

// The window icon's picture at a size of 4:3 (16 x 12, 32 x 24, 48 x 36).
QImage iconArt(QSize size);
// The same picture centred in a transparent square, for icon themes.
QImage squareIcon(int size);
// The window icon in its three sizes.
QIcon windowIcon();

}  // namespace view
