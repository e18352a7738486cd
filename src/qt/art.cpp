// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/art.h"

#include <QPainter>
#include <cmath>

#include "qt/board_values.h"
#include "scene/night_sky.h"

namespace qt {
namespace {

// Turns the scene's description of the sky into an image: the background first, then discs without
// an outline, then rings without a filling on top of them. Positions and radii stay in logical
// pixels, because the image carries the ratio and the painter scales by it.
QColor qtRgba(const scene::Rgba& colour) {
    return QColor(colour.red, colour.green, colour.blue, colour.alpha);
}

// The sky's stars and arc at `ratio` image pixels to one of the board's.
// Scaled here, with the image still at a ratio of 1: a painter on an image
// takes a device pixel ratio below 1 (a board fitted to a small screen) as 1,
// and would draw the sky at full size.
void paintSky(QImage& image, const scene::SkyPicture& sky, qreal ratio) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.setPen(Qt::NoPen);
    for (const scene::SkyDisc& disc : sky.discs) {
        painter.setBrush(qtRgba(disc.colour));
        painter.drawEllipse(qtPoint(disc.centre), disc.radius, disc.radius);
    }
    painter.setBrush(Qt::NoBrush);
    for (const scene::SkyRing& ring : sky.rings) {
        painter.setPen(QPen(qtRgba(ring.colour), ring.pen));
        painter.drawEllipse(qtPoint(ring.centre), ring.radius, ring.radius);
    }
}

}  // namespace

QImage nightSky(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const scene::SkyPicture& sky = scene::nightSky();
    QImage image(static_cast<int>(std::ceil(sky.width * ratio)),
                 static_cast<int>(std::ceil(sky.height * ratio)), QImage::Format_RGB32);
    image.fill(qtRgba(sky.background));
    paintSky(image, sky, ratio);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace qt
