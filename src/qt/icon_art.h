// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// The game's icon, drawn by our own code: the Earth, blue with green land as
// the player plays to make it, with a yellow "Co2" piece coming out from
// behind it at the upper right, on a transparent ground.
namespace qt {

// The icon at any size, fitted into it: laid out for a square or a 4:3 box,
// whichever the size is nearer. Below about 24 pixels the piece's letters
// could not be read, so it is drawn as a bold plain piece.
QImage iconArt(QSize size);
// The icon for icon themes and icon files: a square of that size.
QImage squareIcon(int size);
// The same icon as a scalable picture, an SVG document of that many pixels
// square, made from the very shapes the pictures are painted with.
QString iconSvg(int size);
// The window icon in its three sizes: 16 x 12, 32 x 24 and 48 x 36.
QIcon windowIcon();

}  // namespace qt
