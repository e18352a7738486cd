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

}  // namespace

QImage nightSky(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const scene::SkyPicture& sky = scene::nightSky();
    // Rounded up so that a fractional ratio cuts nothing off: a width of 401 at 1.25 gives 501.25,
    // hence 502 pixels.
    QImage image(static_cast<int>(std::ceil(sky.width * ratio)),
                 static_cast<int>(std::ceil(sky.height * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(qtRgba(sky.background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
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
    return image;
}

}  // namespace qt
