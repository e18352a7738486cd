// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/board_pixels.h"

#include <cmath>
#include <cstdlib>

namespace testing_support {
namespace {

// The two centre pieces flash in front of the Earth; the others hide behind it.
bool inFrontOfTheEarth(int piece) {
    return piece == 4 || piece == 5;
}

}  // namespace

std::optional<QPoint> pixelReachingPiece(board::Form& form, int piece,
                                         const scene::DeviceGeometry& geometry) {
    const board::RectF box = form.Gas[piece].rect();
    const board::RectF earth = form.Earth.rect();
    const scene::DeviceRect client = geometry.clientRect();
    constexpr int kGrid = 8;
    for (int gy = 1; gy < kGrid; ++gy) {
        for (int gx = 1; gx < kGrid; ++gx) {
            const board::PointF at{box.left + box.width * gx / kGrid,
                                   box.top + box.height * gy / kGrid};
            const board::PointF device = geometry.toDevice(at);
            const QPoint pixel(static_cast<int>(std::floor(device.x)),
                               static_cast<int>(std::floor(device.y)));
            const board::PointF twips = geometry.toTwips(
                board::PointF{static_cast<double>(pixel.x()), static_cast<double>(pixel.y())});
            if (!QRect(client.left, client.top, client.width, client.height).contains(pixel) ||
                (!inFrontOfTheEarth(piece) && earth.contains(twips))) {
                continue;
            }
            if (form.labelAt(twips) == &form.Gas[piece]) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}

int pixelsLike(const QImage& image, const QRect& box, QColor colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     60;
        }
    }
    return count;
}

}  // namespace testing_support
